// Ownership of a NyImage handle in C++: destroyed with NyBase_DestroyImage.
#ifndef NYBASE_IMAGE_PTR_H
#define NYBASE_IMAGE_PTR_H

#include "NyBase.h"

#include <memory>
#include <type_traits>

namespace nybase {

struct ImageHandleDestroyer
{
    void operator()(NyImage image) const { NyBase_DestroyImage(image); }
};
using ImagePtr = std::unique_ptr<std::remove_pointer_t<NyImage>, ImageHandleDestroyer>;

} // namespace nybase

#endif // NYBASE_IMAGE_PTR_H

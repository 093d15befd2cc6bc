// Keeps C++ exceptions from crossing the C interface.
#ifndef NYIMGFMT_API_GUARD_H
#define NYIMGFMT_API_GUARD_H

#include "NyImgFmt.h"

#include <new>

namespace nyimgfmt {

template <typename Body> NyResult guarded(Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return NYBASE_ERR_OUTOFMEMORY;
    } catch (...) {
        return NYIMGFMT_ERR_FORMAT;
    }
}

} // namespace nyimgfmt

#endif // NYIMGFMT_API_GUARD_H

// Keeps C++ exceptions from crossing the C interface.
#ifndef NYIMGPROC_API_GUARD_H
#define NYIMGPROC_API_GUARD_H

#include "NyImgProc.h"

#include <new>

namespace nyimgproc {

template <typename Body> NyResult guarded(Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return NYBASE_ERR_OUTOFMEMORY;
    } catch (...) {
        return NYIMGPROC_ERR_PROCESS;
    }
}

} // namespace nyimgproc

#endif // NYIMGPROC_API_GUARD_H

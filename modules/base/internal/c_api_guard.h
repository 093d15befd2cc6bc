// Keeps C++ exceptions from crossing a C interface: every exported function
// of the project's libraries runs its body through guarded().
#ifndef NYBASE_C_API_GUARD_H
#define NYBASE_C_API_GUARD_H

#include "NyBase.h"

#include <new>

namespace nybase {

// The body's result; NYBASE_ERR_OUTOFMEMORY when it runs out of memory, and
// failure when it throws anything else.
template <typename Body> NyResult guarded(NyResult failure, Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return NYBASE_ERR_OUTOFMEMORY;
    } catch (...) {
        return failure;
    }
}

} // namespace nybase

#endif // NYBASE_C_API_GUARD_H

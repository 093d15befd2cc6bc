/*
 * Defines the two error switches, plus C-linkage rename and fsync. These fail with the stored
 * errno while it is nonzero; otherwise they hand the call to the next definition found by dlsym.
 */
#include "commit_failures.h"

#include <cerrno>
#include <dlfcn.h>

namespace nytest::commit_failures {

std::atomic<int> renameError{0};
std::atomic<int> fsyncError{0};

} // namespace nytest::commit_failures

namespace {

template <typename Function> Function nextDefinition(const char* name)
{
    // RTLD_NEXT finds the definition that comes after this object in lookup order, so the call
    // skips these replacements.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// Default visibility: the program's shared libraries are to find them.
extern "C" __attribute__((visibility("default"))) int rename(const char* from,
                                                             const char* to) noexcept
{
    if (const int error = nytest::commit_failures::renameError.load()) {
        errno = error;
        return -1;
    }
    // The static is looked up once, on the first call that is let through.
    static const auto next = nextDefinition<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

extern "C" __attribute__((visibility("default"))) int fsync(int fd)
{
    if (const int error = nytest::commit_failures::fsyncError.load()) {
        errno = error;
        return -1;
    }
    static const auto next = nextDefinition<int (*)(int)>("fsync");
    return next(fd);
}

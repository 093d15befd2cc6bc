/*
 * Prints the failed expression and its function to standard error, then aborts the process.
 */
#include "invariant.h"

#include <cstdio>
#include <cstdlib>

namespace nybase {

void invariantBroken(const char* expression, const char* function)
{
    std::fprintf(stderr, "Assertion failed: %s in %s\n", expression, function);
    std::abort();
}

} // namespace nybase

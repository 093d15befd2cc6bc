// Checks of internal invariants that stay active in release builds.
#ifndef NYBASE_INVARIANT_H
#define NYBASE_INVARIANT_H

namespace nybase {

[[noreturn]] void invariantBroken(const char* expression, const char* function);

} // namespace nybase

// Aborts with the expression and the enclosing function's signature.
#define NY_ASSERT(expr)                                                                            \
    ((expr) ? static_cast<void>(0) : ::nybase::invariantBroken(#expr, __PRETTY_FUNCTION__))

#endif // NYBASE_INVARIANT_H

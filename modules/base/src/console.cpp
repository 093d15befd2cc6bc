// Diagnostics on standard output.
#include "NyBase.h"
#include "c_api_guard.h"

#include <cstdio>
#include <cstring>
#include <new>

// The handle carries no state: every write goes to stdout, and the object only shows that
// NyBase_OpenConsole was called.
struct NyConsole__
{
};

extern "C" {

NYBASE_API NyResult NyBase_OpenConsole(NyConsole* console)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (console == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // With nothrow new, a failed allocation becomes NYBASE_ERR_OUTOFMEMORY instead of an
        // exception; the caller owns the handle until NyBase_CloseConsole.
        auto* created = new (std::nothrow) NyConsole__{};
        if (created == nullptr) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        *console = created;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_CloseConsole(NyConsole console)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (console == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        delete console;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_WriteConsole(NyConsole console, const NyChar* text)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        // Rejecting empty text also keeps strlen(text) - 1 below from wrapping around.
        if (console == nullptr || text == nullptr || text[0] == '\0') {
            return NYBASE_ERR_INVALIDARG;
        }
        std::fputs(text, stdout);
        // Each call ends exactly one line: "ab\n" is printed as it is, while "ab" gets one newline
        // added.
        if (text[std::strlen(text) - 1] != '\n') {
            std::fputc('\n', stdout);
        }
        // Flushing makes each message appear at once, even when stdout is buffered into a file or
        // pipe.
        std::fflush(stdout);
        return NYBASE_ERR_OK;
    });
}

} // extern "C"

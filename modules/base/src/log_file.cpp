// Append-only log files.
#include "NyBase.h"
#include "c_api_guard.h"

#include <cstdio>
#include <cstring>
#include <new>

// Owns the stdio stream of one log file; NyBase_CloseLog closes the stream and frees the handle.
struct NyLog__
{
    FILE* stream;
};

extern "C" {

NYBASE_API NyResult NyBase_OpenLog(const NyChar* fileName, NyLog* log)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (fileName == nullptr || log == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // Mode a+ creates the file when it is missing and sends every write to its end. The e
        // suffix, a glibc extension, opens it close-on-exec.
        FILE* stream = std::fopen(fileName, "a+e");
        if (stream == nullptr) {
            // Every open failure, whatever its cause, is reported as access denied.
            return NYBASE_ERR_ACCESSDENIED;
        }
        auto* created = new (std::nothrow) NyLog__{stream};
        if (created == nullptr) {
            // The stream is closed here because no handle will own it.
            std::fclose(stream);
            return NYBASE_ERR_OUTOFMEMORY;
        }
        *log = created;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_CloseLog(NyLog log)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (log == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        std::fclose(log->stream);
        delete log;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_GetLogFileSize(NyLog log, uint64_t* size)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (log == nullptr || size == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        ::fseeko(log->stream, 0, SEEK_END);
        // After the seek to the end, the position is the file's size in bytes. A failed ftello
        // returns -1, which is reported as 0.
        const off_t end = ::ftello(log->stream);
        *size = end > 0 ? static_cast<uint64_t>(end) : 0;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_WriteLog(NyLog log, const NyChar* text)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (log == nullptr || text == nullptr || text[0] == '\0') {
            return NYBASE_ERR_INVALIDARG;
        }
        ::fseeko(log->stream, 0, SEEK_END);
        // Empty text was refused above, so strlen is at least 1 and the index stays in range.
        const bool ended = text[std::strlen(text) - 1] == '\n';
        // fputc runs only when fputs succeeded and the text lacked its own newline, so every call
        // ends exactly one line.
        const bool buffered =
            std::fputs(text, log->stream) != EOF && (ended || std::fputc('\n', log->stream) != EOF);
        // A full disk shows only when the buffer goes out.
        const bool flushed = std::fflush(log->stream) == 0;
        return buffered && flushed ? NYBASE_ERR_OK : NYBASE_ERR_FAIL;
    });
}

} // extern "C"

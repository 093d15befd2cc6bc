// Splitting and tidying path texts; nothing here touches the file system.
#include "NyBase.h"
#include "c_api_guard.h"
#include "text_result.h"

#include <string>
#include <string_view>

namespace {

// Position of the suffix dot: the last '.' with no '/' after it.
std::string_view::size_type suffixDot(std::string_view path)
{
    // A dot counts only when no '/' follows it: in "a.b/c" the last dot, at 1, has a slash at 3
    // after it, so there is no suffix.
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
        return std::string_view::npos;
    }
    return dot;
}

// This is the shared check of each public call: a null path or output buffer, or a zero capacity.
bool invalid(const NyChar* path, const NyChar* buffer, NyUInt capacity)
{
    return path == nullptr || buffer == nullptr || capacity == 0;
}

} // namespace

extern "C" {

NYBASE_API NyResult NyBase_GetFilePath(const NyChar* path, NyChar* dir, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (invalid(path, dir, capacity)) {
            return NYBASE_ERR_INVALIDARG;
        }
        const std::string_view text(path);
        const auto slash = text.rfind('/');
        if (slash == std::string_view::npos) {
            return NYBASE_ERR_FAIL;
        }
        // The directory keeps its trailing slash, so "a/b/c.txt" gives "a/b/". A path with no
        // slash fails instead of giving an empty directory.
        return nybase::copyText(text.substr(0, slash + 1), dir, capacity);
    });
}

NYBASE_API NyResult NyBase_GetFileName(const NyChar* path, NyChar* name, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (invalid(path, name, capacity)) {
            return NYBASE_ERR_INVALIDARG;
        }
        const std::string_view text(path);
        const auto slash = text.rfind('/');
        if (slash == std::string_view::npos) {
            return NYBASE_ERR_FAIL;
        }
        // "a/b/c.txt" gives "c.txt", and "a/b/" gives an empty name.
        return nybase::copyText(text.substr(slash + 1), name, capacity);
    });
}

NYBASE_API NyResult NyBase_GetFileSuffix(const NyChar* path, NyChar* suffix, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (invalid(path, suffix, capacity)) {
            return NYBASE_ERR_INVALIDARG;
        }
        const std::string_view text(path);
        const auto dot = suffixDot(text);
        if (dot == std::string_view::npos) {
            return NYBASE_ERR_FAIL;
        }
        // "x.tar.gz" gives "gz", ".profile" gives "profile" and "file." gives an empty suffix.
        return nybase::copyText(text.substr(dot + 1), suffix, capacity);
    });
}

NYBASE_API NyResult NyBase_GetFilePrefix(const NyChar* path, NyChar* prefix, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (invalid(path, prefix, capacity)) {
            return NYBASE_ERR_INVALIDARG;
        }
        const std::string_view text(path);
        // A missing dot is not a failure here: substr(0, npos) keeps the whole text, so "a/b"
        // stays "a/b" while "a/b.c" gives "a/b".
        return nybase::copyText(text.substr(0, suffixDot(text)), prefix, capacity);
    });
}

NYBASE_API NyResult NyBase_StandardiseFileName(const NyChar* path, NyChar* result, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (invalid(path, result, capacity)) {
            return NYBASE_ERR_INVALIDARG;
        }
        std::string tidy;
        for (const char* c = path; *c != '\0'; ++c) {
            // A slash is kept only when the text so far does not end in one, so each run
            // collapses: "a//b///c" becomes "a/b/c" and "//x" becomes "/x".
            if (*c != '/' || tidy.empty() || tidy.back() != '/') {
                tidy += *c;
            }
        }
        return nybase::copyText(tidy, result, capacity);
    });
}

} // extern "C"

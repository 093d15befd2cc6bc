// Creating and removing directories and files.
#include "NyBase.h"
#include "c_api_guard.h"
#include "data_dirs.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// compare limits its range to the text, so a text shorter than the prefix compares unequal instead
// of failing.
bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The configuration and log directories hold the password digest and the
// diagnostics: whatever is created for them is private to the user.
mode_t modeFor(const std::string& path)
{
    // dir.back() needs a non-empty path; NyBase_CreateDir returns before calling this for an empty
    // one. The added slash lets "/h/.app/Cfg" match the data directory "/h/.app/Cfg/".
    std::string dir = path;
    if (dir.back() != '/') {
        dir += '/';
    }
    for (const auto kind : {nybase::DataDir::Config, nybase::DataDir::Log}) {
        const auto data = nybase::dataDirectory(kind);
        if (data && startsWith(dir, *data)) {
            return 0700;
        }
    }
    // mkdir still removes the process umask bits from this mode.
    return 0777;
}

// 0 when a directory exists under the name afterwards, else the errno.
int ensureDirectory(const std::string& dir, mode_t mode)
{
    struct stat status
    {
    };
    if (::stat(dir.c_str(), &status) == 0) {
        // A name that exists but is not a directory counts as a failure, reported as ENOTDIR.
        return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    }
    if (::mkdir(dir.c_str(), mode) == 0) {
        return 0;
    }
    const int error = errno;
    // Another thread or process may have created it meanwhile.
    if (error == EEXIST && ::stat(dir.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return 0;
    }
    return error;
}

} // namespace

extern "C" {

NYBASE_API NyResult NyBase_CreateDir(const NyChar* path)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (path == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        const std::string target = path;
        if (target.empty()) {
            return NYBASE_ERR_OK;
        }
        // The mode is chosen once from the full target and used for every prefix created on the
        // way. Intermediate directories leading to a data directory therefore also get 0700.
        const mode_t mode = modeFor(target);
        // The search starts at 1 so a leading '/' does not yield an empty prefix. "/a/b" checks
        // "/a", then "/a/b" once find returns npos and substr takes the whole path.
        for (size_t end = target.find('/', 1);; end = target.find('/', end + 1)) {
            const std::string dir = target.substr(0, end);
            const int error = ensureDirectory(dir, mode);
            if (error != 0) {
                // Any errno is logged but reported as NYBASE_ERR_ACCESSDENIED, whatever its cause.
                NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "NyBase_CreateDir: mkdir fail, %s errno=%d",
                                 path, error);
                return NYBASE_ERR_ACCESSDENIED;
            }
            if (end == std::string::npos) {
                return NYBASE_ERR_OK;
            }
        }
    });
}

NYBASE_API NyResult NyBase_DeleteDir(const NyChar* path)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (path == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // rmdir removes only an empty directory; any failure gives NYBASE_ERR_FAIL.
        return ::rmdir(path) == 0 ? NYBASE_ERR_OK : NYBASE_ERR_FAIL;
    });
}

NYBASE_API NyResult NyBase_DeleteFile(const NyChar* path)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (path == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return ::unlink(path) == 0 ? NYBASE_ERR_OK : NYBASE_ERR_FAIL;
    });
}

} // extern "C"

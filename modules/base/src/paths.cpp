// Directories and names of the process: configuration, logs, temporary
// files, documents, working directory, executable and loaded modules.
#include "NyBase.h"
#include "atomic_file.h"
#include "c_api_guard.h"
#include "data_dirs.h"
#include "documents_dir.h"
#include "process_info.h"
#include "text_result.h"

#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>
#include <vector>

namespace {

// Shared by the config and log getters. The arguments are checked before the lookup, and a
// directory that dataDirectory cannot supply gives NYBASE_ERR_FAIL.
NyResult copyDataDirectory(nybase::DataDir kind, NyChar* path, NyUInt capacity)
{
    if (path == nullptr || capacity == 0) {
        return NYBASE_ERR_INVALIDARG;
    }
    const auto dir = nybase::dataDirectory(kind);
    return dir ? nybase::copyText(*dir, path, capacity) : NYBASE_ERR_FAIL;
}

// The user-dirs file lives under $HOME, as the desktop tools see it.
std::string userDirsFile(const std::string& passwordHome)
{
    // HOME wins and gets a '/' appended. For example, HOME=/home/a gives
    // "/home/a/.config/user-dirs.dirs". Without HOME, the password-database home is used, which
    // homeDirectory already ends with '/'.
    const char* home = std::getenv("HOME");
    return (home != nullptr ? std::string(home) + "/" : passwordHome) + ".config/user-dirs.dirs";
}

// The trailing '/' lets NyBase_GetTmpFileName append a name directly.
constexpr char kTmpPath[] = "/tmp/";

} // namespace

extern "C" {

NYBASE_API NyResult NyBase_GetConfigPath(NyChar* path, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        return copyDataDirectory(nybase::DataDir::Config, path, capacity);
    });
}

NYBASE_API NyResult NyBase_GetLogFilePath(NyChar* path, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        return copyDataDirectory(nybase::DataDir::Log, path, capacity);
    });
}

NYBASE_API NyResult NyBase_GetTmpPath(NyChar* path, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (path == nullptr || capacity == 0) {
            return NYBASE_ERR_INVALIDARG;
        }
        return nybase::copyText(kTmpPath, path, capacity);
    });
}

NYBASE_API NyResult NyBase_GetTmpFileName(const NyChar* suffix, NyChar* path, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (path == nullptr || capacity == 0) {
            return NYBASE_ERR_INVALIDARG;
        }
        // 37 bytes hold the 36-character text form of a UUID plus its terminating NUL.
        char uuid[37];
        if (NyBase_GetUuid(uuid, sizeof uuid) != NYBASE_ERR_OK) {
            return NYBASE_ERR_FAIL;
        }
        // For example, suffix "log" gives "/tmp/<uuid>.log". A null or empty suffix adds no dot.
        std::string name = std::string(kTmpPath) + uuid;
        if (suffix != nullptr && suffix[0] != '\0') {
            name += '.';
            name += suffix;
        }
        return nybase::copyText(name, path, capacity);
    });
}

NYBASE_API NyResult NyBase_GetDocumentsPath(NyChar* path, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (path == nullptr || capacity == 0) {
            return NYBASE_ERR_INVALIDARG;
        }
        // The base comes from the password database, not HOME. HOME is consulted only to locate
        // the user-dirs file.
        const auto home = nybase::homeDirectory();
        if (!home) {
            return NYBASE_ERR_FAIL;
        }
        // The read status is not checked here. documentsSetting and documentsDirectory decide the
        // result from whatever text comes back, including that of a missing file.
        const nybase::FileText userDirs = nybase::readWholeFile(userDirsFile(*home).c_str());
        const std::string setting = nybase::documentsSetting(userDirs.text);
        return nybase::copyText(nybase::documentsDirectory(*home, setting), path, capacity);
    });
}

NYBASE_API NyResult NyBase_GetCurrentDir(NyChar* path, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (path == nullptr || capacity == 0) {
            return NYBASE_ERR_INVALIDARG;
        }
        // With a null buffer and size 0, glibc's getcwd allocates a buffer of the needed length.
        // It must be released with free, which happens right after the copy.
        char* current = ::getcwd(nullptr, 0);
        if (current == nullptr) {
            return NYBASE_ERR_FAIL;
        }
        std::string dir = current;
        std::free(current);
        // A trailing '/' is added to match the other directory getters, while "/" stays as it is.
        if (dir.empty() || dir.back() != '/') {
            dir += '/';
        }
        return nybase::copyText(dir, path, capacity);
    });
}

NYBASE_API NyResult NyBase_SetCurrentDir(const NyChar* path)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (path == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // chdir changes the directory for the whole process, so relative paths in every thread are
        // affected.
        return ::chdir(path) == 0 ? NYBASE_ERR_OK : NYBASE_ERR_FAIL;
    });
}

NYBASE_API NyResult NyBase_GetModuleName(const void* address, NyChar* path, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (path == nullptr || capacity == 0) {
            return NYBASE_ERR_INVALIDARG;
        }
        // A null address skips the module lookup and reports the executable.
        if (address != nullptr) {
            Dl_info info{};
            link_map* module = nullptr;
            // With RTLD_DL_LINKMAP, dladdr1 stores in module the link map of the loaded object
            // that contains address. A return of 0 means no object contains it.
            if (::dladdr1(address, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) ==
                    0 ||
                module == nullptr) {
                return NYBASE_ERR_FAIL;
            }
            // The loader names the executable's own map with an empty text.
            if (module->l_name != nullptr && module->l_name[0] != '\0') {
                return nybase::copyText(module->l_name, path, capacity);
            }
        }
        // Reached for a null address, or for an address inside the executable itself.
        const auto executable = nybase::executablePath();
        return executable ? nybase::copyText(*executable, path, capacity) : NYBASE_ERR_FAIL;
    });
}

NYBASE_API NyResult NyBase_GetProcessName(NyChar* name, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (name == nullptr || capacity == 0) {
            return NYBASE_ERR_INVALIDARG;
        }
        // The name is the executable's file name with the directory and the last suffix removed.
        const auto process = nybase::processName();
        return process ? nybase::copyText(*process, name, capacity) : NYBASE_ERR_FAIL;
    });
}

} // extern "C"

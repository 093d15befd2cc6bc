/*
 * Builds the path of the process's configuration or log directory. A root read from first.cfg
 * beside the executable takes precedence. Without one, the home directory and the process name
 * form the path. Either way the leaf "Cfg/" or "Log/" is appended, and nothing is created on disk.
 */
#include "data_dirs.h"

#include "NyBase.h"
#include "process_info.h"

namespace nybase {

namespace {

const char* leafOf(DataDir kind)
{
    return kind == DataDir::Config ? "Cfg/" : "Log/";
}

std::string relocatedDataRoot(const std::string& executable)
{
    // Keeps the executable's directory with its slash: "/opt/app/run" gives "/opt/app/first.cfg".
    // With no slash, npos + 1 wraps to 0 and only "first.cfg" remains.
    const std::string relocationFile =
        executable.substr(0, executable.rfind('/') + 1) + "first.cfg";
    std::string value(4096, '\0');
    if (NyBase_GetProfileString(relocationFile.c_str(), "constraints", "local_data_path", "",
                                value.data(),
                                static_cast<NyUInt>(value.size())) == NYBASE_ERR_FAIL) {
        return std::string();
    }
    // c_str() cuts at the first NUL, which drops the unused part of the 4096-byte buffer.
    return value.c_str();
}

} // namespace

std::optional<std::string> dataDirectory(DataDir kind)
{
    const auto executable = executablePath();
    std::string root = executable ? relocatedDataRoot(*executable) : std::string();
    if (!root.empty()) {
        if (root.back() != '/') {
            root += '/';
        }
        return root + leafOf(kind);
    }
    const auto home = homeDirectory();
    const auto name = executable ? processNameOf(*executable) : std::nullopt;
    if (!home || !name) {
        return std::nullopt;
    }
    return *home + "." + *name + "/" + leafOf(kind);
}

} // namespace nybase

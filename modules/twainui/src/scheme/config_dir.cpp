/*
 * Builds the configuration directory from the password-database home entry of the real user id,
 * not from HOME. The directory is handed out both as a string and copied into a caller's buffer. A
 * device name and product id are also turned into a scheme file name.
 */
#include "config_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A directory path of 512 characters or more is refused, and configDirectory returns empty.
constexpr size_t kPathArea = 512;
const char kFixedName[] = ".PelmorScan/Cfg/";

std::string homeDirectory()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A failed call, an unknown user or a null home all give an empty string.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return std::string();
    }
    return found->pw_dir;
}

} // namespace

namespace nytwainui {

std::string configDirectory()
{
    std::string path = homeDirectory();
    if (path.empty()) {
        return path;
    }
    if (path.back() != '/') {
        path += '/';
    }
    path += kFixedName;
    // For example, home "/home/u" gives "/home/u/.PelmorScan/Cfg/", 24 characters, well under the
    // limit.
    return path.size() < kPathArea ? path : std::string();
}

std::string schemeFileName(const std::string& deviceName, int productId)
{
    std::string name;
    if (productId == 0) {
        name = deviceName;
    } else {
        char id[16];
        // Negative ids print as their unsigned value. For example, 4660 gives " 1234", and "G300
        // scanner" becomes "G300 1234.cfg". A name without a space is kept whole.
        std::snprintf(id, sizeof(id), " %x", static_cast<unsigned>(productId));
        name = deviceName.substr(0, deviceName.find(' ')) + id;
    }
    std::replace(name.begin(), name.end(), '/', '_');
    return name + ".cfg";
}

} // namespace nytwainui

NyResult GetConfigPath(char* buffer, unsigned capacity)
{
    if (buffer == nullptr || capacity == 0) {
        return NYBASE_ERR_INVALIDARG;
    }
    const std::string path = nytwainui::configDirectory();
    // The terminating NUL must fit too: a 24-character path needs a capacity of at least 25.
    if (path.empty() || path.size() + 1 > capacity) {
        return NYBASE_ERR_FAIL;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return NYBASE_ERR_OK;
}

/*
 * Finds the installation's settings file and reads the service address, authority file and request
 * timeout from its "version" section. Defaults are kept for anything unreadable, and isHttps
 * decides which addresses requests may use.
 */
#include "service_config.h"

#include "NyBase.h"

#include <cstdlib>
#include <strings.h>

namespace nyversion {

namespace {

constexpr NyUInt kPathCapacity = 4096;
constexpr NyUInt kValueCapacity = 1024;
constexpr const char* kSection = "version";
constexpr long kMaxTimeoutSeconds = 3600;

std::string setting(const std::string& file, const char* key)
{
    // A failed lookup yields an empty string, the same as a key set to nothing.
    char value[kValueCapacity] = {};
    if (NyBase_GetProfileString(file.c_str(), kSection, key, "", value, kValueCapacity) !=
        NYBASE_ERR_OK) {
        return std::string();
    }
    return value;
}

} // namespace

std::string installationSettingsFile()
{
    const char* named = std::getenv("TAVVERSION_CONFIG");
    if (named != nullptr && named[0] != '\0') {
        return named;
    }
    char executable[kPathCapacity] = {};
    char folder[kPathCapacity] = {};
    if (NyBase_GetModuleName(nullptr, executable, kPathCapacity) != NYBASE_ERR_OK ||
        NyBase_GetFilePath(executable, folder, kPathCapacity) != NYBASE_ERR_OK) {
        return std::string();
    }
    // "first.cfg" is appended to the folder text with no separator added. A failed lookup gives an
    // empty name, which readServiceConfig turns into a configuration without a server.
    return std::string(folder) + "first.cfg";
}

ServiceConfig readServiceConfig(const std::string& settingsFile)
{
    ServiceConfig config;
    if (settingsFile.empty()) {
        return config;
    }
    config.server = setting(settingsFile, "server");
    while (!config.server.empty() && config.server.back() == '/') {
        config.server.pop_back();
    }
    config.caFile = setting(settingsFile, "ca_file");
    int32_t timeout = 0;
    // Only 1 to 3600 seconds is taken. Values such as 0, a negative number, 7200 or an unreadable
    // setting leave the default of 30.
    if (NyBase_GetProfileInt(settingsFile.c_str(), kSection, "timeout",
                             static_cast<int32_t>(kDefaultTimeoutSeconds),
                             &timeout) == NYBASE_ERR_OK &&
        timeout > 0 && timeout <= kMaxTimeoutSeconds) {
        config.timeoutSeconds = timeout;
    }
    return config;
}

bool isHttps(const std::string& url)
{
    static constexpr char kScheme[] = "https://";
    return url.size() > sizeof(kScheme) - 1 &&
           strncasecmp(url.c_str(), kScheme, sizeof(kScheme) - 1) == 0;
}

} // namespace nyversion

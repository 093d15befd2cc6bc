// Where the version service is: section "version" of the installation's
// settings.
#ifndef NYVERSION_SERVICE_CONFIG_H
#define NYVERSION_SERVICE_CONFIG_H

#include <string>

namespace nyversion {

constexpr long kDefaultTimeoutSeconds = 30;

struct ServiceConfig
{
    std::string server; // base address without a trailing '/'; empty: no service
    std::string caFile; // empty: the system's authorities
    long timeoutSeconds = kDefaultTimeoutSeconds;
};

// The file named by TAVVERSION_CONFIG, else first.cfg beside the executable.
std::string installationSettingsFile();
// A missing file or section is a configuration without a server.
ServiceConfig readServiceConfig(const std::string& settingsFile);

// Only https addresses are ever requested (scheme case-insensitive).
bool isHttps(const std::string& url);

} // namespace nyversion

#endif

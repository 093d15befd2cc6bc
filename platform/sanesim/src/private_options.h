// The backend-private options of a simulated device: identity texts,
// counters, the tone-curve block, login and the driver and device logs.
#ifndef TAVSANESIM_PRIVATE_OPTIONS_H
#define TAVSANESIM_PRIVATE_OPTIONS_H

#include "sane_ui_types.h"
#include "scenario.h"

#include <sane/sane.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tavsanesim {

struct DeviceRecords
{
    DeviceRecords();

    // The logs keep their latest lines only.
    void logDriver(std::string line);
    void logDevice(std::string line);

    int rollerCount = 0;
    int historyCount = 12480;
    bool loggedIn = false;
    std::array<uint8_t, GAMMA_TABLE_SIZE> gammaTable{};
    std::vector<std::string> driverLog;
    std::vector<std::string> deviceLog;
};

bool isPrivateOption(int number);

// The value size of a private option, for the call log.
int privateOptionSize(int number);

// Answers a GET or SET of a private option.
SANE_Status controlPrivateOption(const DeviceSpec& device, DeviceRecords& records, int number,
                                 int action, void* value);

// Replaces a file with log lines, readable by its owner only.
bool writeLogFile(const std::string& path, const std::vector<std::string>& lines);

} // namespace tavsanesim

#endif

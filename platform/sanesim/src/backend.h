// Process-wide state of the backend between init and exit: the scenario,
// the device list and the open devices.
#ifndef TAVSANESIM_BACKEND_H
#define TAVSANESIM_BACKEND_H

#include "call_log.h"
#include "scenario.h"
#include "sim_device.h"

#include <sane/sane.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tavsanesim {

class Backend
{
public:
    static Backend& instance();

    SANE_Status init(std::string& error);
    void exit();
    const SANE_Device** devices();
    SANE_Status open(const char* name, SANE_Handle* handle);
    void close(SANE_Handle handle);
    // The open device behind a handle, or NULL for an unknown handle.
    SimDevice* device(SANE_Handle handle);
    CallLog& callLog() { return m_callLog; }

private:
    std::mutex m_mutex;
    Scenario m_scenario;
    CallLog m_callLog;
    std::vector<SANE_Device> m_records;
    std::vector<const SANE_Device*> m_list;
    // Index of the device in the scenario, and the open device.
    using OpenDevice = std::pair<size_t, std::unique_ptr<SimDevice>>;
    std::vector<OpenDevice> m_open;
};

} // namespace tavsanesim

#endif

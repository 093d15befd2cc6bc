/*
 * Keeps one backend for the whole process. init loads a scenario, opens the call log and builds
 * the device list. After that, open hands out SimDevice objects whose addresses serve as SANE
 * handles, and device and close look those handles up again. One mutex guards every member except
 * the call log, which locks itself. The device records point into the scenario's strings, so the
 * scenario has to be stored before the records are built.
 */
#include "backend.h"

#include <algorithm>

namespace tavsanesim {

Backend& Backend::instance()
{
    // A function-local static is created on first use, so no entry point runs before the backend
    // exists.
    static Backend backend;
    return backend;
}

SANE_Status Backend::init(std::string& error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Handles from an earlier init become unknown straight away, even if the new scenario then
    // fails to load.
    m_open.clear();
    Scenario scenario;
    if (!loadScenario(scenario, error)) {
        return SANE_STATUS_INVAL;
    }
    // The scenario is loaded into a local first, so a failed load keeps the previous one.
    m_scenario = scenario;
    if (!m_callLog.open(m_scenario.callLogPath)) {
        error = "cannot write the call log " + m_scenario.callLogPath;
        return SANE_STATUS_INVAL;
    }
    m_records.clear();
    for (const DeviceSpec& setup : m_scenario.devices) {
        SANE_Device record{};
        // These pointers point into m_scenario's strings and stay valid until the next init
        // replaces the scenario.
        record.name = setup.name.c_str();
        record.vendor = setup.vendor.c_str();
        record.model = setup.model.c_str();
        record.type = "sheetfed scanner";
        m_records.push_back(record);
    }
    m_list.clear();
    // The pointer list is built only after every record has been added, because growing m_records
    // can move its elements.
    for (const SANE_Device& record : m_records) {
        m_list.push_back(&record);
    }
    // SANE device lists end with a null entry.
    m_list.push_back(nullptr);
    return SANE_STATUS_GOOD;
}

void Backend::exit()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open.clear();
    m_callLog.close();
}

const SANE_Device** Backend::devices()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Before any init, this returns an empty list that holds only the terminator.
    if (m_list.empty()) {
        m_list.push_back(nullptr);
    }
    return m_list.data();
}

SANE_Status Backend::open(const char* name, SANE_Handle* handle)
{
    if (name == nullptr || handle == nullptr) {
        return SANE_STATUS_INVAL;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string wanted = name;
    bool known = false;
    // Devices may share a name; each opens once, the first free one first.
    for (size_t index = 0; index < m_scenario.devices.size(); ++index) {
        const DeviceSpec& setup = m_scenario.devices[index];
        // An empty name matches every device, so it opens the first one that is free.
        if (!wanted.empty() && setup.name != wanted) {
            continue;
        }
        known = true;
        // A device counts as busy by its scenario index. With two devices of the same name, the
        // second opens while the first is in use.
        const bool busy = std::any_of(m_open.begin(), m_open.end(),
                                      [&](const OpenDevice& open) { return open.first == index; });
        if (!busy) {
            // The device sits in a unique_ptr, so its address, which is the handle, stays fixed
            // while m_open grows.
            m_open.emplace_back(index, std::make_unique<SimDevice>(setup, m_scenario));
            *handle = m_open.back().second.get();
            return SANE_STATUS_GOOD;
        }
    }
    // BUSY means some device matched but each one is open; INVAL means no device has that name.
    return known ? SANE_STATUS_DEVICE_BUSY : SANE_STATUS_INVAL;
}

void Backend::close(SANE_Handle handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An unknown handle matches nothing and is ignored.
    m_open.erase(
        std::remove_if(m_open.begin(), m_open.end(),
                       [&](const OpenDevice& open) { return open.second.get() == handle; }),
        m_open.end());
}

SimDevice* Backend::device(SANE_Handle handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const OpenDevice& open : m_open) {
        if (open.second.get() == handle) {
            return open.second.get();
        }
    }
    return nullptr;
}

} // namespace tavsanesim

// The SANE entry points of the tavsanesim backend.
#include "entry_points.h"
#include "backend.h"
#include "status_text.h"

#include <cstdio>
#include <string>

using tavsanesim::Backend;
using tavsanesim::SimDevice;

namespace {

// Every entry point logs through the single backend's log. Nothing is written while no log file is
// open.
void logCall(const std::string& line)
{
    Backend::instance().callLog().write(line);
}

// For example, "init" with status 0 gives "init status=0".
std::string withStatus(const std::string& line, SANE_Int status)
{
    return line + " status=" + std::to_string(status);
}

} // namespace

SANE_Status sane_tavsanesim_init(SANE_Int* versionCode, SANE_Auth_Callback /*authorize*/)
{
    // Reports SANE's current major version, minor 0, build 1; a null pointer just skips this.
    if (versionCode != nullptr) {
        *versionCode = SANE_VERSION_CODE(SANE_CURRENT_MAJOR, 0, 1);
    }
    std::string error;
    const SANE_Status status = Backend::instance().init(error);
    if (status != SANE_STATUS_GOOD) {
        // The reason for the failure goes to stderr, because the caller only receives the status.
        std::fprintf(stderr, "tavsanesim: %s\n", error.c_str());
    }
    // Logged after init, so this line lands in the log that init has just opened. It is lost if
    // the log could not be opened.
    logCall(withStatus("init", status));
    return status;
}

void sane_tavsanesim_exit(void)
{
    // Logged before the backend closes the log; after exit the line would have nowhere to go.
    logCall("exit");
    Backend::instance().exit();
}

SANE_Status sane_tavsanesim_get_devices(const SANE_Device*** deviceList, SANE_Bool /*localOnly*/)
{
    if (deviceList == nullptr) {
        return SANE_STATUS_INVAL;
    }
    *deviceList = Backend::instance().devices();
    // The status is written as a fixed 0, since only the null-pointer case above fails.
    logCall("get_devices status=0");
    return SANE_STATUS_GOOD;
}

SANE_Status sane_tavsanesim_open(SANE_String_Const name, SANE_Handle* handle)
{
    const SANE_Status status = Backend::instance().open(name, handle);
    // A null name is logged as empty.
    logCall(withStatus(std::string("open name=") + (name != nullptr ? name : ""), status));
    return status;
}

void sane_tavsanesim_close(SANE_Handle handle)
{
    logCall("close");
    Backend::instance().close(handle);
}

const SANE_Option_Descriptor* sane_tavsanesim_get_option_descriptor(SANE_Handle handle,
                                                                    SANE_Int option)
{
    SimDevice* device = Backend::instance().device(handle);
    logCall("get_option_descriptor option=" + std::to_string(option));
    // An unknown handle gives a null descriptor, the same as an option number the device does not
    // have.
    return device != nullptr ? device->descriptor(option) : nullptr;
}

SANE_Status sane_tavsanesim_control_option(SANE_Handle handle, SANE_Int option, SANE_Int action,
                                           void* value, SANE_Int* info)
{
    SimDevice* device = Backend::instance().device(handle);
    const SANE_Status status =
        device != nullptr ? device->control(option, action, value, info) : SANE_STATUS_INVAL;
    // The logged size is the device's value size for the option, or 0 for an unknown handle.
    const int size = device != nullptr ? device->valueSize(option) : 0;
    logCall(withStatus("control_option option=" + std::to_string(option) +
                           " action=" + std::to_string(action) + " size=" + std::to_string(size),
                       status));
    return status;
}

SANE_Int sane_tavsanesim_get_parameters(SANE_Handle handle, SANE_Parameters* params)
{
    SimDevice* device = Backend::instance().device(handle);
    const SANE_Int status = device != nullptr ? device->parameters(params) : SANE_STATUS_INVAL;
    logCall(withStatus("get_parameters", status));
    return status;
}

SANE_Int sane_tavsanesim_start(SANE_Handle handle)
{
    SimDevice* device = Backend::instance().device(handle);
    const SANE_Int status = device != nullptr ? device->start() : SANE_STATUS_INVAL;
    logCall(withStatus("start", status));
    return status;
}

SANE_Int sane_tavsanesim_read(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength,
                              SANE_Int* length)
{
    SimDevice* device = Backend::instance().device(handle);
    const SANE_Int status =
        device != nullptr ? device->read(data, maxLength, length) : SANE_STATUS_INVAL;
    // A null length pointer is logged as length 0.
    const int got = length != nullptr ? *length : 0;
    logCall(withStatus("read max=" + std::to_string(maxLength) + " length=" + std::to_string(got),
                       status));
    return status;
}

void sane_tavsanesim_cancel(SANE_Handle handle)
{
    logCall("cancel");
    // Cancel on an unknown handle is logged and otherwise does nothing.
    if (SimDevice* device = Backend::instance().device(handle)) {
        device->cancel();
    }
}

SANE_Status sane_tavsanesim_set_io_mode(SANE_Handle handle, SANE_Bool nonBlocking)
{
    SANE_Status status = SANE_STATUS_INVAL;
    if (Backend::instance().device(handle) != nullptr) {
        // Only blocking I/O is offered. An unknown handle gives INVAL whichever mode is asked for.
        status = nonBlocking ? SANE_STATUS_UNSUPPORTED : SANE_STATUS_GOOD;
    }
    logCall(withStatus("set_io_mode non_blocking=" + std::to_string(nonBlocking), status));
    return status;
}

SANE_Status sane_tavsanesim_get_select_fd(SANE_Handle /*handle*/, SANE_Int* /*fd*/)
{
    // No handle is checked: the call always answers unsupported.
    logCall("get_select_fd status=" + std::to_string(SANE_STATUS_UNSUPPORTED));
    return SANE_STATUS_UNSUPPORTED;
}

SANE_String_Const sane_tavsanesim_strstatus(SANE_Int status)
{
    // Status texts, including those of the device's own statuses, come from statusText.
    return tavsanesim::statusText(status);
}

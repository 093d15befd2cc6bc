/*
 * Carries out an open scanner's operations on its backend handle: identity and counters read as
 * private options, login, logout and logs exchanged as blocks, the settings dialog, and the status
 * of the last run. Every option access goes through a DeviceOptions object from options().
 * m_curDevice names the device the UI callbacks report to, and s_runLock guards it together with
 * the run fields m_worker, m_runStatus and m_runStatusText. Init must come first: it stores the
 * name and handle, sets blocking I/O and applies the saved configuration.
 */
#include "NySaneImpl.h"

#include "NyTwainUI.h"

#include <algorithm>
#include <cstring>

std::atomic<NySaneDeviceImpl*> NySaneDeviceImpl::m_curDevice{nullptr};
std::mutex NySaneDeviceImpl::s_runLock;

namespace {

// N is the field's own array size, so each text read is bounded by exactly that field's capacity.
template <size_t N> void readTextField(const DeviceOptions& options, int option, char (&field)[N])
{
    options.getText(option, field, N);
}

// The field is written only on a successful read, so a failed one keeps the zero that
// GetCustomInfo cleared in.
void readIntField(const DeviceOptions& options, int option, int32_t& field)
{
    int value = 0;
    if (options.getInt(option, &value) == NYBASE_ERR_OK) {
        field = value;
    }
}

} // namespace

void NySaneDeviceImpl::Init(const char* name, SANE_Handle handle)
{
    m_name = name;
    m_handle = handle;
    SANEAPI* api = m_source->api();
    // Blocking I/O, set before any configuration is applied to the handle.
    api->set_io_mode(m_handle, SANE_FALSE);
    char* schemeName = apply_current_config(m_name.c_str(), m_handle, api);
    // The scheme name is allocated by the UI library and goes back to twain_ui_free.
    twain_ui_free(schemeName);
}

void NySaneDeviceImpl::Close()
{
    FinishNotice notice;
    {
        std::lock_guard<std::mutex> guard(s_runLock);
        // endRun and the compare-exchange happen under one lock; the exchange clears m_curDevice
        // only if it still names this device, so another device's registration stays.
        notice = endRun();
        NySaneDeviceImpl* self = this;
        m_curDevice.compare_exchange_strong(self, nullptr);
    }
    // Outside the lock: closing the dialog waits for its reports in flight,
    // and they take the lock to find no current device.
    if (notice.ended) {
        // The progress dialog is closed only when a run was actually ended here.
        close_ui(1);
    }
    notice.send();
    // The backend handle is closed only after the run is ended and its finish notice sent.
    m_source->api()->close(m_handle);
    m_name.clear();
    m_handle = nullptr;
}

NyResult NySaneDeviceImpl::GetCustomInfo(NySaneDeviceCustomInfo* info) const
{
    // Cleared first so that every text is an empty string and every number zero when the device
    // does not give it.
    std::memset(info, 0, sizeof(*info));
    const DeviceOptions device = options();
    readIntField(device, OPT_ID_INFO_8852, info->info8852);
    readIntField(device, OPT_ID_PRODUCT_ID, info->productId);
    readTextField(device, OPT_ID_SERIAL_NUMBER, info->serialNumber);
    readTextField(device, OPT_ID_DEVICE_MODEL, info->deviceModel);
    readTextField(device, OPT_ID_FIRMWARE_NUMBER, info->firmwareNumber);
    readTextField(device, OPT_ID_IP, info->ip);
    readTextField(device, OPT_ID_INFO_8859, info->info8859);
    readTextField(device, OPT_ID_DRIVER_VERSION, info->driverVersion);
    readTextField(device, OPT_ID_INFO_884B, info->info884B);
    readTextField(device, OPT_ID_INFO_884C, info->info884C);
    readTextField(device, OPT_ID_INFO_884D, info->info884D);
    readTextField(device, OPT_ID_INFO_884E, info->info884E);
    readTextField(device, OPT_ID_INFO_884F, info->info884F);
    readTextField(device, OPT_ID_INFO_8850, info->info8850);
    readIntField(device, OPT_ID_ROLLER_COUNT, info->rollerCount);
    readIntField(device, OPT_ID_HISTORY_COUNT, info->historyCount);
    return NYBASE_ERR_OK;
}

NyResult NySaneDeviceImpl::ShowSettingDialog(QWidget* parent)
{
    int productId = 0;
    // A failed product-ID read is taken as an offline device, and the dialog is not shown.
    if (options().getInt(OPT_ID_PRODUCT_ID, &productId) != NYBASE_ERR_OK) {
        return NYSANE_ERR_DEVICEOFFLINE;
    }
    // Set before the dialog opens so that UIResultCallback can find this device.
    m_curDevice = this;
    const int result = show_setting_ui(m_handle, parent, m_source->api(), m_name.c_str(), false,
                                       &NySaneDeviceImpl::UIResultCallback, nullptr);
    return result == 0 ? NYBASE_ERR_OK : NYSANE_ERR_FAIL;
}

NyResult NySaneDeviceImpl::Login(const NyChar* user, const NyChar* password) const
{
    // The bound of 32 accepts up to 31 characters, leaving room for the NUL; a 32-character user
    // name is rejected.
    if (user == nullptr || password == nullptr ||
        strnlen(user, LOGIN_FIELD_SIZE) >= LOGIN_FIELD_SIZE ||
        strnlen(password, LOGIN_FIELD_SIZE) >= LOGIN_FIELD_SIZE) {
        return NYBASE_ERR_INVALIDARG;
    }
    PrivateBlock block{};
    // User name at offset 0 and password at offset 32; the zeroed block supplies both terminating
    // NULs.
    std::strcpy(block.data(), user);
    std::strcpy(block.data() + LOGIN_PASSWORD_OFFSET, password);
    return options().setBlock(OPT_ID_LOGIN, block);
}

NyResult NySaneDeviceImpl::Logout() const
{
    PrivateBlock block{};
    return options().setBlock(OPT_ID_LOGOUT, block);
}

NyResult NySaneDeviceImpl::ClearRollerCount() const
{
    // Clearing the roller count is a write of 0 to its option.
    return options().setInt(OPT_ID_ROLLER_COUNT, 0);
}

NyResult NySaneDeviceImpl::GetRollerLife(int* rollerLife) const
{
    return options().getInt(OPT_ID_ROLLER_LIFE, rollerLife);
}

NyResult NySaneDeviceImpl::GetLog(int option, const NyChar* fileName) const
{
    // The name must fit in 255 characters plus its NUL.
    if (fileName == nullptr || strnlen(fileName, PRIVATE_TEXT_SIZE) >= PRIVATE_TEXT_SIZE) {
        return NYBASE_ERR_INVALIDARG;
    }
    PrivateBlock block{};
    std::strcpy(block.data(), fileName);
    // The file name travels inside the block that the GET of the log option sends.
    return options().getBlock(option, block);
}

NyResult NySaneDeviceImpl::ClearLog(int option) const
{
    // Clearing a log is a write of a zeroed block to that log's option.
    PrivateBlock block{};
    return options().setBlock(option, block);
}

NyResult NySaneDeviceImpl::GetRunStatus(int* status, NyChar* text, NyUInt maxLen) const
{
    // The run fields are read under the lock the scan run updates them with.
    std::lock_guard<std::mutex> guard(s_runLock);
    if (m_worker != nullptr) {
        return NYSANE_ERR_FAIL; // the run is still open
    }
    *status = m_runStatus;
    if (text != nullptr && maxLen > 0) {
        // The text is cut to maxLen - 1 characters: with maxLen 5, "Device busy" becomes "Devi"
        // plus the NUL.
        const size_t length = std::min<size_t>(m_runStatusText.size(), maxLen - 1);
        std::memcpy(text, m_runStatusText.data(), length);
        text[length] = '\0';
    }
    return NYBASE_ERR_OK;
}

// The product ID is what a run's start reads first; a device that cannot
// give it cannot scan.
NyResult NySaneDeviceImpl::CheckOnline() const
{
    int productId = 0;
    return options().getInt(OPT_ID_PRODUCT_ID, &productId) == NYBASE_ERR_OK
               ? NYBASE_ERR_OK
               : NYSANE_ERR_DEVICEOFFLINE;
}

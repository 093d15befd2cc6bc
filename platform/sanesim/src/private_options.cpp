/*
 * Answers GET and SET requests for the backend-private options of a simulated device, which sit
 * outside the ordinary option set. Identity texts come from a fixed table, and each entry is
 * either a literal or a field of the DeviceSpec; these options can only be read. Counters, the
 * tone-curve block, the login state and two bounded logs live in DeviceRecords.
 * controlPrivateOption checks the action and buffer, then dispatches on the option number.
 * privateOptionSize gives each number handled here its value size, and gives zero for any other
 * number, which is the test isPrivateOption relies on.
 */
#include "private_options.h"

#include "atomic_file.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace tavsanesim {

namespace {

constexpr const char* kDriverVersion = "1.1.0-sim";
constexpr const char* kFirmwareNumber = "FW-S600-2.4.1";
constexpr const char* kStartupTime = "2026-01-05 09:30:00";

// One identity text per option number. In every table entry exactly one of fixed and fromDevice is
// non-null, and controlPrivateOption uses fixed when it is set and otherwise reads the member from
// the device's setup.
struct TextOption
{
    int number;
    const char* fixed;                   // fixed text, or
    std::string DeviceSpec::*fromDevice; // a field of the device's setup
};

const TextOption kTexts[] = {
    {OPT_ID_DRIVER_VERSION, kDriverVersion, nullptr},
    {OPT_ID_INFO_884B, "PLM-S600-B2", nullptr},
    {OPT_ID_INFO_884C, "CIS 600 dpi", nullptr},
    {OPT_ID_INFO_884D, "USB 2.0 high speed", nullptr},
    {OPT_ID_INFO_884E, "zh_CN", nullptr},
    {OPT_ID_INFO_884F, "simulated device", nullptr},
    {OPT_ID_INFO_8850, "no network", nullptr},
    {OPT_ID_DEVICE_MODEL, nullptr, &DeviceSpec::model},
    {OPT_ID_SERIAL_NUMBER, nullptr, &DeviceSpec::serialNumber},
    {OPT_ID_FIRMWARE_NUMBER, kFirmwareNumber, nullptr},
    {OPT_ID_IP, "127.0.0.1", nullptr},
    {OPT_ID_INFO_8859, "S600", nullptr},
    {OPT_ID_INITIAL_STARTUP_TIME, kStartupTime, nullptr},
};

// Linear search that returns the first entry with the number. A null result means the number is
// not a text option, so callers fall through to their switch of non-text options.
const TextOption* findText(int number)
{
    for (const TextOption& text : kTexts) {
        if (text.number == number) {
            return &text;
        }
    }
    return nullptr;
}

// The caller's buffer must hold PRIVATE_TEXT_SIZE bytes. Longer text is cut to PRIVATE_TEXT_SIZE -
// 1 bytes so that the terminating NUL always fits.
void putText(void* value, const std::string& text)
{
    char* out = static_cast<char*>(value);
    const size_t length = std::min(text.size(), static_cast<size_t>(PRIVATE_TEXT_SIZE - 1));
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

// A NUL-terminated field of a fixed-size block; false when it is not
// terminated inside the field.
bool fieldText(const uint8_t* field, size_t size, std::string& text)
{
    const void* end = std::memchr(field, 0, size);
    if (end == nullptr) {
        return false;
    }
    // The text ends at the first NUL, and any bytes after it in the field are ignored.
    text.assign(reinterpret_cast<const char*>(field), static_cast<const uint8_t*>(end) - field);
    return true;
}

bool allZero(const void* value, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(value);
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

// The block holds the user at offset 0 and the password at LOGIN_PASSWORD_OFFSET, each in a field
// of LOGIN_FIELD_SIZE bytes. A field that is not terminated answers INVAL and leaves loggedIn
// unchanged.
SANE_Status login(const DeviceSpec& device, DeviceRecords& records, const void* value)
{
    const uint8_t* block = static_cast<const uint8_t*>(value);
    std::string user;
    std::string password;
    if (!fieldText(block, LOGIN_FIELD_SIZE, user) ||
        !fieldText(block + LOGIN_PASSWORD_OFFSET, LOGIN_FIELD_SIZE, password)) {
        return SANE_STATUS_INVAL;
    }
    // A device without credentials accepts nobody.
    if (device.user.empty() || user != device.user || password != device.password) {
        // A refused attempt also ends a login that was already in place.
        records.loggedIn = false;
        records.logDriver("login refused for user " + user);
        return SANE_STATUS_ACCESS_DENIED;
    }
    records.loggedIn = true;
    records.logDriver("login of user " + user);
    return SANE_STATUS_GOOD;
}

// A SET clears the log, and only an all-zero buffer is accepted for it. A GET reads the buffer as
// a file path and exports the log there: an empty or unterminated path answers INVAL, and a failed
// write answers IO_ERROR.
SANE_Status logFile(std::vector<std::string>& log, int action, void* value)
{
    if (action == SANE_ACTION_SET_VALUE) {
        if (!allZero(value, PRIVATE_TEXT_SIZE)) {
            return SANE_STATUS_INVAL;
        }
        log.clear();
        return SANE_STATUS_GOOD;
    }
    std::string path;
    if (!fieldText(static_cast<const uint8_t*>(value), PRIVATE_TEXT_SIZE, path) || path.empty()) {
        return SANE_STATUS_INVAL;
    }
    return writeLogFile(path, log) ? SANE_STATUS_GOOD : SANE_STATUS_IO_ERROR;
}

constexpr size_t kMaxLogLines = 5000;

// Once a log holds kMaxLogLines lines, the oldest tenth is dropped before the new line is
// appended. With 5000 lines, 500 are erased and the log then holds 4501.
void appendLine(std::vector<std::string>& log, std::string line)
{
    if (log.size() >= kMaxLogLines) {
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(kMaxLogLines / 10));
    }
    log.push_back(std::move(line));
}

} // namespace

void DeviceRecords::logDriver(std::string line)
{
    appendLine(driverLog, std::move(line));
}

void DeviceRecords::logDevice(std::string line)
{
    appendLine(deviceLog, std::move(line));
}

// The first 32 entries keep the zero from value-initialisation. After that the table ramps: entry
// 32 holds 0, entry 33 holds 1, entry 287 holds 255, and entry 288 wraps back to 0.
DeviceRecords::DeviceRecords()
{
    const size_t tablesStart = 32;
    for (size_t i = tablesStart; i < gammaTable.size(); ++i) {
        gammaTable[i] = static_cast<uint8_t>((i - tablesStart) % 256);
    }
}

bool isPrivateOption(int number)
{
    return privateOptionSize(number) > 0;
}

// Counters take one SANE_Int, the tone curve takes the whole table, and login, logout, the logs
// and every text option take a PRIVATE_TEXT_SIZE buffer.
int privateOptionSize(int number)
{
    switch (number) {
    case OPT_ID_HISTORY_COUNT:
    case OPT_ID_INFO_8852:
    case OPT_ID_PRODUCT_ID:
    case OPT_ID_ROLLER_LIFE:
    case OPT_ID_ROLLER_COUNT:
        return sizeof(SANE_Int);
    case OPT_ID_GAMMA_TABLE:
        return GAMMA_TABLE_SIZE;
    case OPT_ID_LOGIN:
    case OPT_ID_LOGOUT:
    case OPT_ID_DRIVER_LOG:
    case OPT_ID_DEVICE_LOG:
        return PRIVATE_TEXT_SIZE;
    default:
        return findText(number) != nullptr ? PRIVATE_TEXT_SIZE : 0;
    }
}

SANE_Status controlPrivateOption(const DeviceSpec& device, DeviceRecords& records, int number,
                                 int action, void* value)
{
    // Only plain GET and SET are handled here. GET_DEFAULT_VALUE and a null buffer are both
    // refused before any state is touched.
    if (value == nullptr || (action != SANE_ACTION_GET_VALUE && action != SANE_ACTION_SET_VALUE)) {
        return SANE_STATUS_INVAL;
    }
    const bool get = action == SANE_ACTION_GET_VALUE;
    SANE_Int* word = static_cast<SANE_Int*>(value);
    // Text options can only be read, so a SET of one answers INVAL.
    if (const TextOption* text = findText(number)) {
        if (!get) {
            return SANE_STATUS_INVAL;
        }
        putText(value,
                text->fixed != nullptr ? std::string(text->fixed) : device.*(text->fromDevice));
        return SANE_STATUS_GOOD;
    }
    switch (number) {
    // These four options can only be read. INFO_8852 always reads 1, product id and roller life
    // come from the device's setup, and the history count comes from the records, where each fed
    // sheet raises it.
    case OPT_ID_INFO_8852:
    case OPT_ID_PRODUCT_ID:
    case OPT_ID_HISTORY_COUNT:
    case OPT_ID_ROLLER_LIFE:
        if (!get) {
            return SANE_STATUS_INVAL;
        }
        *word = number == OPT_ID_INFO_8852       ? 1
                : number == OPT_ID_PRODUCT_ID    ? device.productId
                : number == OPT_ID_HISTORY_COUNT ? records.historyCount
                                                 : device.rollerLife;
        return SANE_STATUS_GOOD;
    case OPT_ID_ROLLER_COUNT:
        if (get) {
            *word = records.rollerCount;
            return SANE_STATUS_GOOD;
        }
        // A SET of the roller count can only reset it, so any value other than 0 is refused.
        if (*word != 0) {
            return SANE_STATUS_INVAL;
        }
        records.rollerCount = 0;
        records.logDevice("roller count reset");
        return SANE_STATUS_GOOD;
    // The whole table is copied in either direction, so the buffer must hold GAMMA_TABLE_SIZE
    // bytes.
    case OPT_ID_GAMMA_TABLE:
        if (get) {
            std::memcpy(value, records.gammaTable.data(), records.gammaTable.size());
        } else {
            std::memcpy(records.gammaTable.data(), value, records.gammaTable.size());
        }
        return SANE_STATUS_GOOD;
    case OPT_ID_LOGIN:
        return get ? SANE_STATUS_INVAL : login(device, records, value);
    case OPT_ID_LOGOUT:
        // A logout is a SET whose buffer is all zeros. It clears loggedIn even when nobody was
        // logged in.
        if (get || !allZero(value, PRIVATE_TEXT_SIZE)) {
            return SANE_STATUS_INVAL;
        }
        records.loggedIn = false;
        records.logDriver("logout");
        return SANE_STATUS_GOOD;
    case OPT_ID_DRIVER_LOG:
        return logFile(records.driverLog, action, value);
    case OPT_ID_DEVICE_LOG:
        return logFile(records.deviceLog, action, value);
    default:
        return SANE_STATUS_INVAL;
    }
}

// Every line is written followed by a newline, so an empty log gives an empty file. Success is a
// zero result from replaceFile.
bool writeLogFile(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    // Private to the user who exported it, as a log of the device is.
    return nybase::replaceFile(path.c_str(), text, 0600) == 0;
}

} // namespace tavsanesim

// Listing and opening devices, their information record, login, roller
// counter and logs, against the simulated backend.
#include "NySaneImpl.h"
#include "sim_session.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Reads the whole file as text; the log test relies on an emptied log coming back as an empty
// string.
std::string readAll(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Reaches past the public API to the source's SANE function table, so tests can ask the backend
// for its own status text or start and cancel a scan directly; the session's source must be open.
const SANEAPI* apiOf(const SimSession& session)
{
    return reinterpret_cast<NySaneSourceImpl*>(session.source)->api();
}

// The backend's own handle for the opened device, paired with apiOf to drive the simulated scanner
// without the library's scan path; the session's device must be open.
SANE_Handle saneHandleOf(const SimSession& session)
{
    return reinterpret_cast<NySaneDeviceImpl*>(session.device)->saneHandle();
}

// The default scenario has two devices, named with a space and a one-based number, while the API
// takes zero-based indexes.
TEST(DeviceListing, NamesAndIndexes)
{
    SimScenario scenario;
    SimSession session;
    ASSERT_EQ(session.openSource(), NYBASE_ERR_OK);
    NyUInt count = 0;
    ASSERT_EQ(NySane_GetDeviceCount(session.source, &count), NYBASE_ERR_OK);
    EXPECT_EQ(count, 2u);
    // A null count pointer is an argument error, not a failure.
    EXPECT_EQ(NySane_GetDeviceCount(session.source, nullptr), NYBASE_ERR_INVALIDARG);

    char name[32];
    EXPECT_EQ(NySane_GetDeviceNameWithIndex(session.source, 1, name, sizeof(name)), NYBASE_ERR_OK);
    EXPECT_STREQ(name, "TavScan-S600 2");
    // The name has 14 characters and needs 15 bytes with its terminator: 14 bytes fail as too
    // small, 15 succeed.
    EXPECT_EQ(NySane_GetDeviceNameWithIndex(session.source, 1, name, 14), NYBASE_ERR_FAIL);
    EXPECT_EQ(NySane_GetDeviceNameWithIndex(session.source, 1, name, 15), NYBASE_ERR_OK);
    // Index 2 is one past the last of two devices, an argument error rather than a failure.
    EXPECT_EQ(NySane_GetDeviceNameWithIndex(session.source, 2, name, sizeof(name)),
              NYBASE_ERR_INVALIDARG);
    // A null buffer or a zero size is an argument error.
    EXPECT_EQ(NySane_GetDeviceNameWithIndex(session.source, 0, nullptr, 8), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_GetDeviceNameWithIndex(session.source, 0, name, 0), NYBASE_ERR_INVALIDARG);
}

TEST(DeviceListing, EmptyBackend)
{
    SimScenario scenario(R"({"devices": []})");
    SimSession session;
    ASSERT_EQ(session.openSource(), NYBASE_ERR_OK);
    // Preset to 9 so the check proves the call writes zero rather than leaving the count alone.
    NyUInt count = 9;
    EXPECT_EQ(NySane_GetDeviceCount(session.source, &count), NYBASE_ERR_OK);
    EXPECT_EQ(count, 0u);
    NySaneDevice device = nullptr;
    // With no devices, index 0 is out of range, and the output handle stays null.
    EXPECT_EQ(NySane_OpenDevice(session.source, 0, &device, nullptr, 0), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(device, nullptr);
}

TEST(DeviceOpening, FailedOpenReportsTheBackendText)
{
    SimScenario scenario;
    SimSession session;
    // Device 0 is now held by the session, and the second opens below depend on that.
    ASSERT_EQ(session.openDevice(0), NYBASE_ERR_OK);
    char name[32];
    EXPECT_EQ(NySane_GetDeviceName(session.device, name, sizeof(name)), NYBASE_ERR_OK);
    EXPECT_STREQ(name, "TavScan-S600 1");
    // The device name follows the same rule as the listing: 14 characters do not fit in 14 bytes.
    EXPECT_EQ(NySane_GetDeviceName(session.device, name, 14), NYBASE_ERR_FAIL);

    // The device is taken: a second open fails with the backend's text when
    // it fits, and leaves a small buffer alone.
    const std::string busy = apiOf(session)->strstatus(SANE_STATUS_DEVICE_BUSY);
    NySaneDevice second = nullptr;
    char text[64] = "untouched";
    EXPECT_EQ(NySane_OpenDevice(session.source, 0, &second, text, sizeof(text)), NYSANE_ERR_FAIL);
    EXPECT_EQ(text, busy);
    char small[4] = "abc";
    EXPECT_EQ(NySane_OpenDevice(session.source, 0, &second, small, sizeof(small)), NYSANE_ERR_FAIL);
    EXPECT_STREQ(small, "abc");
    // Passing no text buffer at all is accepted, and the open still fails as busy rather than as
    // an argument error.
    EXPECT_EQ(NySane_OpenDevice(session.source, 0, &second, nullptr, 0), NYSANE_ERR_FAIL);
    // None of the three failed opens wrote a handle.
    EXPECT_EQ(second, nullptr);
    // A null output handle is an argument error even while the device is busy.
    EXPECT_EQ(NySane_OpenDevice(session.source, 0, nullptr, nullptr, 0), NYBASE_ERR_INVALIDARG);
}

TEST(DeviceInformation, RecordFromThePrivateOptions)
{
    // 31 bytes is the longest serial the record takes; the next test uses 32.
    const std::string serial31(31, '7');
    SimScenario scenario(R"({"devices": [{"name": "dev", "model": "TavScan S600", "serial": ")" +
                         serial31 + R"(", "product_id": 1537}]})");
    SimSession session;
    ASSERT_EQ(session.openDevice(), NYBASE_ERR_OK);
    // One sheet fed counts on the roller and in the device's life.
    apiOf(session)->start(saneHandleOf(session));
    apiOf(session)->cancel(saneHandleOf(session));

    NySaneDeviceCustomInfo info;
    // Filled with 0x55 so that any field the call fails to write shows as garbage instead of
    // passing by chance.
    std::memset(&info, 0x55, sizeof(info));
    ASSERT_EQ(NySane_GetDeviceCustomInfo(session.device, &info), NYBASE_ERR_OK);
    EXPECT_EQ(info.info8852, 1);
    EXPECT_EQ(info.productId, 1537);
    EXPECT_EQ(info.serialNumber, serial31);
    EXPECT_STREQ(info.deviceModel, "TavScan S600");
    // Values the scenario does not give, such as these, come from the simulated device.
    EXPECT_STREQ(info.firmwareNumber, "FW-S600-2.4.1");
    EXPECT_STREQ(info.ip, "127.0.0.1");
    EXPECT_STREQ(info.info8859, "S600");
    EXPECT_STREQ(info.driverVersion, "1.1.0-sim");
    EXPECT_STREQ(info.info884B, "PLM-S600-B2");
    EXPECT_STREQ(info.info884C, "CIS 600 dpi");
    EXPECT_STREQ(info.info884D, "USB 2.0 high speed");
    EXPECT_STREQ(info.info884E, "zh_CN");
    EXPECT_STREQ(info.info884F, "simulated device");
    EXPECT_STREQ(info.info8850, "no network");
    // The single sheet fed above makes up the whole roller count.
    EXPECT_EQ(info.rollerCount, 1);
    EXPECT_EQ(info.historyCount, 12481);

    // Clearing acts on the device at once: the next read of the record shows it.
    EXPECT_EQ(NySane_ClearRollerCount(session.device), NYBASE_ERR_OK);
    ASSERT_EQ(NySane_GetDeviceCustomInfo(session.device, &info), NYBASE_ERR_OK);
    EXPECT_EQ(info.rollerCount, 0);
    int life = 0;
    EXPECT_EQ(NySane_GetDeviceRollerLife(session.device, &life), NYBASE_ERR_OK);
    EXPECT_EQ(life, 200000);
    // Null outputs are argument errors for both queries.
    EXPECT_EQ(NySane_GetDeviceRollerLife(session.device, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NySane_GetDeviceCustomInfo(session.device, nullptr), NYBASE_ERR_INVALIDARG);
}

TEST(DeviceInformation, TooLongSerialLeavesTheFieldEmpty)
{
    SimScenario scenario(R"({"devices": [{"name": "dev", "serial": ")" + std::string(32, '8') +
                         R"("}]})");
    SimSession session;
    ASSERT_EQ(session.openDevice(), NYBASE_ERR_OK);
    // Here the record starts zeroed; the model still arriving shows the call went on past the
    // oversized serial.
    NySaneDeviceCustomInfo info{};
    ASSERT_EQ(NySane_GetDeviceCustomInfo(session.device, &info), NYBASE_ERR_OK);
    EXPECT_STREQ(info.serialNumber, "");
    EXPECT_STREQ(info.deviceModel, "TavScan S600");
}

TEST(DeviceInformation, DeviceWithoutPrivateOptionsGivesZeros)
{
    SimScenario scenario(R"({"get_failures": ["0x8852", "0x8853", "0x8856", "0x8855", "0x8857",
        "0x8858", "0x8859", "0x884A", "0x884B", "0x884C", "0x884D", "0x884E", "0x884F", "0x8850",
        "0x9902", "0x8849", "0x885B"]})");
    SimSession session;
    ASSERT_EQ(session.openDevice(), NYBASE_ERR_OK);
    NySaneDeviceCustomInfo info;
    // Same 0x55 fill as above, so the all-zero result below shows the call wrote zeros rather than
    // leaving fields untouched.
    std::memset(&info, 0x55, sizeof(info));
    ASSERT_EQ(NySane_GetDeviceCustomInfo(session.device, &info), NYBASE_ERR_OK);
    NySaneDeviceCustomInfo zeros;
    std::memset(&zeros, 0, sizeof(zeros));
    // Compared byte by byte, padding included, so the whole record is cleared, not only the fields
    // that are read.
    EXPECT_EQ(std::memcmp(&info, &zeros, sizeof(info)), 0);

    int life = 42;
    // With the options failing, the query fails and leaves 42 in place.
    EXPECT_EQ(NySane_GetDeviceRollerLife(session.device, &life), NYBASE_ERR_FAIL);
    EXPECT_EQ(life, 42);
    // The settings dialog needs a device that answers.
    EXPECT_EQ(NySane_ShowDeviceSettingDlg(session.device, nullptr), NYSANE_ERR_DEVICEOFFLINE);
}

TEST(DeviceLogin, CredentialsAndLimits)
{
    // A 31-byte user is accepted while the 32-byte row below is not, so the login fields hold at
    // most 31 bytes.
    const std::string user31(31, 'u');
    SimScenario scenario(R"({"devices": [{"name": "dev", "user": ")" + user31 +
                         R"(", "password": "secret"}]})");
    SimSession session;
    ASSERT_EQ(session.openDevice(), NYBASE_ERR_OK);
    struct Row
    {
        const char* name;
        const char* user;
        const char* password;
        NyResult expected;
    };
    const std::string user32(32, 'u');
    const std::string password32(32, 'p');
    // Ten three-byte characters: the limits count bytes, not characters.
    std::string wide;
    for (int i = 0; i < 10; ++i) {
        wide += "密";
    }
    // 30 bytes of CJK plus one ASCII byte reach the 31-byte limit and go to the backend, which
    // refuses the wrong password; one byte more is rejected before it is sent.
    const std::string widePassword31 = wide + "p";
    const std::string widePassword32 = wide + "pp";
    const Row rows[] = {
        {"right credentials", user31.c_str(), "secret", NYBASE_ERR_OK},
        {"wrong password", user31.c_str(), "guess", NYBASE_ERR_FAIL},
        {"user of 32 bytes", user32.c_str(), "secret", NYBASE_ERR_INVALIDARG},
        {"password of 32 bytes", user31.c_str(), password32.c_str(), NYBASE_ERR_INVALIDARG},
        {"CJK password of 31 bytes is sent", user31.c_str(), widePassword31.c_str(),
         NYBASE_ERR_FAIL},
        {"CJK password of 32 bytes", user31.c_str(), widePassword32.c_str(), NYBASE_ERR_INVALIDARG},
        {"no user", nullptr, "secret", NYBASE_ERR_INVALIDARG},
        {"no password", user31.c_str(), nullptr, NYBASE_ERR_INVALIDARG},
    };
    // Rows run in order on the one device, with no logout between them.
    for (const Row& row : rows) {
        EXPECT_EQ(NySane_Login(session.device, row.user, row.password), row.expected) << row.name;
    }
    EXPECT_EQ(NySane_Logout(session.device), NYBASE_ERR_OK);

    nytest::TempFolder dir;
    // The driver log holds each login attempt, its refusal and the logout, as the searches below
    // check.
    ASSERT_EQ(NySane_GetDriverLog(session.device, dir.file("driver.log").c_str()), NYBASE_ERR_OK);
    const std::string log = readAll(dir.file("driver.log"));
    EXPECT_NE(log.find("login of user " + user31), std::string::npos) << log;
    EXPECT_NE(log.find("login refused for user " + user31), std::string::npos) << log;
    EXPECT_NE(log.find("logout"), std::string::npos) << log;
    // Nothing of a refused login reached the backend.
    EXPECT_EQ(log.find(user32), std::string::npos) << log;
}

TEST(DeviceLogs, ReadAndCleared)
{
    SimScenario scenario;
    SimSession session;
    ASSERT_EQ(session.openDevice(), NYBASE_ERR_OK);
    // One scan run leaves a line in each log before the logs are read.
    apiOf(session)->start(saneHandleOf(session));
    apiOf(session)->cancel(saneHandleOf(session));
    nytest::TempFolder dir;
    // Each log's getter and clearer are paired in a table so that both logs go through the same
    // checks.
    const struct
    {
        const char* name;
        NyResult (*get)(NySaneDevice, const NyChar*);
        NyResult (*clear)(NySaneDevice);
        const char* expectedLine;
    } logs[] = {
        {"driver", NySane_GetDriverLog, NySane_ClearDriverLog, "scan run:"},
        {"device", NySane_GetDeviceLog, NySane_ClearDeviceLog, "sheet 1 fed"},
    };
    for (const auto& log : logs) {
        const std::string path = dir.file(std::string(log.name) + ".log");
        ASSERT_EQ(log.get(session.device, path.c_str()), NYBASE_ERR_OK) << log.name;
        EXPECT_NE(readAll(path).find(log.expectedLine), std::string::npos) << log.name;

        // After clearing, fetching still succeeds and writes an empty file.
        EXPECT_EQ(log.clear(session.device), NYBASE_ERR_OK) << log.name;
        ASSERT_EQ(log.get(session.device, path.c_str()), NYBASE_ERR_OK) << log.name;
        EXPECT_EQ(readAll(path), "") << log.name;

        EXPECT_EQ(log.get(session.device, nullptr), NYBASE_ERR_INVALIDARG) << log.name;
        // A 256-byte path is over the length the getters accept and is refused as an argument.
        EXPECT_EQ(log.get(session.device, std::string(256, 'p').c_str()), NYBASE_ERR_INVALIDARG)
            << log.name;
        // The simulated device refuses an empty path.
        EXPECT_EQ(log.get(session.device, ""), NYBASE_ERR_FAIL) << log.name;
        // A path whose folder does not exist fails, like the empty path.
        EXPECT_EQ(log.get(session.device, dir.file("missing/x.log").c_str()), NYBASE_ERR_FAIL)
            << log.name;
    }
}

TEST(DeviceClosing, CurrentDeviceIsClearedOnClose)
{
    SimScenario scenario;
    SimSession session;
    ASSERT_EQ(session.openDevice(), NYBASE_ERR_OK);
    // Showing the settings dialog makes this device the current one for UI callbacks.
    ASSERT_EQ(NySane_ShowDeviceSettingDlg(session.device, nullptr), NYBASE_ERR_OK);
    EXPECT_EQ(NySaneDeviceImpl::m_curDevice.load(),
              reinterpret_cast<NySaneDeviceImpl*>(session.device));
    // The setting dialog is closed through the callback before the device is closed.
    NySaneDeviceImpl::UIResultCallback(UI_RESULT_CLOSE_SETTING);

    session.closeDevice();
    // Closing the device clears the current device.
    EXPECT_EQ(NySaneDeviceImpl::m_curDevice.load(), nullptr);
    // Late outcomes find no device: they close the UI and nothing else.
    NySaneDeviceImpl::UIResultCallback(UI_RESULT_CLOSE_SETTING);
    NySaneDeviceImpl::UIResultCallback(UI_RESULT_CLOSE_NORMAL);
    NySaneDeviceImpl::UIResultCallback(UI_RESULT_CLOSE_CANCEL);
}

} // namespace

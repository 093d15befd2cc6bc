/*
 * Drives the tavsanesim backend through its SANE entry points: listing and opening devices,
 * parsing the scenario at init, the status texts and the call log. The Devices fixture writes a
 * scenario into a temporary JSON file and points TAVSANESIM_SCENARIO at it before init. It records
 * each handle that opens successfully. TearDown closes those handles, then exits the backend and
 * clears the variable. Handles opened by calling the backend directly instead of through open()
 * are not recorded, so the fixture does not close them.
 */
#include "sanesim_fixture.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

class Devices : public ::testing::Test
{
protected:
    // Recorded handles are closed before sane_tavsanesim_exit. Removing the variable afterwards
    // means a later init in the same process reads no scenario unless a test sets one again.
    void TearDown() override
    {
        for (SANE_Handle handle : m_handles) {
            sane_tavsanesim_close(handle);
        }
        sane_tavsanesim_exit();
        unsetenv("TAVSANESIM_SCENARIO");
    }

    SANE_Status init(const std::string& scenario)
    {
        // An empty string means no scenario. The variable is removed instead of pointing at an
        // empty file, so init uses the built-in devices that the first test checks.
        if (scenario.empty()) {
            unsetenv("TAVSANESIM_SCENARIO");
        } else {
            writeFile(m_dir.file("scenario.json"), scenario);
            setenv("TAVSANESIM_SCENARIO", m_dir.file("scenario.json").c_str(), 1);
        }
        return sane_tavsanesim_init(nullptr, nullptr);
    }

    // Only successful opens are recorded, so TearDown never closes a handle that a failed open did
    // not fill.
    SANE_Status open(const char* name, SANE_Handle* handle)
    {
        const SANE_Status status = sane_tavsanesim_open(name, handle);
        if (status == SANE_STATUS_GOOD) {
            m_handles.push_back(*handle);
        }
        return status;
    }

    // The control_option status is ignored. Because the buffer starts zeroed, a failing read gives
    // an empty string, not garbage.
    static std::string serialOf(SANE_Handle handle)
    {
        std::array<char, PRIVATE_TEXT_SIZE> serial{};
        sane_tavsanesim_control_option(handle, OPT_ID_SERIAL_NUMBER, SANE_ACTION_GET_VALUE,
                                       serial.data(), nullptr);
        return serial.data();
    }

    nytest::TempFolder m_dir;
    std::vector<SANE_Handle> m_handles;
};

TEST_F(Devices, WithoutScenarioTwoDevicesOfOneModelWithTheirOwnSerials)
{
    SANE_Int version = 0;
    // init is called directly here because the helper passes a null version pointer.
    ASSERT_EQ(sane_tavsanesim_init(&version, nullptr), SANE_STATUS_GOOD);
    EXPECT_EQ(SANE_VERSION_MAJOR(version), 1);
    const SANE_Device** list = nullptr;
    ASSERT_EQ(sane_tavsanesim_get_devices(&list, SANE_TRUE), SANE_STATUS_GOOD);
    ASSERT_NE(list[0], nullptr);
    ASSERT_NE(list[1], nullptr);
    // Without a scenario there are exactly two devices, and the list ends with a null after the
    // second.
    EXPECT_EQ(list[2], nullptr);
    EXPECT_STREQ(list[0]->model, list[1]->model);
    EXPECT_STRNE(list[0]->name, list[1]->name);

    SANE_Handle first = nullptr;
    SANE_Handle second = nullptr;
    ASSERT_EQ(open(list[0]->name, &first), SANE_STATUS_GOOD);
    ASSERT_EQ(open(list[1]->name, &second), SANE_STATUS_GOOD);
    EXPECT_NE(serialOf(first), serialOf(second));
    SANE_Handle again = nullptr;
    // Opening a device that is already open reports busy, and an unknown name is invalid.
    EXPECT_EQ(open(list[0]->name, &again), SANE_STATUS_DEVICE_BUSY);
    EXPECT_EQ(open("no such scanner", &again), SANE_STATUS_INVAL);
    // Only blocking I/O is supported, so there is no select descriptor to hand out.
    EXPECT_EQ(sane_tavsanesim_set_io_mode(first, SANE_FALSE), SANE_STATUS_GOOD);
    EXPECT_EQ(sane_tavsanesim_set_io_mode(first, SANE_TRUE), SANE_STATUS_UNSUPPORTED);
    SANE_Int fd = -1;
    EXPECT_EQ(sane_tavsanesim_get_select_fd(first, &fd), SANE_STATUS_UNSUPPORTED);
}

// Each open by a name that two devices share gets a different device. The serials are compared as
// a set because the test does not fix which device comes first.
TEST_F(Devices, EqualNamesOpenOneDeviceEach)
{
    ASSERT_EQ(init(R"({"devices": [{"name": "TavScan-S600 X", "serial": "S1"},
                                   {"name": "TavScan-S600 X", "serial": "S2"}]})"),
              SANE_STATUS_GOOD);
    SANE_Handle first = nullptr;
    SANE_Handle second = nullptr;
    ASSERT_EQ(open("TavScan-S600 X", &first), SANE_STATUS_GOOD);
    ASSERT_EQ(open("TavScan-S600 X", &second), SANE_STATUS_GOOD);
    EXPECT_EQ(std::set<std::string>({serialOf(first), serialOf(second)}),
              std::set<std::string>({"S1", "S2"}));
}

TEST_F(Devices, BadScenarioFailsInit)
{
    // Each scenario breaks the format in one way: text that is not JSON, a field of the wrong
    // type, or an unknown status or outcome word. Every one must make init fail with INVAL.
    const char* const scenarios[] = {
        "not json",
        R"({"sheets": "five"})",
        R"({"devices": [7]})",
        R"({"devices": [{"name": "worn", "roller_count": "many"}]})",
        R"({"devices": [{"name": "worn", "roller_life": null}]})",
        R"({"set_outcomes": {"mode": "MAYBE"}})",
        R"({"set_outcomes": {"mode": {"status": "INEXACT"}}})",
        R"({"start_statuses": [{"call": 1, "status": "SOMETIMES"}]})",
        R"({"start_statuses": 3})",
        R"({"read_statuses": "frame 1"})",
        R"({"vanish": 2})",
        R"({"start_values": ["mode"]})",
        R"({"start_values": {"resolution": [300]}})",
    };
    for (const char* scenario : scenarios) {
        SCOPED_TRACE(scenario);
        EXPECT_EQ(init(scenario), SANE_STATUS_INVAL);
    }
    // A scenario path that names no existing file fails init in the same way as a malformed one.
    setenv("TAVSANESIM_SCENARIO", m_dir.file("missing.json").c_str(), 1);
    EXPECT_EQ(sane_tavsanesim_init(nullptr, nullptr), SANE_STATUS_INVAL);
}

TEST_F(Devices, EveryStatusHasItsOwnText)
{
    // The two device-specific statuses follow SANE's own statuses.
    const int statuses[] = {
        SANE_STATUS_GOOD,        SANE_STATUS_UNSUPPORTED, SANE_STATUS_CANCELLED,
        SANE_STATUS_DEVICE_BUSY, SANE_STATUS_INVAL,       SANE_STATUS_EOF,
        SANE_STATUS_JAMMED,      SANE_STATUS_NO_DOCS,     SANE_STATUS_COVER_OPEN,
        SANE_STATUS_IO_ERROR,    SANE_STATUS_NO_MEM,      SANE_STATUS_ACCESS_DENIED,
        DOUBLE_FEED_STATUS,      DEVICE_STOPPED_STATUS};
    std::set<std::string> texts;
    for (int status : statuses) {
        const char* text = sane_tavsanesim_strstatus(status);
        ASSERT_NE(text, nullptr);
        texts.insert(text);
    }
    // A set drops duplicate texts, so its size equals the number of statuses only when every
    // status has its own text.
    EXPECT_EQ(texts.size(), std::size(statuses));
    EXPECT_STREQ(sane_tavsanesim_strstatus(DOUBLE_FEED_STATUS), "Double feed detected");
}

TEST_F(Devices, CallLogHasOneLinePerCall)
{
    const std::string log = m_dir.file("calls.log");
    ASSERT_EQ(init(R"({"call_log": ")" + log + R"("})"), SANE_STATUS_GOOD);
    SANE_Handle handle = nullptr;
    // An empty name is accepted, as SANE allows for the default device.
    ASSERT_EQ(open("", &handle), SANE_STATUS_GOOD);
    SANE_Int product = 0;
    sane_tavsanesim_control_option(handle, OPT_ID_PRODUCT_ID, SANE_ACTION_GET_VALUE, &product,
                                   nullptr);
    SANE_Word dpi = 300;
    sane_tavsanesim_control_option(handle, 16, SANE_ACTION_SET_VALUE, &dpi, nullptr);
    sane_tavsanesim_start(handle);
    sane_tavsanesim_cancel(handle);
    const std::string text = readFile(log);
    // Each line holds a call's arguments and its status. The lines are searched anywhere in the
    // log, so neither their order nor any extra lines are checked.
    const char* const lines[] = {
        "init status=0\n",
        "open name= status=0\n",
        "control_option option=34899 action=0 size=4 status=0\n",
        "start status=0\n",
        "cancel\n",
    };
    for (const char* line : lines) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    }
    // The line for setting option 16 is checked only up to "status=", so the outcome of that set
    // does not matter.
    EXPECT_NE(text.find("control_option option=16 action=1 size=4 status="), std::string::npos);
}

} // namespace

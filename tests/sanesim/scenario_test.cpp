// The scenario text that scripts the simulated scanner: every key read into
// its field, and a clear message for a value of the wrong kind.
#include "scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace tavsanesim {
namespace {

TEST(Scenario, EveryKeyIsReadIntoItsField)
{
    // Each key checked below appears once here. The second device is an empty object so that its
    // defaults, such as the name, can be checked.
    const std::string text = R"({
        "devices": [{"name": "Desk", "serial": "SIM600A0042", "product_id": 7,
                     "roller_count": 12, "user": "op", "password": "pw"}, {}],
        "sheets": 3, "double_feed_sheets": [2], "blank_frames": [1, 3],
        "skew_degrees": 1.5, "option_gap": true,
        "get_failures": [4, "resolution"],
        "set_outcomes": {"mode": "UNSUPPORTED", "5": {"status": "INEXACT", "value": 300}},
        "start_values": {"paper": "A4", "resolution": 200},
        "start_statuses": [{"call": 2, "status": "DOUBLE_FEED"}],
        "read_statuses": [{"frame": 1, "after_bytes": 100, "status": 9}],
        "start_delay_ms": 10, "read_delay_ms": 20,
        "vanish": {"frame": 2, "after_rows": 30},
        "call_log": "/tmp/calls.log"
    })";
    Scenario scenario;
    std::string error;
    // The error text is printed only if parsing fails.
    ASSERT_TRUE(parseScenario(text, scenario, error)) << error;

    ASSERT_EQ(scenario.devices.size(), 2u);
    EXPECT_EQ(scenario.devices[0].name, "Desk");
    EXPECT_EQ(scenario.devices[0].serialNumber, "SIM600A0042");
    EXPECT_EQ(scenario.devices[0].productId, 7);
    EXPECT_EQ(scenario.devices[0].rollerCount, 12);
    EXPECT_EQ(scenario.devices[0].password, "pw");
    EXPECT_EQ(scenario.devices[1].name, "TavScan-S600 2"); // numbered by its place
    EXPECT_EQ(scenario.sheets, 3);
    EXPECT_EQ(scenario.doubleFeedSheets, (std::set<int>{2}));
    EXPECT_EQ(scenario.blankFrames, (std::set<int>{1, 3}));
    EXPECT_DOUBLE_EQ(scenario.skewDegrees, 1.5);
    EXPECT_TRUE(scenario.optionGap);
    ASSERT_EQ(scenario.getFailures.size(), 2u);
    // get_failures mixes an option number and an option name. Each entry keeps the form it was
    // given: 4 as a number, "resolution" as a name.
    EXPECT_EQ(scenario.getFailures[0].number, 4);
    EXPECT_EQ(scenario.getFailures[1].name, "resolution");
    ASSERT_EQ(scenario.setOutcomes.size(), 2u);
    // The entries are expected in the order written. "mode" comes first with a bare status word.
    // The key "5" follows, read as option number 5, with an object giving the status and the value
    // taken.
    EXPECT_EQ(scenario.setOutcomes[0].kind, SetOutcome::Kind::Unsupported);
    EXPECT_EQ(scenario.setOutcomes[1].option.number, 5);
    EXPECT_TRUE(scenario.setOutcomes[1].hasWord);
    EXPECT_EQ(scenario.setOutcomes[1].word, 300);
    ASSERT_EQ(scenario.startValues.size(), 2u);
    EXPECT_EQ(scenario.startValues[0].text, "A4");
    EXPECT_EQ(scenario.startValues[1].word, 200);
    ASSERT_EQ(scenario.startStatuses.size(), 1u);
    // start_statuses gives its status by name and read_statuses by number (9); both forms are
    // accepted.
    EXPECT_EQ(scenario.startStatuses[0].call, 2);
    ASSERT_EQ(scenario.readStatuses.size(), 1u);
    EXPECT_EQ(scenario.readStatuses[0].afterBytes, 100);
    EXPECT_EQ(scenario.readStatuses[0].status, 9);
    EXPECT_EQ(scenario.startDelayMs, 10);
    EXPECT_EQ(scenario.readDelayMs, 20);
    // The vanish object is spread into two fields: the frame and the row count.
    EXPECT_EQ(scenario.vanishFrame, 2);
    EXPECT_EQ(scenario.vanishAfterRows, 30);
    EXPECT_EQ(scenario.callLogPath, "/tmp/calls.log");
}

TEST(Scenario, MissingKeysKeepTheDefaultsAndAnEmptyDeviceListHasNone)
{
    Scenario scenario;
    std::string error;
    // An empty object leaves every field at the value given by defaultScenario(): the same number
    // of devices and five sheets.
    ASSERT_TRUE(parseScenario("{}", scenario, error)) << error;
    EXPECT_EQ(scenario.devices.size(), defaultScenario().devices.size());
    EXPECT_EQ(scenario.sheets, 5);

    // The same Scenario is parsed into again. An explicit empty list empties the devices, so a
    // missing key and an empty list differ.
    ASSERT_TRUE(parseScenario(R"({"devices": []})", scenario, error)) << error;
    EXPECT_TRUE(scenario.devices.empty());
}

TEST(Scenario, AValueOfTheWrongKindIsNamed)
{
    struct Row
    {
        const char* text;
        const char* error;
    };
    // Device errors count from 1, so the second device is "device 2". A key inside a nested
    // object, as in vanish, is named without its parent.
    const Row rows[] = {
        {"[]", "the scenario is not a JSON object"},
        {R"({"sheets": "3"})", "\"sheets\" must be a number"},
        {R"({"call_log": 1})", "\"call_log\" must be a text"},
        {R"({"blank_frames": 1})", "\"blank_frames\" must be a list of numbers"},
        {R"({"blank_frames": ["1"]})", "\"blank_frames\" must be a list of numbers"},
        {R"({"devices": {}})", "\"devices\" must be a list"},
        {R"({"devices": [3]})", "device 1: must be an object"},
        {R"({"devices": [{}, {"roller_life": "long"}]})",
         "device 2: \"roller_life\" must be a number"},
        {R"({"get_failures": [true]})", "\"get_failures\" holds option names or numbers"},
        {R"({"set_outcomes": []})", "\"set_outcomes\" must be an object keyed by option"},
        {R"({"set_outcomes": {"mode": "MAYBE"}})",
         "set outcome of \"mode\" must be GOOD, UNSUPPORTED, INVAL, INEXACT or RELOAD"},
        {R"({"set_outcomes": {"mode": "INEXACT"}})",
         "INEXACT outcome of \"mode\" needs the \"value\" taken"},
        {R"({"start_values": {"paper": []}})", "a start value is a text or a whole number"},
        {R"({"start_statuses": [{"call": 1}]})", "\"status\" must be a status number or name"},
        {R"({"read_statuses": {}})", "\"read_statuses\" must be a list"},
        {R"({"vanish": 2})", "\"vanish\" must be an object"},
        {R"({"vanish": {"frame": "2"}})", "\"frame\" must be a number"},
    };
    for (const Row& row : rows) {
        // Each row gets a fresh Scenario and error text, so no message carries over from an
        // earlier row.
        Scenario scenario;
        std::string error;
        EXPECT_FALSE(parseScenario(row.text, scenario, error)) << row.text;
        // The message is compared whole, so rewording one in the parser means changing this table.
        EXPECT_EQ(error, row.error) << row.text;
    }
}

} // namespace
} // namespace tavsanesim

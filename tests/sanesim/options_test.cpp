/*
 * Checks the tavsanesim backend's option table as clients read it, and how the table answers sets.
 * Tests run on the SaneSimTest fixture. Each test first calls startBackend, with an optional
 * scenario, then reads and sets options by name through the fixture's helpers. The walk tests
 * cover names, types, constraints, layout, gaps and defaults. The setting tests cover reload and
 * inexact flags, fitting or refusing values outside a constraint, the scan area following the
 * paper, restore, and scenario overrides of start values and set outcomes.
 */
#include "sanesim_fixture.h"

#include <map>

namespace {

// One expected option: the name clients look it up by, its value type, and the kind of constraint
// they read values from.
struct NamedOption
{
    const char* name;
    SANE_Value_Type type;
    SANE_Constraint_Type constraint;
};

// Every named option that the settings dialog, the scan run and the scheme
// code look up, with the type and constraint they rely on.
const NamedOption kNamedOptions[] = {
    {"restore", SANE_TYPE_BUTTON, SANE_CONSTRAINT_NONE},
    {"mode", SANE_TYPE_STRING, SANE_CONSTRAINT_STRING_LIST},
    {"resolution", SANE_TYPE_INT, SANE_CONSTRAINT_WORD_LIST},
    {"paper", SANE_TYPE_STRING, SANE_CONSTRAINT_STRING_LIST},
    {"tl-x", SANE_TYPE_FIXED, SANE_CONSTRAINT_RANGE},
    {"tl-y", SANE_TYPE_FIXED, SANE_CONSTRAINT_RANGE},
    {"br-x", SANE_TYPE_FIXED, SANE_CONSTRAINT_RANGE},
    {"br-y", SANE_TYPE_FIXED, SANE_CONSTRAINT_RANGE},
    {"is-custom-area", SANE_TYPE_BOOL, SANE_CONSTRAINT_NONE},
    {"is-custom-gamma", SANE_TYPE_BOOL, SANE_CONSTRAINT_NONE},
    {"scan-mode", SANE_TYPE_STRING, SANE_CONSTRAINT_STRING_LIST},
    {"scan-count", SANE_TYPE_INT, SANE_CONSTRAINT_NONE},
    {"double-feed", SANE_TYPE_STRING, SANE_CONSTRAINT_STRING_LIST},
    {"page", SANE_TYPE_STRING, SANE_CONSTRAINT_STRING_LIST},
    {"is-multiout", SANE_TYPE_BOOL, SANE_CONSTRAINT_NONE},
    {"multiout-type", SANE_TYPE_STRING, SANE_CONSTRAINT_STRING_LIST},
    {"is-rid-multiout-red", SANE_TYPE_BOOL, SANE_CONSTRAINT_NONE},
    {"is-split", SANE_TYPE_BOOL, SANE_CONSTRAINT_NONE},
    {"direction", SANE_TYPE_STRING, SANE_CONSTRAINT_STRING_LIST},
    {"threshold", SANE_TYPE_INT, SANE_CONSTRAINT_RANGE},
    {"anti-noise-level", SANE_TYPE_INT, SANE_CONSTRAINT_RANGE},
    {"margin", SANE_TYPE_INT, SANE_CONSTRAINT_RANGE},
    {"is-rid-morr", SANE_TYPE_BOOL, SANE_CONSTRAINT_NONE},
    {"is-rid-grid", SANE_TYPE_BOOL, SANE_CONSTRAINT_NONE},
};

// Walks a string-list constraint up to its terminating null. The descriptor must use a string
// list, since the loop reads that union member unconditionally.
bool listHolds(const SANE_Option_Descriptor* desc, const std::string& text)
{
    for (const SANE_String_Const* entry = desc->constraint.string_list; *entry != nullptr;
         ++entry) {
        if (text == *entry) {
            return true;
        }
    }
    return false;
}

using OptionWalk = SaneSimTest;

TEST_F(OptionWalk, NamedOptionsHaveTheirTypesAndConstraints)
{
    startBackend();
    for (const NamedOption& expected : kNamedOptions) {
        SCOPED_TRACE(expected.name);
        const SANE_Option_Descriptor* desc =
            sane_tavsanesim_get_option_descriptor(handle(), optionNumber(expected.name));
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->type, expected.type);
        EXPECT_EQ(desc->constraint_type, expected.constraint);
        if (expected.type == SANE_TYPE_STRING) {
            // A string value must fit in the descriptor's size together with its terminating null,
            // hence the strict less-than.
            EXPECT_LT(getText(expected.name).size(), static_cast<size_t>(desc->size));
        }
    }
}

TEST_F(OptionWalk, ListsHoldTheValuesTheSystemSets)
{
    startBackend();
    // Values that other code sets by name. listHolds compares whole strings, so each must appear
    // in its list exactly as written, byte for byte.
    const std::pair<const char*, const char*> values[] = {
        {"mode", "24位彩色"},
        {"mode", "256级灰度"},
        {"mode", "黑白"},
        {"mode", "灰度+黑白"},
        {"scan-mode", "扫描指定张数"},
        {"page", "对折"},
        {"page", "单面"},
        {"paper", "A4横向"},
        {"paper", "匹配原始尺寸"},
        {"direction", "自动文本方向识别°"},
        {"double-feed", "上传图像并校验"},
        {"double-feed", "上传图像并停止扫描"},
        {"multiout-type", "彩色+灰度+黑白"},
    };
    for (const auto& value : values) {
        SCOPED_TRACE(std::string(value.first) + " " + value.second);
        EXPECT_TRUE(
            listHolds(sane_tavsanesim_get_option_descriptor(handle(), optionNumber(value.first)),
                      value.second));
    }
}

TEST_F(OptionWalk, LayoutHasGroupsButtonsFirstAndAReadOnlyText)
{
    startBackend();
    SANE_Int count = 0;
    // Option 0 holds the number of options, itself included, so real descriptors run from 1 to
    // count minus 1.
    ASSERT_EQ(sane_tavsanesim_control_option(handle(), 0, SANE_ACTION_GET_VALUE, &count, nullptr),
              SANE_STATUS_GOOD);
    int groups = 0;
    int firstGroup = -1;
    int buttons = 0;
    int readOnlyTexts = 0;
    int inactive = 0;
    for (int n = 1; n < count; ++n) {
        const SANE_Option_Descriptor* desc = sane_tavsanesim_get_option_descriptor(handle(), n);
        ASSERT_NE(desc, nullptr) << n;
        if (desc->type == SANE_TYPE_GROUP) {
            groups += 1;
            EXPECT_TRUE(desc->title != nullptr && *desc->title != '\0') << "group " << n;
            // firstGroup keeps the lowest group number seen.
            firstGroup = firstGroup < 0 ? n : firstGroup;
        }
        buttons += desc->type == SANE_TYPE_BUTTON ? 1 : 0;
        readOnlyTexts +=
            desc->type == SANE_TYPE_STRING && (desc->cap & 7) == SANE_CAP_SOFT_DETECT ? 1 : 0;
        inactive += (desc->cap & SANE_CAP_INACTIVE) ? 1 : 0;
    }
    EXPECT_GE(groups, 2);
    // A first group numbered above 1 means at least one option comes before any group.
    EXPECT_GT(firstGroup, 1) << "options come before the first group";
    EXPECT_GE(buttons, 2);
    EXPECT_EQ(readOnlyTexts, 1);
    EXPECT_GE(inactive, 1);
    // Both one past the last option and a negative number must give no descriptor.
    EXPECT_EQ(sane_tavsanesim_get_option_descriptor(handle(), count), nullptr);
    EXPECT_EQ(sane_tavsanesim_get_option_descriptor(handle(), -1), nullptr);
}

TEST_F(OptionWalk, GapScenarioLeavesANumberWithoutDescriptor)
{
    // With option_gap, exactly one number inside the count has no descriptor. Reading mode still
    // works, so lookups by name pass over the gap.
    startBackend(R"({"option_gap": true})");
    SANE_Int count = 0;
    sane_tavsanesim_control_option(handle(), 0, SANE_ACTION_GET_VALUE, &count, nullptr);
    int gaps = 0;
    for (int n = 1; n < count; ++n) {
        gaps += sane_tavsanesim_get_option_descriptor(handle(), n) == nullptr ? 1 : 0;
    }
    EXPECT_EQ(gaps, 1);
    EXPECT_EQ(getText("mode"), "24位彩色");
}

TEST_F(OptionWalk, DriverDefaultsDifferFromStartValuesWhereTheDeviceSaysSo)
{
    startBackend();
    // A fresh device holds anti-noise-level at 8 and margin at 5, but reports 5 and 0 as their
    // defaults. Current and default values are therefore read by different actions, and the
    // restore test relies on the difference.
    EXPECT_EQ(getWord("anti-noise-level"), 8);
    EXPECT_EQ(getWord("anti-noise-level", SANE_ACTION_GET_DEFAULT_VALUE), 5);
    EXPECT_EQ(getWord("margin"), 5);
    EXPECT_EQ(getWord("margin", SANE_ACTION_GET_DEFAULT_VALUE), 0);
    EXPECT_EQ(getText("mode", SANE_ACTION_GET_DEFAULT_VALUE), "24位彩色");
    EXPECT_EQ(getWord("resolution", SANE_ACTION_GET_DEFAULT_VALUE), 200);
}

using OptionSetting = SaneSimTest;

TEST_F(OptionSetting, ModeAnswersReloadAndSwitchesWhatIsActive)
{
    startBackend();
    // In the colour mode that the device starts in, threshold is inactive and is-rid-multiout-red
    // is active. Setting the black-and-white mode swaps both and asks for a reload.
    EXPECT_FALSE(isActive("threshold"));
    EXPECT_TRUE(isActive("is-rid-multiout-red"));
    SANE_Int info = 0;
    ASSERT_EQ(setText("mode", "黑白", &info), SANE_STATUS_GOOD);
    EXPECT_TRUE(info & SANE_INFO_RELOAD_OPTIONS);
    EXPECT_TRUE(isActive("threshold"));
    EXPECT_FALSE(isActive("is-rid-multiout-red"));

    // Turning is-multiout on activates multiout-type. Setting page to its folded entry deactivates
    // is-split.
    ASSERT_EQ(setWord("is-multiout", SANE_TRUE, &info), SANE_STATUS_GOOD);
    EXPECT_TRUE(info & SANE_INFO_RELOAD_OPTIONS);
    EXPECT_TRUE(isActive("multiout-type"));
    ASSERT_EQ(setText("page", "对折", &info), SANE_STATUS_GOOD);
    EXPECT_FALSE(isActive("is-split"));
}

TEST_F(OptionSetting, ValuesOutsideTheConstraintAreFittedOrRefused)
{
    struct Row
    {
        const char* name;
        SANE_Word value;
        SANE_Status status;
        bool inexact;
        // The value the device holds after the set. When the set is inexact, it is also written
        // back into the caller's buffer.
        SANE_Word taken;
    };
    // Worked rows: resolution 310 is not in the list and becomes 300, and 1200 becomes 600;
    // anti-noise-level 25 becomes 20, margin -3 becomes 0, and tl-x 400 mm becomes 210 mm, each
    // flagged inexact. A boolean of 2, a negative scan-count, and any set of threshold while it is
    // inactive are refused, and these options keep false, 1 and 128.
    const Row rows[] = {
        {"resolution", 300, SANE_STATUS_GOOD, false, 300},
        {"resolution", 310, SANE_STATUS_GOOD, true, 300},
        {"resolution", 1200, SANE_STATUS_GOOD, true, 600},
        {"anti-noise-level", 25, SANE_STATUS_GOOD, true, 20},
        {"margin", -3, SANE_STATUS_GOOD, true, 0},
        {"tl-x", SANE_FIX(400.0), SANE_STATUS_GOOD, true, SANE_FIX(210.0)},
        {"is-rid-grid", 2, SANE_STATUS_INVAL, false, SANE_FALSE},
        {"scan-count", -1, SANE_STATUS_INVAL, false, 1},
        {"threshold", 100, SANE_STATUS_INVAL, false, 128}, // inactive in colour mode
    };
    startBackend();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.value));
        SANE_Word value = row.value;
        SANE_Int info = 0;
        EXPECT_EQ(sane_tavsanesim_control_option(handle(), optionNumber(row.name),
                                                 SANE_ACTION_SET_VALUE, &value, &info),
                  row.status);
        EXPECT_EQ((info & SANE_INFO_INEXACT) != 0, row.inexact);
        if (row.inexact) {
            EXPECT_EQ(value, row.taken) << "the value taken is written back";
        }
        // Every row is read back, so a refused set must leave the earlier value in place.
        EXPECT_EQ(getWord(row.name), row.taken);
    }
    // A text outside the mode list is refused, not fitted. Setting device-status, or option 0 (the
    // count), is refused too.
    EXPECT_EQ(setText("mode", "Colour"), SANE_STATUS_INVAL);
    EXPECT_EQ(setText("device-status", "busy"), SANE_STATUS_INVAL);
    SANE_Word count = 7;
    EXPECT_EQ(sane_tavsanesim_control_option(handle(), 0, SANE_ACTION_SET_VALUE, &count, nullptr),
              SANE_STATUS_INVAL);
}

TEST_F(OptionSetting, PaperSetsTheAreaRangesAndResetsTheArea)
{
    startBackend();
    // br-x is moved first so that the paper change can be seen to reset it.
    ASSERT_EQ(setWord("br-x", SANE_FIX(100.0)), SANE_STATUS_GOOD);
    SANE_Int info = 0;
    // A3 asks for a reload, raises br-y's range to 420 mm, and puts the area back to the full 297
    // by 420 mm page, dropping the earlier 100 mm.
    ASSERT_EQ(setText("paper", "A3", &info), SANE_STATUS_GOOD);
    EXPECT_TRUE(info & SANE_INFO_RELOAD_OPTIONS);
    const SANE_Option_Descriptor* brY =
        sane_tavsanesim_get_option_descriptor(handle(), optionNumber("br-y"));
    EXPECT_EQ(brY->constraint.range->max, SANE_FIX(420.0));
    EXPECT_EQ(getWord("br-x"), SANE_FIX(297.0));
    EXPECT_EQ(getWord("br-y"), SANE_FIX(420.0));
}

// "restore" gives what the driver reports as its defaults, also for the two
// options that a fresh device holds off them.
TEST_F(OptionSetting, RestoreBringsBackTheDriverDefaults)
{
    startBackend();
    const char* const textOptions[] = {"mode", "paper", "page", "scan-mode", "direction"};
    const char* const wordOptions[] = {"resolution", "tl-x",           "tl-y",   "br-x",
                                       "br-y",       "is-custom-area", "margin", "anti-noise-level",
                                       "scan-count"};
    std::map<std::string, std::string> texts;
    std::map<std::string, SANE_Word> words;
    for (const char* name : textOptions) {
        // Defaults are read before any change, so restore is compared with what the device itself
        // reports, not with hard-coded values.
        texts[name] = getText(name, SANE_ACTION_GET_DEFAULT_VALUE);
    }
    for (const char* name : wordOptions) {
        words[name] = getWord(name, SANE_ACTION_GET_DEFAULT_VALUE);
    }
    // Both options start away from their defaults. margin is never set in this test, so a restore
    // that touched only changed options would fail on it.
    EXPECT_NE(getWord("anti-noise-level"), words["anti-noise-level"]);
    EXPECT_NE(getWord("margin"), words["margin"]);
    ASSERT_EQ(setText("mode", "256级灰度"), SANE_STATUS_GOOD);
    ASSERT_EQ(setText("paper", "B5"), SANE_STATUS_GOOD);
    ASSERT_EQ(setText("page", "单面"), SANE_STATUS_GOOD);
    ASSERT_EQ(setText("scan-mode", "扫描指定张数"), SANE_STATUS_GOOD);
    ASSERT_EQ(setText("direction", "90°"), SANE_STATUS_GOOD);
    ASSERT_EQ(setWord("resolution", 600), SANE_STATUS_GOOD);
    ASSERT_EQ(setWord("is-custom-area", SANE_TRUE), SANE_STATUS_GOOD);
    ASSERT_EQ(setWord("tl-x", SANE_FIX(20.5)), SANE_STATUS_GOOD);
    ASSERT_EQ(setWord("br-y", SANE_FIX(100.0)), SANE_STATUS_GOOD);
    ASSERT_EQ(setWord("anti-noise-level", 3), SANE_STATUS_GOOD);
    ASSERT_EQ(setWord("scan-count", 9), SANE_STATUS_GOOD);

    SANE_Int info = 0;
    // A button carries no value, so the buffer is null. Restore answers with a reload request.
    ASSERT_EQ(sane_tavsanesim_control_option(handle(), optionNumber("restore"),
                                             SANE_ACTION_SET_VALUE, nullptr, &info),
              SANE_STATUS_GOOD);
    EXPECT_TRUE(info & SANE_INFO_RELOAD_OPTIONS);
    for (const char* name : textOptions) {
        EXPECT_EQ(getText(name), texts[name]) << name;
    }
    for (const char* name : wordOptions) {
        EXPECT_EQ(getWord(name), words[name]) << name;
    }
}

// A scenario's start values are what the device opens with and what a
// restore brings back; unknown names are passed over.
TEST_F(OptionSetting, ScenarioStartValuesReplaceTheDevicesOwn)
{
    // no-such-option is skipped instead of failing init. Restore then returns resolution to the
    // scenario's 300 rather than the device default of 200.
    startBackend(R"({"start_values": {"mode": "黑白", "resolution": 300, "page": "单面",
                                      "no-such-option": 1}})");
    EXPECT_EQ(getText("mode"), "黑白");
    EXPECT_EQ(getWord("resolution"), 300);
    EXPECT_EQ(getText("page"), "单面");
    EXPECT_EQ(setWord("resolution", 100), SANE_STATUS_GOOD);
    ASSERT_EQ(sane_tavsanesim_control_option(handle(), optionNumber("restore"),
                                             SANE_ACTION_SET_VALUE, nullptr, nullptr),
              SANE_STATUS_GOOD);
    EXPECT_EQ(getWord("resolution"), 300);
    EXPECT_EQ(getText("mode"), "黑白");
}

TEST_F(OptionSetting, ScenarioOutcomesOverrideTheDevice)
{
    // An outcome is either a bare status word or an object with a status and an optional value.
    // Keys are option names or hexadecimal option numbers. get_failures lists options, by name or
    // number, whose reads must fail.
    startBackend(R"({"set_outcomes": {
        "paper": "UNSUPPORTED",
        "direction": {"status": "INVAL"},
        "resolution": {"status": "INEXACT", "value": 240},
        "mode": {"status": "INEXACT", "value": "256级灰度"},
        "margin": "RELOAD",
        "0x9902": "UNSUPPORTED"},
        "get_failures": ["threshold", 34899]})");
    SANE_Int info = 0;
    EXPECT_EQ(setText("paper", "A3", &info), SANE_STATUS_UNSUPPORTED);
    // An UNSUPPORTED outcome leaves paper at the A4 it held.
    EXPECT_EQ(getText("paper"), "A4");
    EXPECT_EQ(setText("direction", "90°"), SANE_STATUS_INVAL);

    SANE_Word dpi = 300;
    ASSERT_EQ(sane_tavsanesim_control_option(handle(), optionNumber("resolution"),
                                             SANE_ACTION_SET_VALUE, &dpi, &info),
              SANE_STATUS_GOOD);
    EXPECT_TRUE(info & SANE_INFO_INEXACT);
    // The INEXACT outcome replaces the requested 300 with its own 240, both in the caller's buffer
    // and in the stored value.
    EXPECT_EQ(dpi, 240);
    EXPECT_EQ(getWord("resolution"), 240);

    // The written-back text can be longer than the text sent, so the buffer is sized well beyond
    // the text it starts with.
    std::vector<char> mode(64, '\0');
    std::copy_n("黑白", sizeof("黑白"), mode.begin());
    ASSERT_EQ(sane_tavsanesim_control_option(handle(), optionNumber("mode"), SANE_ACTION_SET_VALUE,
                                             mode.data(), &info),
              SANE_STATUS_GOOD);
    EXPECT_TRUE(info & SANE_INFO_INEXACT);
    EXPECT_STREQ(mode.data(), "256级灰度");

    ASSERT_EQ(setWord("margin", 3, &info), SANE_STATUS_GOOD);
    // RELOAD stores the value as asked and only adds the reload flag.
    EXPECT_TRUE(info & SANE_INFO_RELOAD_OPTIONS);
    EXPECT_EQ(getWord("margin"), 3);

    SANE_Word zero = 0;
    EXPECT_EQ(sane_tavsanesim_control_option(handle(), OPT_ID_ROLLER_COUNT, SANE_ACTION_SET_VALUE,
                                             &zero, nullptr),
              SANE_STATUS_UNSUPPORTED);
    SANE_Word value = 0;
    // Reads listed in get_failures are checked only as not GOOD, so any failing status passes.
    EXPECT_NE(sane_tavsanesim_control_option(handle(), optionNumber("threshold"),
                                             SANE_ACTION_GET_VALUE, &value, nullptr),
              SANE_STATUS_GOOD);
    EXPECT_NE(sane_tavsanesim_control_option(handle(), OPT_ID_PRODUCT_ID, SANE_ACTION_GET_VALUE,
                                             &value, nullptr),
              SANE_STATUS_GOOD);
}

} // namespace

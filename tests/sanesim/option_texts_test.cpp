// The device speaks the operator's language as SANE backends do: the locale
// variables choose the titles and descriptions of its options, groups and
// buttons, while option names and value texts stay the device's own.
#include "sanesim_fixture.h"

#include "option_set.h"
#include "option_texts.h"
#include "scoped_environment.h"

#include <string>

namespace {

using tavsanesim::TextLanguage;

// Maps each language to a fixed word so that failures print readable names instead of enum
// numbers. The final return covers any value outside the three enumerators.
const char* nameOf(TextLanguage language)
{
    switch (language) {
    case TextLanguage::Simplified:
        return "simplified";
    case TextLanguage::Traditional:
        return "traditional";
    case TextLanguage::English:
        return "english";
    }
    return "?";
}

// One row of the locale table: a label printed on failure, the locale variables, and the language
// that textLanguageOf must choose.
struct LocaleCase
{
    const char* what;
    // The rows fill these variables in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
    tavsanesim::LocaleVariables variables;
    TextLanguage expected;
};

TEST(TextLanguageOf, LocaleVariablesChooseTheTable)
{
    // The rows set these rules. A non-empty LANGUAGE decides alone: its colon list is searched for
    // the first entry that has a table, skipping empty entries. For example,
    // "fr:de_DE:en_GB:zh_TW" gives English from en_GB. If no entry has a table, the result is
    // Simplified, even when LANG names English. An empty LANGUAGE counts as unset. After that,
    // LC_ALL outranks LC_MESSAGES, which outranks LANG. An empty value is skipped, and C or
    // C.UTF-8 gives Simplified. Among the zh territories, TW, HK and MO give Traditional.
    const LocaleCase cases[] = {
        {"nothing set", {nullptr, nullptr, nullptr, nullptr}, TextLanguage::Simplified},
        {"LANGUAGE en", {"en", nullptr, nullptr, nullptr}, TextLanguage::English},
        {"LANGUAGE zh_CN", {"zh_CN", nullptr, nullptr, "en_US.UTF-8"}, TextLanguage::Simplified},
        {"LANGUAGE zh_TW", {"zh_TW", nullptr, nullptr, nullptr}, TextLanguage::Traditional},
        {"LANGUAGE over LC_ALL",
         {"zh_TW", "en_US.UTF-8", nullptr, nullptr},
         TextLanguage::Traditional},
        {"first entry with a table",
         {"fr:de_DE:en_GB:zh_TW", nullptr, nullptr, nullptr},
         TextLanguage::English},
        {"empty entries skipped",
         {"::zh_HK", nullptr, nullptr, nullptr},
         TextLanguage::Traditional},
        {"LANGUAGE without a table keeps the device's own",
         {"fr", nullptr, nullptr, "en_US.UTF-8"},
         TextLanguage::Simplified},
        {"empty LANGUAGE counts as unset",
         {"", nullptr, nullptr, "en_US.UTF-8"},
         TextLanguage::English},
        {"LC_ALL over LC_MESSAGES and LANG",
         {nullptr, "zh_TW.Big5", "en_US", "en_US"},
         TextLanguage::Traditional},
        {"LC_MESSAGES over LANG",
         {nullptr, nullptr, "en_GB.UTF-8@euro", "zh_TW.UTF-8"},
         TextLanguage::English},
        {"LANG alone", {nullptr, "", "", "zh_TW.UTF-8"}, TextLanguage::Traditional},
        {"C locale", {nullptr, "C", nullptr, "en_US.UTF-8"}, TextLanguage::Simplified},
        {"C.UTF-8", {nullptr, nullptr, nullptr, "C.UTF-8"}, TextLanguage::Simplified},
        {"Hong Kong and Macau write traditional",
         {"zh_MO", nullptr, nullptr, nullptr},
         TextLanguage::Traditional},
        {"Singapore writes simplified",
         {"zh_SG.GB2312", nullptr, nullptr, nullptr},
         TextLanguage::Simplified},
        {"language without territory", {"zh", nullptr, nullptr, nullptr}, TextLanguage::Simplified},
        {"a language code only starts like en",
         {"eo:zh_TW", nullptr, nullptr, nullptr},
         TextLanguage::Traditional},
    };
    // Comparing names instead of enum values makes a failing row print both languages as words
    // next to its label.
    for (const LocaleCase& row : cases) {
        EXPECT_EQ(nameOf(tavsanesim::textLanguageOf(row.variables)), nameOf(row.expected))
            << row.what;
    }
}

// What the device shows under the locale of a row.
struct DeviceCase
{
    const char* what;
    const char* language; // LANGUAGE; LC_ALL and LC_MESSAGES are unset
    const char* lang;
    const char* modeTitle;
    const char* resolutionDescription;
    const char* restoreTitle;
    const char* helpTitle;
    // Group titles in device order, joined with '|', as the test builds them.
    const char* groups;
};

// Each row runs the whole backend under its own locale through the SaneSimTest fixture.
class DeviceTexts : public SaneSimTest, public ::testing::WithParamInterface<DeviceCase>
{
};

TEST_P(DeviceTexts, TitlesFollowTheLocaleNamesAndValuesStay)
{
    const DeviceCase& row = GetParam();
    // The locale is set before startBackend. LC_ALL and LC_MESSAGES are unset, so only the row's
    // LANGUAGE and LANG can decide.
    const nytest::ScopedEnvironment environment{{"LANGUAGE", row.language},
                                                {"LC_ALL", nullptr},
                                                {"LC_MESSAGES", nullptr},
                                                {"LANG", row.lang}};
    startBackend();
    // The Simplified option set is the reference for names, types, sizes and list values, which
    // must not change with the language. Option 0 is skipped by starting at 1.
    const tavsanesim::OptionSet own(TextLanguage::Simplified);
    std::string groups;
    for (int n = 1; n < own.count(); ++n) {
        const SANE_Option_Descriptor* desc = sane_tavsanesim_get_option_descriptor(handle(), n);
        const SANE_Option_Descriptor& expected = own.at(n)->desc;
        ASSERT_NE(desc, nullptr);
        SCOPED_TRACE(std::to_string(n) + " " + desc->name + " " + desc->title);
        EXPECT_STREQ(desc->name, expected.name);
        EXPECT_EQ(desc->type, expected.type);
        EXPECT_EQ(desc->size, expected.size);
        // List entries are compared up to the reference list's terminating null. A device list
        // that ended early would fail the comparison.
        if (desc->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
            for (int i = 0; expected.constraint.string_list[i] != nullptr; ++i) {
                EXPECT_STREQ(desc->constraint.string_list[i], expected.constraint.string_list[i]);
            }
        }
        const std::string name = desc->name;
        if (desc->type == SANE_TYPE_GROUP) {
            // Group titles are gathered into one string and compared once, so a missing, extra or
            // reordered group fails the test.
            groups += std::string(groups.empty() ? "" : "|") + desc->title;
        } else if (name == "mode") {
            EXPECT_STREQ(desc->title, row.modeTitle);
        } else if (name == "resolution") {
            EXPECT_STREQ(desc->desc, row.resolutionDescription);
        } else if (name == "restore") {
            EXPECT_STREQ(desc->title, row.restoreTitle);
        } else if (name == "help") {
            EXPECT_STREQ(desc->title, row.helpTitle);
        }
    }
    EXPECT_EQ(groups, row.groups);
    // Whatever the locale, the value of mode stays the device's own text.
    EXPECT_EQ(getText("mode"), "24位彩色");
}

// The rows cover four cases: no usable locale (LANG C.UTF-8), English chosen by LANGUAGE over a
// Simplified LANG, Traditional chosen by LANG alone, and Simplified chosen by LANGUAGE over an
// English LANG.
const DeviceCase kDeviceCases[] = {
    {"no_locale", nullptr, "C.UTF-8", "颜色模式", "扫描的分辨率", "恢复默认设置", "帮助",
     "基本设置|图像处理|送纸方式设置"},
    {"english_by_LANGUAGE", "en", "zh_CN.UTF-8", "Color Mode", "Scan resolution",
     "Restore Defaults", "Help", "Basic Settings|Image Processing|Paper Feed"},
    {"traditional_by_LANG", nullptr, "zh_TW.UTF-8", "色彩模式", "掃描的解析度", "恢復預設設定",
     "說明", "基本設定|影像處理|送紙方式設定"},
    {"simplified_by_LANGUAGE", "zh_CN", "en_US.UTF-8", "颜色模式", "扫描的分辨率", "恢复默认设置",
     "帮助", "基本设置|图像处理|送纸方式设置"},
};

// The row's label becomes the test name, so labels must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Locales, DeviceTexts, ::testing::ValuesIn(kDeviceCases),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) {
                             return std::string(info.param.what);
                         });

// Builds each language's option set directly, without a device.
TEST(OptionTextRows, EveryOptionAndGroupHasItsTextsInEveryLanguage)
{
    for (TextLanguage language :
         {TextLanguage::Simplified, TextLanguage::Traditional, TextLanguage::English}) {
        tavsanesim::OptionSet options(language);
        for (int n = 1; n < options.count(); ++n) {
            const tavsanesim::Option* option = options.at(n);
            SCOPED_TRACE(std::string(nameOf(language)) + " option " + std::to_string(n) + " " +
                         option->name);
            // Every option needs a title. Help text is required only for options that are not
            // groups.
            EXPECT_FALSE(option->title.empty());
            if (option->desc.type != SANE_TYPE_GROUP) {
                EXPECT_FALSE(option->help.empty());
            }
            // Chinese texts must hold Han characters and English ones none. For example, an
            // English title with its help holding any Han character fails.
            EXPECT_EQ(holdsHanCharacters(option->title + option->help),
                      language != TextLanguage::English);
        }
    }
}

} // namespace

// Option values as text, and scheme names proposed from stored values or
// for a new scheme.
#include "settings/free_scheme_name.h"
#include "tools/sane_value_text.h"
#include "tools/scheme_name_proposal.h"

#include "gb/sane_config_schm.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace nytwainui;

namespace {

// Copies the word's bytes in host order, as an option value buffer holds them, giving
// sizeof(SANE_Word) bytes per word.
std::string wordBytes(SANE_Word word)
{
    return std::string(reinterpret_cast<const char*>(&word), sizeof(word));
}

// Only a bool word of exactly 1 reads "true"; both 2 and 0 read "false". Fixed words show four
// decimals, so 98304 / 65536 = 1.5 gives "1.5000". String and button values stop at the first zero
// byte, so "A4\0tail" gives "A4". A null value gives empty text.
TEST(SaneValueText, EachTypeAsText)
{
    struct Row
    {
        std::string value;
        SANE_Value_Type type;
        std::string text;
    };
    const Row rows[] = {
        {wordBytes(1), SANE_TYPE_BOOL, "true"},
        {wordBytes(2), SANE_TYPE_BOOL, "false"},
        {wordBytes(0), SANE_TYPE_BOOL, "false"},
        {wordBytes(-300), SANE_TYPE_INT, "-300"},
        {wordBytes(98304), SANE_TYPE_FIXED, "1.5000"},
        {wordBytes(-65536), SANE_TYPE_FIXED, "-1.0000"},
        {std::string("A4\0tail", 7), SANE_TYPE_STRING, "A4"},
        {std::string("go\0", 3), SANE_TYPE_BUTTON, "go"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(sane_val_to_string(row.value.data(), row.type), row.text) << row.text;
    EXPECT_EQ(sane_val_to_string(nullptr, SANE_TYPE_INT), "");
}

// Deleter for unique_ptr that calls release() on the scheme in place of delete.
struct SchemeReleaser
{
    void operator()(gb::sane_config_schm* scheme) const { scheme->release(); }
};
using Scheme = std::unique_ptr<gb::sane_config_schm, SchemeReleaser>;

// Builds an option description with only the title and type set; every other field keeps
// OptionInfo's default.
OptionInfo option(const char* title, SANE_Value_Type type)
{
    OptionInfo info;
    info.title = title;
    info.type = type;
    return info;
}

class SchemeNameProposal : public ::testing::Test
{
protected:
    // Options 1 to 4 use the same numbers that schemeStoring gives as ids to the four keys, which
    // is how a stored key finds its title and type.
    void SetUp() override
    {
        m_options[1] = option("Resolution", SANE_TYPE_INT);
        m_options[2] = option("Duplex", SANE_TYPE_BOOL);
        m_options[3] = option("Brightness", SANE_TYPE_FIXED);
        m_options[4] = option("Paper", SANE_TYPE_STRING);
    }

    // Records driver defaults for every option, then stores the values.
    Scheme schemeStoring(const std::vector<std::pair<std::string, std::string>>& values)
    {
        Scheme scheme(new gb::sane_config_schm());
        const std::map<int, std::string> names = {
            {1, "resolution"}, {2, "duplex"}, {3, "brightness"}, {4, "paper"}};
        for (const auto& [id, name] : names) {
            const std::string zero = wordBytes(0);
            // Each default is a zero word; recording it is what gives the key its id, so keys
            // missing from this map get none.
            scheme->set_default_value(id, name.c_str(), zero.data(), zero.size());
        }
        // The values go in between begin_setting and end_setting, which bracket the stored
        // changes.
        scheme->begin_setting(false);
        for (const auto& [name, bytes] : values)
            scheme->config_changed(name.c_str(), bytes.data(), bytes.size(), false);
        scheme->end_setting(false);
        return scheme;
    }

    // Numbers without a description give null, and the proposal then skips that value. The lambda
    // captures this, so it sees m_options as they are at call time, including after the clear() in
    // a test.
    OptionLookup lookup()
    {
        return [this](int number) -> const OptionInfo* {
            const auto found = m_options.find(number);
            return found == m_options.end() ? nullptr : &found->second;
        };
    }

    std::map<int, OptionInfo> m_options;
};

TEST_F(SchemeNameProposal, JoinsTheFirstThreeDescribedValues)
{
    // "unknown" has no recorded default and so no id, which means it is skipped. Only the first
    // three described values are joined, so paper is left out, and a prefix is put in front with
    // no separator.
    const Scheme scheme = schemeStoring({{"resolution", wordBytes(300)},
                                         {"duplex", wordBytes(1)},
                                         {"unknown", wordBytes(5)},
                                         {"brightness", wordBytes(98304)},
                                         {"paper", std::string("A4\0", 3)}});
    EXPECT_EQ(getCurUiShemeName(scheme.get(), "", lookup()),
              "Resolution(300) + Duplex(true) + Brightness(1.5000)");
    EXPECT_EQ(getCurUiShemeName(scheme.get(), "abc", lookup()),
              "abcResolution(300) + Duplex(true) + Brightness(1.5000)");
}

TEST_F(SchemeNameProposal, TextValuesStandAlone)
{
    // String values appear bare, without their title, and a duplex word of 2 reads false.
    const Scheme scheme =
        schemeStoring({{"paper", std::string("A4\0", 3)}, {"duplex", wordBytes(2)}});
    EXPECT_EQ(getCurUiShemeName(scheme.get(), "", lookup()), "A4 + Duplex(false)");
}

TEST_F(SchemeNameProposal, NothingToNameGivesThePrefix)
{
    // No stored values means nothing is joined, so the prefix comes back alone.
    const Scheme empty = schemeStoring({});
    EXPECT_EQ(getCurUiShemeName(empty.get(), "p", lookup()), "p");

    // Loaded and never filled from a device: no key maps to an option.
    Scheme loaded(new gb::sane_config_schm());
    loaded->begin_setting(false);
    loaded->set_value("resolution", wordBytes(300).data(), 4, false);
    loaded->end_setting(false);
    EXPECT_EQ(getCurUiShemeName(loaded.get(), "p", lookup()), "p");

    // With no options described, every stored value is skipped and the empty prefix comes back. A
    // null scheme also gives just the prefix.
    m_options.clear();
    const Scheme undescribed = schemeStoring({{"resolution", wordBytes(300)}});
    EXPECT_EQ(getCurUiShemeName(undescribed.get(), "", lookup()), "");
    EXPECT_EQ(getCurUiShemeName(nullptr, "q", lookup()), "q");
}

// Blanks are removed before the check, and a taken name gets "_2" or the next free number. A
// trailing number is raised instead, so "office_2" becomes "office_3" and "office_9" skips the
// taken "office_10". A bare "_7" is not treated as a number and gets "_2". Over-long bases are cut
// to 18 letters plus "_2", even when nothing is taken. The check is case-sensitive, so "A" is free
// though "a" is taken.
TEST(FreeSchemeName, FreeWithoutBlanksAndShortEnough)
{
    struct Row
    {
        const char* base;
        QStringList taken;
        const char* name;
    };
    const Row rows[] = {
        {"Scheme", {"default_setting"}, "Scheme"},
        {"office", {"default_setting", "office"}, "office_2"},
        {"office", {"office", "office_2", "office_3"}, "office_4"},
        {"office_2", {"office", "office_2"}, "office_3"},
        {"office_9", {"office_9", "office_10"}, "office_11"},
        {"my office", {"myoffice"}, "myoffice_2"},
        {"_7", {"_7"}, "_7_2"},
        {"abcdefghijklmnopqrst", {"abcdefghijklmnopqrst"}, "abcdefghijklmnopqr_2"},
        {"abcdefghijklmnopqrstuvw", {}, "abcdefghijklmnopqr_2"},
        {"A", {"a"}, "A"},
    };
    for (const Row& row : rows) {
        const QString name = freeSchemeName(QString::fromUtf8(row.base), row.taken, 20);
        EXPECT_EQ(name.toStdString(), row.name) << row.base;
        EXPECT_FALSE(row.taken.contains(name));
        EXPECT_LE(name.size(), 20);
    }
}

} // namespace

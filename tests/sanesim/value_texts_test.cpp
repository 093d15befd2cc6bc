// The language pack against every value text that the simulated device
// offers: operators of each language see every one of them in their own
// language, and what they see leads back to the device's text.
#include "sanesim_fixture.h"

#include "langkit.h"

#include <set>

namespace {

class ValueTexts : public SaneSimTest
{
protected:
    void TearDown() override
    {
        lang_set_code_page(LANG_CODE_PAGE_US_ASCII);
        SaneSimTest::TearDown();
    }
};

TEST_F(ValueTexts, EveryListTextReadsInTheOperatorsLanguageAndLeadsBack)
{
    startBackend();
    SANE_Int count = 0;
    ASSERT_EQ(sane_tavsanesim_control_option(handle(), 0, SANE_ACTION_GET_VALUE, &count, nullptr),
              SANE_STATUS_GOOD);
    ASSERT_GT(count, 1);
    for (unsigned int codePage : {LANG_CODE_PAGE_TRADITIONAL_CHINESE, LANG_CODE_PAGE_US_ASCII}) {
        ASSERT_EQ(lang_set_code_page(codePage), 0);
        for (SANE_Int n = 1; n < count; ++n) {
            const SANE_Option_Descriptor* desc = sane_tavsanesim_get_option_descriptor(handle(), n);
            if (desc == nullptr || desc->constraint_type != SANE_CONSTRAINT_STRING_LIST)
                continue;
            std::set<std::string> shownTexts;
            for (const SANE_String_Const* text = desc->constraint.string_list; *text != nullptr;
                 ++text) {
                SCOPED_TRACE(std::to_string(codePage) + " " + desc->name + " " + *text);
                const std::string shown = from_default_language(*text, nullptr);
                EXPECT_STREQ(to_default_language(shown.c_str(), nullptr), *text);
                EXPECT_EQ(from_default_language(shown.c_str(), nullptr), shown);
                EXPECT_STREQ(to_default_language(*text, nullptr), *text);
                EXPECT_TRUE(shownTexts.insert(shown).second) << "shown twice in one list";
                if (codePage == LANG_CODE_PAGE_US_ASCII) {
                    EXPECT_FALSE(holdsHanCharacters(shown)) << shown;
                }
            }
        }
    }
}

} // namespace

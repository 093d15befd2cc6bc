#include "langkit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LangkitCodePage, KnownCodePagesAreTakenOthersRefused)
{
    struct Row
    {
        unsigned int codePage;
        int result;
        unsigned int current;
    };
    const Row rows[] = {
        {936, 0, 936}, {950, 0, 950}, {1252, -1, 950}, {0, -1, 950}, {20127, 0, 20127},
    };
    ASSERT_EQ(lang_initialize(nullptr), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.codePage);
        EXPECT_EQ(lang_set_code_page(row.codePage), row.result);
        EXPECT_EQ(lang_get_cur_code_page(), row.current);
    }
}

TEST(LangkitConversion, TextsComeBackUnchangedAndNeverNull)
{
    const char* const texts[] = {"", "A4", "256级灰度", "自动文本方向识别°"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(std::string(from_default_language(text, nullptr)), text);
        EXPECT_EQ(std::string(to_default_language(text, nullptr)), text);
    }
    ASSERT_NE(from_default_language(nullptr, nullptr), nullptr);
    ASSERT_NE(to_default_language(nullptr, nullptr), nullptr);
    EXPECT_STREQ(from_default_language(nullptr, nullptr), "");
}

} // namespace

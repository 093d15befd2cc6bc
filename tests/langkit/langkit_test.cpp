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

// Operators see value texts in their language; the backend and the stored
// schemes keep simplified Chinese.
TEST(LangkitConversion, ValueTextsBetweenBackendAndOperator)
{
    struct Row
    {
        unsigned int codePage;
        const char* backend;
        const char* shown;
    };
    const Row rows[] = {
        {20127, "24位彩色", "24-bit Color"},
        {20127, "双面", "Duplex"},
        {20127, "A4横向", "A4 Landscape"},
        {20127, "上传图像并校验", "Upload Image and Verify"},
        {950, "256级灰度", "256級灰階"},
        {950, "对折", "對折"},
        {950, "扫描指定张数", "掃描指定張數"},
        {950, "黑白", "黑白"},
        {936, "24位彩色", "24位彩色"},
        // texts that read alike everywhere, and texts the pack does not know
        {20127, "A4", "A4"},
        {950, "90°", "90°"},
        {20127, "", ""},
        {20127, "未知的值", "未知的值"},
        {950, "Unknown value", "Unknown value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.codePage) + " " + row.backend);
        ASSERT_EQ(lang_set_code_page(row.codePage), 0);
        EXPECT_STREQ(from_default_language(row.backend, nullptr), row.shown);
        EXPECT_STREQ(to_default_language(row.shown, nullptr), row.backend);
        // A backend text read back and stored again stays what it was.
        EXPECT_STREQ(to_default_language(row.backend, nullptr), row.backend);
    }
}

TEST(LangkitConversion, NeverNull)
{
    for (unsigned int codePage : {936u, 950u, 20127u}) {
        SCOPED_TRACE(codePage);
        ASSERT_EQ(lang_set_code_page(codePage), 0);
        EXPECT_STREQ(from_default_language(nullptr, nullptr), "");
        EXPECT_STREQ(to_default_language(nullptr, nullptr), "");
    }
}

} // namespace

/*
 * Tests NyVersion_CompareVersion, which returns 0 on success and writes -1, 0 or 1 through its
 * third argument. A table of version pairs pins down the ordering rules, and further cases cover
 * refused null arguments. NyVersion_GetCurrVersion is checked for copying NYVERSION_RELEASE into a
 * caller buffer and for refusing one that is too small or empty.
 */
#include "NyVersion.h"

#include <gtest/gtest.h>

namespace {

// One comparison case: the sign that comparing a against b must give.
struct Order
{
    const char* a;
    const char* b;
    int expected;
};

TEST(CompareVersion, OrdersDottedVersions)
{
    // Components compare as numbers, not text ("1.10" beats "1.9"), missing components equal zero,
    // leading zeros are ignored, an empty string ranks below any version, a suffix ranks above its
    // absence, and very large components still order by value.
    const Order rows[] = {
        {"1.0.0", "1.0.0", 0},
        {"1.0.0", "1.0.1", -1},
        {"1.10.0", "1.9.9", 1},
        {"1.0", "1.0.0", 0},
        {"1.0.0.1", "1.0", 1},
        {"01.2", "1.2", 0},
        {"", "1.0", -1},
        {"1.0", "", 1},
        {"", "", 0},
        {"1.0.0-rc", "1.0.0", 1},
        {"2.0.beta", "2.0.alpha", 1},
        {"18446744073709551616", "18446744073709551615", 1},
    };
    for (const Order& row : rows) {
        // Preset to a value outside -1..1 so a call that succeeds without writing the result is
        // caught.
        int32_t result = 99;
        // ASSERT_EQ returns from the test body, so a failed call stops the remaining rows.
        ASSERT_EQ(NyVersion_CompareVersion(row.a, row.b, &result), 0u) << row.a << " " << row.b;
        EXPECT_EQ(result, row.expected) << "\"" << row.a << "\" against \"" << row.b << "\"";
    }
}

TEST(CompareVersion, RefusesMissingArguments)
{
    // Each refused call must leave this untouched, as the last check confirms.
    int32_t result = 7;
    EXPECT_EQ(NyVersion_CompareVersion(nullptr, "1", &result), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyVersion_CompareVersion("1", nullptr, &result), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyVersion_CompareVersion("1", "2", nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(result, 7);
}

TEST(GetCurrVersion, GivesTheReleaseAndRefusesASmallBuffer)
{
    char buffer[64] = {};
    ASSERT_EQ(NyVersion_GetCurrVersion("Scanner", "Pelmor", buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, NYVERSION_RELEASE);
    // Two bytes without a terminator cannot hold the release string: this is a plain failure, not
    // an argument error, and the first byte must stay unwritten.
    char small[2] = {'x', 'x'};
    EXPECT_EQ(NyVersion_GetCurrVersion("Scanner", "Pelmor", small, sizeof small), NYBASE_ERR_FAIL);
    EXPECT_EQ(small[0], 'x');
    // A zero size is treated as a bad argument, unlike a size that is merely too small.
    EXPECT_EQ(NyVersion_GetCurrVersion("Scanner", "Pelmor", buffer, 0), NYBASE_ERR_INVALIDARG);
}

} // namespace

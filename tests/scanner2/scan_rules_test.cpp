/*
 * Checks the scan-time rules one at a time with row tables: which page numbers an even/odd setting
 * keeps, how blank pages split a run into batches, how numbered file names are padded, which TIFF
 * compression value a page type and two settings give, which colour folder a page type uses, the
 * one-gibibyte free-space limit, and the name order of Greater. Each test loops over its rows with
 * non-fatal EXPECT checks that name the row, so one failing row does not hide the others.
 */
#include "scan_rules.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// Setting 0 keeps every page, 1 the odd ones, 2 the even ones; the unknown value 9 keeps all.
TEST(ScanRules, EvenOddFilterOverFivePages)
{
    const std::pair<int, std::vector<int>> rows[] = {
        {0, {1, 2, 3, 4, 5}}, {1, {1, 3, 5}}, {2, {2, 4}}, {9, {1, 2, 3, 4, 5}}};
    for (const auto& row : rows) {
        std::vector<int> kept;
        for (int n = 1; n <= 5; ++n) {
            if (evenOddKeeps(row.first, n)) {
                kept.push_back(n);
            }
        }
        EXPECT_EQ(kept, row.second) << "evenOdd " << row.first;
    }
}

// One BlankBatches is fed the pages in order and keeps state between calls. In the first row, page
// 2 is blank and stays in batch 1, closing it; the blanks at 5 and 6 stay in batch 2 without
// opening empty batches.
TEST(ScanRules, BlankPagesCloseTheirBatch)
{
    struct Row
    {
        std::vector<bool> blank;
        std::vector<int> batches;
    };
    const Row rows[] = {
        {{false, true, false, false, true, true, false}, {1, 1, 2, 2, 2, 2, 3}},
        // blank pages at the start of a run go to batch 0
        {{true, true, false, false}, {0, 0, 1, 1}},
        {{false, false, false}, {1, 1, 1}},
    };
    for (const Row& row : rows) {
        BlankBatches batches;
        std::vector<int> got;
        for (bool blank : row.blank) {
            got.push_back(batches.batchOf(blank));
        }
        EXPECT_EQ(got, row.batches);
    }
}

// The number is zero-padded to at least digits; 1000 is not cut to three, and 0 or 1 digits add no
// padding.
TEST(ScanRules, NumberedNamesPadToAMinimumWidth)
{
    const struct
    {
        int number;
        int digits;
        const char* name;
    } rows[] = {{1, 3, "/d/DOVozu001.jpg"},
                {1000, 3, "/d/DOVozu1000.jpg"},
                {7, 1, "/d/DOVozu7.jpg"},
                {7, 0, "/d/DOVozu7.jpg"},
                {42, 5, "/d/DOVozu00042.jpg"}};
    for (const auto& row : rows) {
        EXPECT_EQ(numberedFileName("/d/", "DOVozu", row.number, row.digits, "jpg"),
                  QString::fromUtf8(row.name))
            << row.number << " with " << row.digits << " digits";
    }
}

// Binary rows follow the first setting, gray and RGB rows the second; values 0, 9 and 5 are
// expected to give 1.
TEST(ScanRules, TiffCompressionByPageTypeAndSetting)
{
    const struct
    {
        NyUInt type;
        int bw;
        int colour;
        NyUInt tag;
    } rows[] = {
        {NYBASE_IMGTYPE_BINARY, 1, 2, 5}, {NYBASE_IMGTYPE_BINARY, 2, 1, 4},
        {NYBASE_IMGTYPE_BINARY, 0, 1, 1}, {NYBASE_IMGTYPE_BINARY, 9, 1, 1},
        {NYBASE_IMGTYPE_GRAY, 2, 1, 5},   {NYBASE_IMGTYPE_RGB, 1, 2, 7},
        {NYBASE_IMGTYPE_BGR, 1, 0, 1},    {NYBASE_IMGTYPE_RGBA, 1, 5, 1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(tiffCompressionFor(row.type, row.bw, row.colour), row.tag)
            << "type " << row.type << ", settings " << row.bw << "/" << row.colour;
    }
}

TEST(ScanRules, ColourFoldersByPageType)
{
    EXPECT_STREQ(colourFolderSource(NYBASE_IMGTYPE_BINARY), "binary");
    EXPECT_STREQ(colourFolderSource(NYBASE_IMGTYPE_GRAY), "gray");
    for (NyUInt type :
         {NYBASE_IMGTYPE_BGR, NYBASE_IMGTYPE_RGB, NYBASE_IMGTYPE_BGRA, NYBASE_IMGTYPE_RGBA}) {
        EXPECT_STREQ(colourFolderSource(type), "rgb") << type;
    }
}

// Exactly 1073741824 bytes is enough, one byte fewer is not, and a negative size is refused.
TEST(ScanRules, OneGibibyteIsEnough)
{
    EXPECT_TRUE(hasEnoughDiskSpace(Q_INT64_C(1073741824)));
    EXPECT_FALSE(hasEnoughDiskSpace(Q_INT64_C(1073741823)));
    EXPECT_FALSE(hasEnoughDiskSpace(-1));
}

// Used as the sort comparator, Greater orders shorter names first, then by text, so "DOVozu9"
// precedes "DOVozu10" and "DOVozu001" follows it; equal names compare false, as std::sort
// requires.
TEST(ScanRules, ShorterNamesSortFirst)
{
    QStringList names = {"DOVozu10", "DOVozu9", "DOVozu002", "DOVozu001", "A", "DOVozu1"};
    std::sort(names.begin(), names.end(), Greater);
    EXPECT_EQ(names,
              (QStringList{"A", "DOVozu1", "DOVozu9", "DOVozu10", "DOVozu001", "DOVozu002"}));
    EXPECT_FALSE(Greater("DOVozu9", "DOVozu9"));
}

} // namespace

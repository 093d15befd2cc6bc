// The per-run rules read from the device's options and the page types of a
// run with double-fed sheets.
#include "NySane.h"
#include "sheet_rules.h"

#include "sane_ui_types.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Examples from the rows: four outputs with split give 8, split alone counts 2 sides doubled to 4,
// and fold halves six outputs to 3; 0 is plain output, as the tracker test below uses it.
TEST(SheetRules, ImagesPerSheet)
{
    struct Row
    {
        int multiOutput;
        bool split, fold, single;
        int expected;
    };
    const Row rows[] = {
        {6, true, true, false, 3},  {4, false, true, true, 2},   {0, false, true, false, 0},
        {4, true, false, false, 8}, {0, true, false, false, 4},  {6, true, false, true, 6},
        {0, true, false, true, 2},  {6, false, false, false, 6}, {0, false, false, false, 0},
        {4, false, false, true, 2}, {0, false, false, true, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(imagesPerSheet(row.multiOutput, row.split, row.fold, row.single), row.expected)
            << "m=" << row.multiOutput << " split=" << row.split << " fold=" << row.fold
            << " single=" << row.single;
    }
}

TEST(SheetRules, MultiOutputCount)
{
    struct Row
    {
        bool multiOut, hasType;
        const char* type;
        bool ridRed;
        int expected;
    };
    // Three types joined with + give 6 and two give 4; ridRed without multi-output gives 4, and an
    // unknown type or no type gives 0.
    const Row rows[] = {
        {true, true, "彩色+灰度+黑白", false, 6},
        {true, true, "彩色+灰度", false, 4},
        {true, true, "彩色+黑白", true, 4},
        {true, true, "灰度+黑白", false, 4},
        {true, true, "其他", true, 0},
        {true, false, "", true, 0},
        {false, true, "彩色+灰度+黑白", true, 4},
        {false, true, "彩色+灰度+黑白", false, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(multiOutputCount(row.multiOut, row.hasType, row.type, row.ridRed), row.expected)
            << row.type << " multi=" << row.multiOut << " red=" << row.ridRed;
    }
}

TEST(SheetRules, DoubleFeedModes)
{
    // Only the two exact mode texts map to a mode; anything else, the empty text included, is
    // OTHER.
    EXPECT_EQ(doubleFeedModeOf("上传图像并校验"), NYSANE_DOUBLEFEED_VERIFY);
    EXPECT_EQ(doubleFeedModeOf("上传图像并停止扫描"), NYSANE_DOUBLEFEED_STOP);
    EXPECT_EQ(doubleFeedModeOf("不上传图像并停止扫描"), NYSANE_DOUBLEFEED_OTHER);
    EXPECT_EQ(doubleFeedModeOf(""), NYSANE_DOUBLEFEED_OTHER);
}

constexpr SANE_Int kGood = SANE_STATUS_GOOD;
constexpr SANE_Int kDouble = DOUBLE_FEED_STATUS;
constexpr NyUInt kKeep = NYSANE_IMAGE_KEEP;
constexpr NyUInt kDiscard = NYSANE_IMAGE_DISCARD;

struct Page
{
    SANE_Int startStatus;
    NyUInt answer;
};

// Runs the pages through a tracker as the worker does and returns the
// types the callback saw.
std::vector<NyUInt> typesOf(const SheetRules& rules, const std::vector<Page>& pages)
{
    DoubleFeedTracker tracker(rules);
    SANE_Int previous = kGood;
    std::vector<NyUInt> types;
    for (const Page& page : pages) {
        if (page.startStatus == kGood && previous != kGood) {
            tracker.sheetWasNormal();
        }
        types.push_back(tracker.pageType(page.startStatus));
        tracker.pageHandled(page.startStatus, page.answer);
        tracker.pageDone(page.startStatus);
        previous = page.startStatus;
        if (tracker.discarded()) {
            break;
        }
    }
    return types;
}

// Rules for verify mode, where doubled sheets are asked about.
SheetRules verifyRules(int imagesPerSheet, bool fold = false, bool single = false)
{
    SheetRules rules;
    rules.doubleFeedMode = NYSANE_DOUBLEFEED_VERIFY;
    rules.imagesPerSheet = imagesPerSheet;
    rules.fold = fold;
    rules.singleSide = single;
    return rules;
}

TEST(DoubleFeedTracker, PageTypes)
{
    struct Row
    {
        const char* name;
        SheetRules rules;
        std::vector<Page> pages;
        std::vector<NyUInt> types;
    };
    // Type 1 is a page the user is asked about, and 0 is one that passes. With plain output a
    // sheet has a front and a back; with four images a sheet the question comes every fourth page.
    const Row rows[] = {
        {"plain output: the front is asked about, the back passes",
         verifyRules(0),
         {{kDouble, kKeep}, {kDouble, 0}, {kDouble, kKeep}, {kDouble, 0}},
         {1, 0, 1, 0}},
        {"single side: every doubled sheet is asked about",
         verifyRules(0, false, true),
         {{kDouble, kKeep}, {kDouble, kKeep}, {kDouble, kKeep}},
         {1, 1, 1}},
        {"four images a sheet are counted before the next question",
         verifyRules(4),
         {{kDouble, kKeep},
          {kDouble, 0},
          {kDouble, 0},
          {kDouble, 0},
          {kDouble, kKeep},
          {kDouble, 0}},
         {1, 0, 0, 0, 1, 0}},
        {"an answer to a normal page changes nothing",
         verifyRules(0),
         {{kGood, kDiscard}, {kGood, kKeep}, {kDouble, kKeep}},
         {0, 0, 1}},
        {"a discard stops at once", verifyRules(0), {{kDouble, kDiscard}, {kDouble, 0}}, {1}},
        {"stop mode never asks",
         SheetRules{NYSANE_DOUBLEFEED_STOP, false, false, 0},
         {{kDouble, kDiscard}, {kDouble, 0}},
         {0, 0}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(typesOf(row.rules, row.pages), row.types) << row.name;
    }
}

// A kept doubled sheet is remembered until a normal sheet follows, and keeping it never counts as
// discarding.
TEST(DoubleFeedTracker, KeptSheetIsForgottenAfterANormalSheet)
{
    DoubleFeedTracker tracker(verifyRules(0));
    tracker.pageHandled(kDouble, kKeep);
    EXPECT_TRUE(tracker.keptDoubleFeed());
    tracker.sheetWasNormal();
    EXPECT_FALSE(tracker.keptDoubleFeed());
    EXPECT_FALSE(tracker.discarded());
}

} // namespace

// Papers of the scan-area preview and the area words sent to the device.
#include "tools/paper_sizes.h"
#include "tools/scan_area.h"

#include <gtest/gtest.h>

using namespace nytwainui;

namespace {

// Each row gives a paper name, its width in millimetres, its height over width ratio, its ruler
// step and whether it counts as landscape. The landscape rows have the portrait sides swapped, so
// a ratio such as 210/297 comes out below 1, and the width is the longer side.
TEST(PaperSizes, TableRulerStepsAndLandscape)
{
    struct Row
    {
        const char* name;
        double widthMm;
        double ratio;
        int rulerStep;
        bool landscape;
    };
    const Row rows[] = {
        {"A3", 297, 420.0 / 297, 2, false},       {"A4", 210, 297.0 / 210, 4, false},
        {"A4横向", 297, 210.0 / 297, 4, true},    {"A5", 148, 210.0 / 148, 6, false},
        {"B6横向", 176, 125.0 / 176, 8, true},    {"16开", 190, 270.0 / 190, 8, false},
        {"8开", 270, 390.0 / 270, 4, false},      {"Double Letter", 216, 559.0 / 216, 4, false},
        {"三联试卷", 270, 560.0 / 270, 4, false}, {"最大扫描尺寸", 297, 3307.0 / 1169, 4, false},
    };
    for (const Row& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        const std::optional<PaperSize> paper = paperSizeOf(name, 200);
        ASSERT_TRUE(paper.has_value()) << row.name;
        EXPECT_DOUBLE_EQ(paper->widthMm, row.widthMm) << row.name;
        EXPECT_DOUBLE_EQ(paper->ratio, row.ratio) << row.name;
        EXPECT_EQ(rulerStepOf(name), row.rulerStep) << row.name;
        EXPECT_EQ(isLandscapePaper(name), row.landscape) << row.name;
    }
    // Lookup is by exact name, so lower-case "a4" and the empty name both find no paper.
    EXPECT_FALSE(paperSizeOf("a4", 200).has_value());
    EXPECT_FALSE(paperSizeOf("", 200).has_value());
}

// The document's own size is known only at the tested resolutions. At 100, 150 and 240 dpi the
// width stays within 0.1 of 302 mm, while at 300 dpi there is no paper at all.
TEST(PaperSizes, TheDocumentsOwnSizeIsKnownAtMeasuredResolutionsOnly)
{
    const QString name = QString::fromUtf8("匹配原始尺寸");
    for (int dpi : {100, 150, 240}) {
        const std::optional<PaperSize> paper = paperSizeOf(name, dpi);
        ASSERT_TRUE(paper.has_value()) << dpi;
        EXPECT_NEAR(paper->widthMm, 302, 0.1) << dpi;
    }
    EXPECT_NEAR(paperSizeOf(name, 100)->ratio, 1795.0 / 1189, 1e-12);
    EXPECT_FALSE(paperSizeOf(name, 300).has_value());
}

// Each millimetre value becomes a fixed-point word with 16 fraction bits, cut toward zero. For
// example, 10 mm gives 10 × 65536 = 655360 and 0.5 gives 32768. Also, 1.99999 gives 131071.3,
// which is cut to 131071, and 0.00001 gives 0.66, which is cut to 0.
TEST(ScanArea, WordsAreFixedPointCutTowardZero)
{
    struct Row
    {
        ScanAreaMM area;
        std::array<SANE_Word, 4> words;
    };
    const Row rows[] = {
        {{10, 20, 100, 200}, {655360, 1310720, 6553600, 13107200}},
        {{0.5, 0, 210, 297}, {32768, 0, 13762560, 19464192}},
        {{0.00001, 1.99999, 0, 0}, {0, 131071, 0, 0}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(scanAreaWords(row.area), row.words);
}

// The rectangle keeps the area's left and top and takes right minus left and bottom minus top as
// its size. So (10, 20, 100, 200) becomes 90 by 180, and scanAreaOf turns it back into the same
// area.
TEST(ScanArea, RectangleRoundTrip)
{
    const ScanAreaMM area = {10, 20, 100, 200};
    const QRectF rect = scanAreaRect(area);
    EXPECT_EQ(rect, QRectF(10, 20, 90, 180));
    EXPECT_EQ(scanAreaOf(rect), area);
}

} // namespace

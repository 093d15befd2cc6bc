/*
 * Checks PageRenderer's rows against a FrameSpec for an A4 page at 100 dpi. a4() builds the spec,
 * and row() renders one row into a buffer sized from the spec's bytes_per_line. The tests read the
 * picture through a few landmarks: dark backing around light paper that starts 4 mm in, text rows,
 * blank pages, a skewed edge, page numbers that change the content, and split frames whose halves
 * join into the whole row.
 */
#include "frame_plan.h"
#include "page_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using tavsanesim::FrameKind;
using tavsanesim::FrameSpec;
using tavsanesim::mmToPixels;
using tavsanesim::PageRenderer;

constexpr int kDpi = 100;

// The frame covers the whole page. number 3 is the page number that one test changes to 4 to get
// different content.
FrameSpec a4(FrameKind kind)
{
    FrameSpec setup;
    setup.kind = kind;
    setup.dpi = kDpi;
    setup.pageWidth = mmToPixels(210, kDpi);
    setup.pageHeight = mmToPixels(297, kDpi);
    setup.width = setup.pageWidth;
    setup.height = setup.pageHeight;
    setup.number = 3;
    return setup;
}

// Each call builds a fresh renderer, so equal results from separate calls show that a row does not
// depend on rows rendered before it.
std::vector<uint8_t> row(const FrameSpec& setup, int y)
{
    PageRenderer renderer(setup);
    std::vector<uint8_t> out(static_cast<size_t>(setup.parameters().bytes_per_line));
    renderer.renderRow(y, out.data());
    return out;
}

// First column from the left whose grey value is light paper.
int firstPaperColumn(const std::vector<uint8_t>& grayRow)
{
    // Gives the row length when no byte is above 200.
    const auto found =
        std::find_if(grayRow.begin(), grayRow.end(), [](uint8_t v) { return v > 200; });
    return static_cast<int>(found - grayRow.begin());
}

TEST(PageRenderer, LightPaperLiesOnADarkerBacking)
{
    const FrameSpec setup = a4(FrameKind::Gray);
    const std::vector<uint8_t> top = row(setup, 0);
    // Row 0 lies wholly on the backing, above the paper.
    EXPECT_TRUE(std::all_of(top.begin(), top.end(), [](uint8_t v) { return v < 80; }));
    const std::vector<uint8_t> middle = row(setup, setup.height / 2);
    EXPECT_LT(middle.front(), 80);
    EXPECT_LT(middle.back(), 80);
    // Paper starts exactly at mmToPixels(4, kDpi) from the left edge.
    EXPECT_EQ(firstPaperColumn(middle), mmToPixels(4, kDpi));
    EXPECT_TRUE(std::any_of(middle.begin(), middle.end(), [](uint8_t v) { return v < 80; }) &&
                std::count_if(middle.begin(), middle.end(), [](uint8_t v) { return v > 200; }) >
                    setup.width / 4);
}

TEST(PageRenderer, LineArtSetsBitsForBlack)
{
    const FrameSpec setup = a4(FrameKind::LineArt);
    const std::vector<uint8_t> top = row(setup, 0);
    // In line art a set bit is black, so a backing byte is 0xFF.
    EXPECT_EQ(top.front(), 0xFF) << "the backing is black";
    // Text row: paper between the words is white.
    const int textRow = mmToPixels(4 + 35 + 1, kDpi);
    const std::vector<uint8_t> text = row(setup, textRow);
    // Bytes are scanned from 20 mm in from each side, at 8 pixels per byte. A byte other than 0xFF
    // holds a white pixel, and a byte other than 0x00 holds a black one.
    const size_t paperByte = static_cast<size_t>(mmToPixels(4 + 16, kDpi) / 8);
    bool whiteSeen = false;
    bool blackSeen = false;
    for (size_t i = paperByte; i < text.size() - paperByte; ++i) {
        whiteSeen = whiteSeen || text[i] != 0xFF;
        blackSeen = blackSeen || text[i] != 0x00;
    }
    EXPECT_TRUE(whiteSeen && blackSeen);
}

TEST(PageRenderer, BlankFrameHasNoMarksOnThePaper)
{
    FrameSpec setup = a4(FrameKind::Gray);
    setup.blank = true;
    PageRenderer renderer(setup);
    // A grey row has one byte per pixel, so width bytes hold it.
    std::vector<uint8_t> out(static_cast<size_t>(setup.width));
    const int inset = mmToPixels(4, kDpi);
    // Only rows and columns inside the 4 mm inset are checked, so the backing never counts as a
    // mark.
    for (int y = inset; y < setup.height - inset; ++y) {
        renderer.renderRow(y, out.data());
        ASSERT_TRUE(std::all_of(out.begin() + inset, out.end() - inset, [](uint8_t v) {
            return v > 200;
        })) << y;
    }
}

TEST(PageRenderer, SkewTiltsThePaperEdge)
{
    FrameSpec straight = a4(FrameKind::Gray);
    FrameSpec skewed = straight;
    skewed.skewDegrees = 2.0;
    const int upper = straight.height / 5;
    const int lower = straight.height * 4 / 5;
    EXPECT_EQ(firstPaperColumn(row(straight, upper)), firstPaperColumn(row(straight, lower)));
    // tan 2° is about 0.0349. Over three fifths of roughly 1169 rows, about 700, that is near 24
    // pixels, with 3 pixels of slack. Only the size of the shift is checked, not its direction.
    const int shift = firstPaperColumn(row(skewed, lower)) - firstPaperColumn(row(skewed, upper));
    // tan(2°) over three fifths of the page height.
    EXPECT_NEAR(std::abs(shift), 0.0349 * (lower - upper), 3.0);
}

TEST(PageRenderer, PagesAreRepeatableAndDifferByNumber)
{
    const FrameSpec setup = a4(FrameKind::Colour);
    FrameSpec other = setup;
    other.number = 4;
    const int textRow = mmToPixels(4 + 35 + 1, kDpi);
    // The same spec gives identical bytes twice, so rendering is repeatable. Changing only number
    // changes the text row.
    EXPECT_EQ(row(setup, textRow), row(setup, textRow));
    EXPECT_NE(row(setup, textRow), row(other, textRow));
}

TEST(PageRenderer, SplitHalvesMakeUpTheWholeRow)
{
    // A frame with a narrower width and an originX renders that slice of the page. The right half
    // takes the remainder, so an odd page width still joins up exactly.
    const FrameSpec whole = a4(FrameKind::Colour);
    FrameSpec left = whole;
    left.width = whole.width / 2;
    FrameSpec right = whole;
    right.originX = left.width;
    right.width = whole.width - left.width;
    const int y = whole.height / 3;
    std::vector<uint8_t> joined = row(left, y);
    const std::vector<uint8_t> second = row(right, y);
    joined.insert(joined.end(), second.begin(), second.end());
    EXPECT_EQ(joined, row(whole, y));
}

} // namespace

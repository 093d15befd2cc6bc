/*
 * Checks NyImgProc_ImageBlankCheck's blank flag and content rectangle. Simulated scans in every
 * mode and at several resolutions must get their own blank setting back, with marks reported
 * inside the sheet. Dust and faint show-through stay blank while four small strokes do not. Marks
 * just under and just over the ink threshold flip the verdict. Twelve threads calling at once must
 * match single calls. Backing-only and 1 x 1 pictures count as blank, and null arguments are
 * refused.
 */
#include "NyImgProc.h"
#include "sim_pages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using imgproc_test::addSpecks;
using imgproc_test::fillRect;
using imgproc_test::Image;
using imgproc_test::Mode;
using imgproc_test::scanSimPage;
using imgproc_test::SimPage;

// The verdict is preset to 7, neither 0 nor 1, so a call that never writes it fails the
// comparison. The content rectangle is optional.
NyUInt blankOf(NyImage image, NyRect* content = nullptr)
{
    NyUInt blank = 7;
    EXPECT_EQ(NyImgProc_ImageBlankCheck(image, content, &blank), 0u);
    return blank;
}

TEST(BlankCheck, SimulatorBlankFramesAreBlankAndDocumentPagesAreNot)
{
    struct Row
    {
        Mode mode;
        int dpi;
        bool blank;
        double skew;
        bool backSide;
    } rows[] = {
        {Mode::Gray, 300, true, 0, false},    {Mode::Gray, 300, false, 0, false},
        {Mode::Colour, 200, true, 0, false},  {Mode::Colour, 200, false, 0, false},
        {Mode::LineArt, 300, true, 0, false}, {Mode::LineArt, 300, false, 0, false},
        {Mode::Gray, 150, true, 0, false},    {Mode::Gray, 150, false, 0, true},
        {Mode::Gray, 300, true, 3.5, false},  {Mode::Gray, 200, false, -4, false},
        {Mode::Colour, 100, true, 2, false},  {Mode::Colour, 600, false, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << static_cast<int>(row.mode) << " dpi " << row.dpi << " blank "
                     << row.blank << " skew " << row.skew);
        SimPage setup;
        setup.mode = row.mode;
        setup.dpi = row.dpi;
        setup.blank = row.blank;
        setup.skewDegrees = row.skew;
        setup.backSide = row.backSide;
        const Image page = scanSimPage(setup);
        NyRect content{1, 1, 1, 1};
        EXPECT_EQ(blankOf(page.get(), &content), row.blank ? 1u : 0u);
        if (row.blank) {
            EXPECT_EQ(content.right - content.left, 0);
        } else {
            // The marks lie on the sheet, away from the backing.
            const int inset = row.dpi * 4 / 25;
            EXPECT_GE(content.left, inset);
            EXPECT_GE(content.top, inset);
            EXPECT_GT(content.right - content.left, row.dpi * 6);
        }
    }
}

TEST(BlankCheck, NoiseAndShowThroughStayBlankAShortWordDoesNot)
{
    const SimPage blankSheet{Mode::Gray, 300, 1, true, 0, false};
    // 300·10/254 gives 11 pixels.
    const int mm = 300 * 10 / 254; // pixels in a millimetre, rounded down

    const Image specks = scanSimPage(blankSheet);
    addSpecks(specks.get(), 400, 2, 11);
    addSpecks(specks.get(), 6, 5, 12);
    EXPECT_EQ(blankOf(specks.get()), 1u) << "dust";

    const Image showThrough = scanSimPage(blankSheet);
    for (int line = 0; line < 30; ++line) {
        // Thirty bands at a faint 215, 3 mm tall and 7 mm apart, from 30 mm to 170 mm across.
        fillRect(showThrough.get(), 30 * mm, (40 + 7 * line) * mm, 170 * mm,
                 (40 + 7 * line) * mm + 3 * mm, 215);
    }
    EXPECT_EQ(blankOf(showThrough.get()), 1u) << "faint text from the back";

    const Image word = scanSimPage(blankSheet);
    for (int letter = 0; letter < 4; ++letter) {
        // Strokes mm/2 = 5 pixels wide and 3 mm tall at level 40, starting every 2 mm, so the
        // marks span about 100 to 106.5 mm.
        const int left = (100 + 2 * letter) * mm;
        fillRect(word.get(), left, 150 * mm, left + mm / 2, 153 * mm, 40);
    }
    NyRect content{};
    EXPECT_EQ(blankOf(word.get(), &content), 0u) << "four strokes of a short word";
    EXPECT_LE(content.left, 100 * mm);
    EXPECT_GE(content.right, 106 * mm);
    EXPECT_LE(content.top, 150 * mm);
    EXPECT_GE(content.bottom, 153 * mm);
}

// A page with one mark a little under and a little over the ink a page needs
// to count as written on (0.6 mm2), both well above the size of a speck.
// Rows are sampled every 2 (200 dpi) or 4 (300 dpi) lines, so the marks
// start on a sampled row and lie inside one grid cell: the measured ink is
// then exactly the mark's.
TEST(BlankCheck, VerdictTurnsJustAboveTheInkThreshold)
{
    struct Row
    {
        int dpi;
        int width;  // pixels
        int height; // pixels
        bool blank;
    } rows[] = {
        {200, 4, 8, true},   // 0.52 mm2
        {200, 5, 8, false},  // 0.65 mm2
        {300, 6, 12, true},  // 0.52 mm2
        {300, 8, 12, false}, // 0.69 mm2
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.dpi << " dpi, mark " << row.width << " x " << row.height << " pixels");
        const Image page = scanSimPage(SimPage{Mode::Gray, row.dpi, 1, true, 0, false});
        // Cells are 11 (200 dpi) or 16 (300 dpi) pixels wide; both corners are
        // the start of a cell and of a sampled row.
        const int corner = row.dpi == 200 ? 11 * 100 : 16 * 60;
        fillRect(page.get(), corner, corner, corner + row.width, corner + row.height, 30);
        NyRect content{};
        EXPECT_EQ(blankOf(page.get(), &content), row.blank ? 1u : 0u);
        if (!row.blank) {
            EXPECT_LE(content.left, corner);
            EXPECT_LE(content.top, corner);
            EXPECT_GE(content.right, corner + row.width);
            EXPECT_GE(content.bottom, corner + row.height);
        }
    }
}

// Six pages: those with i divisible by 3 (pages 0 and 3) are blank. Twelve threads make ten calls
// each, starting at page t + round mod 6, so every page is checked by several threads at once. The
// last check ties the single-thread results to the blank settings, so agreement cannot be between
// two wrong answers.
TEST(BlankCheck, ManyThreadsAtOnceAgreeWithOneThread)
{
    std::vector<Image> pages;
    std::vector<NyUInt> expected;
    for (int i = 0; i < 6; ++i) {
        SimPage setup{i % 2 == 0 ? Mode::Gray : Mode::Colour, 200, i + 1, i % 3 == 0, 0, false};
        setup.skewDegrees = i == 4 ? 2.5 : 0;
        pages.push_back(scanSimPage(setup));
        expected.push_back(blankOf(pages.back().get()));
    }
    std::atomic<int> disagreements{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 12; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 10; ++round) {
                const size_t i = static_cast<size_t>(t + round) % pages.size();
                NyUInt blank = 9;
                // Failures and disagreements are atomic counters, since every thread adds to them.
                if (NyImgProc_ImageBlankCheck(pages[i].get(), nullptr, &blank) != 0) {
                    ++failures;
                } else if (blank != expected[i]) {
                    ++disagreements;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(disagreements.load(), 0);
    EXPECT_EQ(expected, (std::vector<NyUInt>{1, 0, 0, 1, 0, 0}));
}

// A dark picture with no sheet, and a 1 x 1 picture, are blank. A null image or null result
// pointer is refused, and the verdict keeps its preset 5.
TEST(BlankCheck, BackingOnlyAndTinyPicturesAreBlankNullsAreRefused)
{
    NyImage dark = nullptr;
    NyBase_CreateImage(300, 400, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_BOTTOM, &dark);
    const Image held(dark);
    fillRect(dark, 0, 0, 300, 400, 50);
    EXPECT_EQ(blankOf(dark), 1u);

    NyImage tiny = nullptr;
    NyBase_CreateImage(1, 1, NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_TOP, &tiny);
    const Image heldTiny(tiny);
    EXPECT_EQ(blankOf(tiny), 1u);

    NyUInt blank = 5;
    EXPECT_EQ(NyImgProc_ImageBlankCheck(nullptr, nullptr, &blank), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgProc_ImageBlankCheck(dark, nullptr, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(blank, 5u);
}

} // namespace

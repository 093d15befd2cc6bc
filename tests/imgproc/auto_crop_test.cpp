/*
 * Runs NyImgProc_ImageAutoCrop on simulated scans (a light sheet on dark backing) and on sheets
 * drawn by hand, and measures what comes out. leftEdgeDegrees fits a line to the sheet's left edge
 * to measure remaining skew. lightEdgeShare gives how much of the picture's outer ring is light.
 * autoCrop wraps the call and checks the result pointer is null exactly when the call fails. The
 * tests cover how level the deskew leaves a page, crop size and filled corners, the fill colour,
 * the convex setting, keeping type, origin and dpi, and refusals.
 */
#include "NyImgProc.h"
#include "sim_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using imgproc_test::fillRect;
using imgproc_test::grayAt;
using imgproc_test::Image;
using imgproc_test::Mode;
using imgproc_test::scanSimPage;
using imgproc_test::SimPage;
using nytest::infoOf;

constexpr double kPi = 3.14159265358979323846;

// Builds the parameters with convex and autoColor first and fixed values for the rest; the tests
// change single fields from here.
NyImgProcAutoCropParam defaults(NyUInt convex = 1, NyUInt autoColor = 0)
{
    return NyImgProcAutoCropParam{convex, autoColor, 40.0, 8, 5, 0, 1};
}

// Passes the page's own width, height and type, which the call must be given to match. The pointer
// is preset to a dummy non-null value (its own address), so the check after the call proves a
// failure writes nullptr rather than leaving it alone.
Image autoCrop(NyImage page, bool crop, bool deskew, bool fill, const NyImgProcAutoCropParam& param,
               NyResult expected = 0)
{
    const NyImageInfo info = infoOf(page);
    NyImage result = reinterpret_cast<NyImage>(&result);
    EXPECT_EQ(NyImgProc_ImageAutoCrop(page, crop, deskew, fill, &param, info.width, info.height,
                                      info.type, 1, &result),
              expected);
    EXPECT_EQ(result == nullptr, expected != 0);
    return Image(result);
}

// The slope of the sheet's left edge in degrees, from the first light pixel
// of every tenth row. Only the rows near the middle count: further out, a
// skewed sheet leaves the picture, and the picture's own edge (turned along
// when deskewed) would be measured.
double leftEdgeDegrees(NyImage image)
{
    const NyImageInfo info = infoOf(image);
    double n = 0, sy = 0, sx = 0, syy = 0, sxy = 0;
    // Only rows 37% to 63% down, every tenth: a height of 1000 samples rows 370 to 620, which is
    // 26 rows.
    for (NyUInt y = info.height * 37 / 100; y < info.height * 63 / 100; y += 10) {
        NyUInt x = 0;
        // Walks right while the pixel is dark (below 150), stopping at a third of the width. A row
        // with no light pixel there counts as width/3.
        while (x < info.width / 3 && grayAt(image, x, y) < 150) {
            ++x;
        }
        n += 1;
        sy += y;
        sx += x;
        syy += static_cast<double>(y) * y;
        sxy += static_cast<double>(x) * y;
    }
    // Least-squares slope of x against y, in pixels per row; atan turns it into degrees from
    // vertical. A 3.5° skew gives about tan 3.5° ≈ 0.061 pixels per row.
    const double slope = (n * sxy - sx * sy) / (n * syy - sy * sy);
    return std::atan(slope) * 180.0 / kPi;
}

// Share of the pixels on the picture's outermost ring that are light.
double lightEdgeShare(NyImage image)
{
    const NyImageInfo info = infoOf(image);
    int light = 0, all = 0;
    for (NyUInt x = 0; x < info.width; ++x) {
        // Top and bottom rows here, then left and right columns; the four corners are counted
        // twice. A level above 200 counts as light.
        for (const NyUInt y : {0u, info.height - 1}) {
            light += grayAt(image, x, y) > 200 ? 1 : 0;
            ++all;
        }
    }
    for (NyUInt y = 0; y < info.height; ++y) {
        for (const NyUInt x : {0u, info.width - 1}) {
            light += grayAt(image, x, y) > 200 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(light) / all;
}

// Each page first proves the measure sees its skew within 0.3°, so a level result cannot come from
// a blind measure. Deskew alone must keep the width and leave at most 0.3°. The blank row shows it
// works from the sheet's edge alone, with no marks on the sheet.
TEST(AutoCrop, DeskewLeavesAtMostAThirdOfADegree)
{
    struct Row
    {
        Mode mode;
        int dpi;
        double skew;
        bool blank;
    } rows[] = {
        {Mode::Gray, 200, 3.5, false},   {Mode::Gray, 200, -2.0, false},
        {Mode::Colour, 150, 5.0, false}, {Mode::LineArt, 200, -4.5, false},
        {Mode::Gray, 150, 1.0, false},   {Mode::Gray, 150, 2.5, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(row.mode) << " skew "
                                        << row.skew << (row.blank ? " blank" : ""));
        SimPage setup;
        setup.mode = row.mode;
        setup.dpi = row.dpi;
        setup.skewDegrees = row.skew;
        setup.blank = row.blank;
        const Image page = scanSimPage(setup);
        ASSERT_GT(std::fabs(leftEdgeDegrees(page.get())), std::fabs(row.skew) - 0.3)
            << "the measure sees the skew";
        const Image level = autoCrop(page.get(), false, true, false, defaults());
        ASSERT_TRUE(level);
        EXPECT_EQ(infoOf(level.get()).width, infoOf(page.get()).width);
        EXPECT_LE(std::fabs(leftEdgeDegrees(level.get())), 0.3);
    }
}

TEST(AutoCrop, CropAndFillRemoveTheBacking)
{
    SimPage setup;
    setup.mode = Mode::Colour;
    setup.dpi = 150;
    setup.skewDegrees = 3.0;
    const Image page = scanSimPage(setup);
    // Pixels per millimetre at 150 dpi, about 5.906.
    const double mmPixels = 150 / 25.4;

    // Filled, the corners the skew pushed out of the picture are paper too.
    const Image filled = autoCrop(page.get(), true, true, true, defaults(1, 1));
    ASSERT_TRUE(filled);
    EXPECT_EQ(lightEdgeShare(filled.get()), 1.0);
    // The sheet inside its 4 mm border, less the indent, about its own size.
    const NyImageInfo info = infoOf(filled.get());
    // 202 mm is about 1193 pixels; less 10 that expects about 1183, within ±23.6 pixels.
    EXPECT_NEAR(info.width, 202 * mmPixels - 10, 4 * mmPixels);
    EXPECT_NEAR(info.height, 289 * mmPixels - 10, 4 * mmPixels);

    // Without the fill, the corners the skew pushed out of the picture stay dark.
    const Image cropped = autoCrop(page.get(), true, true, false, defaults());
    ASSERT_TRUE(cropped);
    // Mostly light but below the filled result's 1.0, since the dark corners stay.
    EXPECT_GT(lightEdgeShare(cropped.get()), 0.85);
    EXPECT_LT(lightEdgeShare(cropped.get()), lightEdgeShare(filled.get()));

    // Crop alone keeps the skew and a little backing in the corners.
    const Image straightCut = autoCrop(page.get(), true, false, false, defaults());
    ASSERT_TRUE(straightCut);
    // Without deskew the cut must hold the whole slanted sheet, so it comes out wider than the
    // deskewed crop.
    EXPECT_GT(infoOf(straightCut.get()).width, info.width);
}

// autoColor 1 fills with the paper's own colour, near (246, 245, 238). With autoColor 0,
// defaultColor 0 fills white and 1 fills black. Column 2 on rows 1, 600 and 1160 lies in backing
// the fill replaces; each channel may differ by 2.
TEST(AutoCrop, FillColourIsThePapersOrTheDefault)
{
    SimPage setup;
    setup.mode = Mode::Colour;
    setup.dpi = 100;
    setup.skewDegrees = 2.0;
    const Image page = scanSimPage(setup);
    struct Row
    {
        NyUInt autoColor, defaultColor;
        NyImagePixel expected;
    } rows[] = {{1, 0, {246, 245, 238, 0}}, {0, 0, {255, 255, 255, 0}}, {0, 1, {0, 0, 0, 0}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.autoColor << " " << row.defaultColor);
        NyImgProcAutoCropParam param = defaults(1, row.autoColor);
        param.defaultColor = row.defaultColor;
        const Image filled = autoCrop(page.get(), false, false, true, param);
        ASSERT_TRUE(filled);
        for (const NyUInt y : {1u, 600u, 1160u}) {
            NyImagePixel pixel{};
            NyBase_GetImagePixel(filled.get(), 2, y, &pixel);
            EXPECT_NEAR(pixel.r, row.expected.r, 2) << y;
            EXPECT_NEAR(pixel.g, row.expected.g, 2) << y;
            EXPECT_NEAR(pixel.b, row.expected.b, 2) << y;
        }
        EXPECT_GT(grayAt(filled.get(), 400, 600), 200) << "the sheet itself stays";
    }
}

// Sheet at level 240 over 40..360 x 40..460, with a notch 150..250 x 40..120 painted back to the
// backing's 50. The corner (5, 5) is filled white and the middle (200, 300) keeps 240 in both
// runs. Inside the notch, (200, 60) keeps 50 with convex 1 and is filled to 255 with convex 0.
TEST(AutoCrop, ConvexFillKeepsANotchConcaveFillsIt)
{
    // A light sheet on dark backing with a notch cut into its top edge.
    NyImage sheet = nullptr;
    NyBase_CreateImage(400, 500, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP, &sheet);
    const Image held(sheet);
    fillRect(sheet, 0, 0, 400, 500, 50);
    fillRect(sheet, 40, 40, 360, 460, 240);
    fillRect(sheet, 150, 40, 250, 120, 50);
    for (const NyUInt convex : {1u, 0u}) {
        const Image filled = autoCrop(sheet, false, false, true, defaults(convex, 0));
        ASSERT_TRUE(filled);
        EXPECT_EQ(grayAt(filled.get(), 5, 5), 255) << convex;
        EXPECT_EQ(grayAt(filled.get(), 200, 60), convex != 0 ? 50 : 255) << convex;
        EXPECT_EQ(grayAt(filled.get(), 200, 300), 240) << convex;
    }
}

// A bottom-up sheet at 120 dpi spanning 30..270 x 50..330 is 240 x 280 pixels, so the crop should
// be about 230 x 270 after the indent. A dark bar marks the content. A clone taken before the call
// shows the source was not changed.
TEST(AutoCrop, ANewImageOfEveryTypeTheSourceUntouched)
{
    const NyUInt types[] = {NYBASE_IMGTYPE_BINARY, NYBASE_IMGTYPE_GRAY, NYBASE_IMGTYPE_BGR,
                            NYBASE_IMGTYPE_RGB,    NYBASE_IMGTYPE_BGRA, NYBASE_IMGTYPE_RGBA};
    for (const NyUInt type : types) {
        SCOPED_TRACE(type);
        NyImage sheet = nullptr;
        NyBase_CreateImage(300, 360, type, NYBASE_IMGORIGIN_BOTTOM, &sheet);
        const Image held(sheet);
        NyBase_SetImageDpi(sheet, 120, 120);
        fillRect(sheet, 0, 0, 300, 360, 20);
        fillRect(sheet, 30, 50, 270, 330, 250);
        fillRect(sheet, 80, 100, 200, 110, 0);
        NyImage before = nullptr;
        NyBase_CloneImage(sheet, 0, 0, &before);
        const Image heldBefore(before);

        const NyImgProcAutoCropParam param = defaults();
        NyImage result = nullptr;
        // The argument before the output is 0 here; the result must keep the source's bottom
        // origin.
        ASSERT_EQ(NyImgProc_ImageAutoCrop(sheet, 1, 1, 1, &param, 300, 360, type, 0, &result), 0u);
        const Image cropped(result);
        const NyImageInfo info = infoOf(result);
        EXPECT_EQ(info.type, type);
        EXPECT_EQ(info.origin, NYBASE_IMGORIGIN_BOTTOM) << "origin 0 keeps the source's";
        EXPECT_NEAR(info.width, 240 - 10, 2);
        EXPECT_NEAR(info.height, 280 - 10, 2);
        NyUInt xDpi = 0, yDpi = 0;
        NyBase_GetImageDpi(result, &xDpi, &yDpi);
        EXPECT_EQ(xDpi, 120u);
        EXPECT_LT(grayAt(result, 60, 55), 60) << "the mark moved with the crop";
        EXPECT_EQ(nytest::maxPixelDifference(sheet, before), 0);
    }
}

TEST(AutoCrop, RefusalsAndNothingButBacking)
{
    const Image page = scanSimPage(SimPage{Mode::Gray, 100, 1, false, 0, false});
    const NyImageInfo info = infoOf(page.get());
    const NyImgProcAutoCropParam good = defaults();
    // Preset to a dummy non-null value, so the first refusal must clear it to nullptr.
    NyImage result = reinterpret_cast<NyImage>(&result);
    // A width one more than the picture's, and then a type that differs from it, are both refused:
    // these arguments must describe the given image.
    EXPECT_EQ(NyImgProc_ImageAutoCrop(page.get(), 1, 0, 0, &good, info.width + 1, info.height,
                                      info.type, 1, &result),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(NyImgProc_ImageAutoCrop(page.get(), 1, 0, 0, &good, info.width, info.height,
                                      NYBASE_IMGTYPE_RGB, 1, &result),
              NYBASE_ERR_INVALIDARG);
    // Five copies of the defaults, each with one field broken, NaN included.
    NyImgProcAutoCropParam bad[] = {defaults(), defaults(), defaults(), defaults(), defaults()};
    bad[0].threshold = 300;
    bad[1].noise = 1;
    bad[2].indent = 21;
    bad[3].convex = 2;
    bad[4].threshold = std::nan("");
    for (const NyImgProcAutoCropParam& param : bad) {
        EXPECT_EQ(NyImgProc_ImageAutoCrop(page.get(), 1, 0, 0, &param, info.width, info.height,
                                          info.type, 1, &result),
                  NYBASE_ERR_INVALIDARG);
    }
    EXPECT_EQ(NyImgProc_ImageAutoCrop(nullptr, 1, 0, 0, &good, 1, 1, 2, 1, &result),
              NYBASE_ERR_INVALIDARG);

    NyImage dark = nullptr;
    NyBase_CreateImage(200, 200, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP, &dark);
    const Image heldDark(dark);
    fillRect(dark, 0, 0, 200, 200, 40);
    // A picture of nothing but backing has no sheet to find: crop alone and fill alone both fail
    // with NYIMGPROC_ERR_PROCESS and give no image.
    autoCrop(dark, true, false, false, good, NYIMGPROC_ERR_PROCESS);
    autoCrop(dark, false, false, true, good, NYIMGPROC_ERR_PROCESS);

    // A sheet that fills the picture: nothing to cut.
    NyImage light = nullptr;
    NyBase_CreateImage(200, 200, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP, &light);
    const Image heldLight(light);
    fillRect(light, 0, 0, 200, 200, 240);
    // All three steps on a sheet that covers the picture succeed and keep the full 200-pixel
    // width.
    const Image whole = autoCrop(light, true, true, true, good);
    ASSERT_TRUE(whole);
    EXPECT_EQ(infoOf(whole.get()).width, 200u);
}

} // namespace

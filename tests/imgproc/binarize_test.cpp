/*
 * Checks NyImgProc_ImageBinarization with method 4 and its range, window and k values. shadedText
 * draws strokes on a background that darkens from left to right, so the right side of the page is
 * darker than the strokes on the left. Gray and colour pages must come out pure black and white,
 * with few errors either way. Alpha is kept, bilevel pages are left as they are, pictures smaller
 * than the window still work, and other methods and out-of-range values are refused.
 */
#include "NyImgProc.h"
#include "sim_pages.h"

#include <gtest/gtest.h>

namespace {

using imgproc_test::fillRect;
using imgproc_test::grayAt;
using nytest::Image;
using nytest::makePicture;

// The method and values every accepting call uses. The refused rows further down bracket them:
// range 0 or 256, window 1, 50 or 257, k 0 or 101.
constexpr NyUInt kMethod = 4, kRange = 120, kWindow = 51, kK = 41;

// Strokes at 40% of a background that falls from 235 on the left to 90 on
// the right: no single threshold separates them.
Image shadedText(NyUInt type)
{
    const NyUInt width = 600, height = 120;
    NyImage image = nullptr;
    NyBase_CreateImage(width, height, type, NYBASE_IMGORIGIN_TOP, &image);
    Image held(image);
    for (NyUInt x = 0; x < width; ++x) {
        // From 235 at x = 0 down to 235 − 599·145/600 = 235 − 144 = 91 at x = 599, using integer
        // division.
        const auto background = static_cast<uint8_t>(235 - x * 145 / width);
        fillRect(image, static_cast<int>(x), 0, static_cast<int>(x) + 1, static_cast<int>(height),
                 background);
        // Four-pixel strokes every 20 columns over rows 30..89, at two fifths of the background:
        // 94 at the left, 36 at the right. The left strokes are brighter than the right
        // background, so no single threshold works.
        if (x % 20 < 4) {
            fillRect(image, static_cast<int>(x), 30, static_cast<int>(x) + 1, 90,
                     static_cast<uint8_t>(background * 2 / 5));
        }
    }
    return held;
}

TEST(Binarization, SeparatesStrokesFromAShadedBackgroundInPlace)
{
    for (const NyUInt type : {NYBASE_IMGTYPE_GRAY, NYBASE_IMGTYPE_RGB, NYBASE_IMGTYPE_BGRA}) {
        SCOPED_TRACE(type);
        const Image page = shadedText(type);
        ASSERT_EQ(NyImgProc_ImageBinarization(page.get(), page.get(), kMethod, kRange, kWindow, kK),
                  0u);
        int strokeMisses = 0, paperMisses = 0, strokes = 0, paper = 0;
        // Rows 40..79 lie inside the strokes' rows 30..89, so the strokes' ends stay out of the
        // count.
        for (NyUInt y = 40; y < 80; ++y) {
            for (NyUInt x = 0; x < 600; ++x) {
                NyImagePixel pixel{};
                NyBase_GetImagePixel(page.get(), x, y, &pixel);
                // Each sample must be pure black or white, with the same value in all three
                // channels.
                ASSERT_TRUE((pixel.r == 0 || pixel.r == 255) && pixel.g == pixel.r &&
                            pixel.b == pixel.r)
                    << x << "," << y;
                const bool stroke = x % 20 < 4;
                (stroke ? strokes : paper) += 1;
                if (stroke && pixel.r != 0) {
                    ++strokeMisses;
                } else if (!stroke && x % 20 != 4 && x % 20 != 19 && pixel.r != 255) {
                    ++paperMisses;
                }
            }
        }
        EXPECT_LT(strokeMisses, strokes / 50);
        EXPECT_LT(paperMisses, paper / 50);
    }
}

TEST(Binarization, KeepsAlphaAndLeavesBilevelPages)
{
    const Image rgba = makePicture(NYBASE_IMGTYPE_RGBA, 80, 60);
    // Made the same way, so its alpha stands for the picture's alpha before the call.
    const Image before = makePicture(NYBASE_IMGTYPE_RGBA, 80, 60);
    ASSERT_EQ(NyImgProc_ImageBinarization(rgba.get(), rgba.get(), kMethod, kRange, kWindow, kK),
              0u);
    for (NyUInt y = 0; y < 60; y += 7) {
        for (NyUInt x = 0; x < 80; x += 5) {
            NyImagePixel now{}, then{};
            NyBase_GetImagePixel(rgba.get(), x, y, &now);
            NyBase_GetImagePixel(before.get(), x, y, &then);
            ASSERT_EQ(now.alpha, then.alpha);
        }
    }
    const Image bilevel = makePicture(NYBASE_IMGTYPE_BINARY, 50, 50);
    const Image original = makePicture(NYBASE_IMGTYPE_BINARY, 50, 50);
    ASSERT_EQ(
        NyImgProc_ImageBinarization(bilevel.get(), bilevel.get(), kMethod, kRange, kWindow, kK),
        0u);
    EXPECT_EQ(nytest::maxPixelDifference(bilevel.get(), original.get()), 0);
}

// A 220 picture with one 20 pixel in its corner, smaller than the 51-pixel window on every side.
// The dark corner must turn black and the opposite corner white.
TEST(Binarization, PicturesSmallerThanTheWindowStillGetAThreshold)
{
    for (const NyUInt side : {1u, 4u, 9u, 30u}) {
        // One pixel has no neighbours to compare with: only the call is checked.
        SCOPED_TRACE(side);
        NyImage image = nullptr;
        NyBase_CreateImage(side, side, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP, &image);
        const Image held(image);
        fillRect(image, 0, 0, static_cast<int>(side), static_cast<int>(side), 220);
        fillRect(image, 0, 0, 1, 1, 20);
        ASSERT_EQ(NyImgProc_ImageBinarization(image, image, kMethod, kRange, kWindow, kK), 0u);
        if (side > 1) {
            EXPECT_EQ(grayAt(image, 0, 0), 0);
            EXPECT_EQ(grayAt(image, side - 1, side - 1), 255);
        }
    }
}

TEST(Binarization, RefusesOtherMethodsAndValues)
{
    const Image page = makePicture(NYBASE_IMGTYPE_GRAY, 40, 40);
    const Image other = makePicture(NYBASE_IMGTYPE_GRAY, 40, 41);
    // Another method gives NYIMGPROC_ERR_PROCESS, not the invalid-argument result the bad values
    // get.
    EXPECT_EQ(NyImgProc_ImageBinarization(page.get(), page.get(), 1, kRange, kWindow, kK),
              NYIMGPROC_ERR_PROCESS);
    struct Row
    {
        NyUInt range, window, k;
    } bad[] = {{0, 51, 41},    {256, 51, 41}, {120, 50, 41}, {120, 1, 41},
               {120, 257, 41}, {120, 51, 0},  {120, 51, 101}};
    for (const Row& row : bad) {
        EXPECT_EQ(NyImgProc_ImageBinarization(page.get(), page.get(), kMethod, row.range,
                                              row.window, row.k),
                  NYBASE_ERR_INVALIDARG)
            << row.range << " " << row.window << " " << row.k;
    }
    // Target one row taller than the source.
    EXPECT_EQ(NyImgProc_ImageBinarization(page.get(), other.get(), kMethod, kRange, kWindow, kK),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgProc_ImageBinarization(nullptr, nullptr, kMethod, kRange, kWindow, kK),
              NYBASE_ERR_INVALIDARG);
}

} // namespace

/*
 * Checks NyImgProc_ImageAdjustColors and the tone table it applies, built by makeToneTable from
 * brightness, contrast and gamma. Neutral values (0, 0, 1.0) must leave pictures of every type and
 * both row orders unchanged, in place and into a fresh target. Table rows pin single outputs and a
 * sweep proves every table is non-decreasing. Sampled pixels must equal the table applied to each
 * colour channel, with alpha and bilevel pixels kept. Out-of-range values and mismatched images
 * are refused with the target left as it was. pictureBytes compares stored rows without padding,
 * and blankLike makes empty targets.
 */
#include "NyImgProc.h"
#include "test_images.h"
#include "tone_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using nytest::Image;
using nytest::infoOf;
using nytest::makePicture;
using nytest::maxPixelDifference;

// The six image types that every per-type test walks through.
constexpr NyUInt kTypes[] = {NYBASE_IMGTYPE_BINARY, NYBASE_IMGTYPE_GRAY, NYBASE_IMGTYPE_BGR,
                             NYBASE_IMGTYPE_RGB,    NYBASE_IMGTYPE_BGRA, NYBASE_IMGTYPE_RGBA};

// Creates an empty image with the source's width, height and type but the chosen row order. A
// failed creation is reported through EXPECT and gives an Image holding nullptr.
Image blankLike(NyImage image, NyUInt origin)
{
    const NyImageInfo info = infoOf(image);
    NyImage created = nullptr;
    EXPECT_EQ(NyBase_CreateImage(info.width, info.height, info.type, origin, &created), 0u);
    return Image(created);
}

// Every stored byte of the image, padding excluded.
std::vector<uint8_t> pictureBytes(NyImage image)
{
    const NyImageInfo info = infoOf(image);
    NyByte* data = nullptr;
    NyBase_GetImageData(image, &data);
    // Bytes a row really uses. Bilevel packs eight pixels a byte, rounded up (width 67 gives 9
    // bytes). Gray uses one byte. Types whose constant is at most NYBASE_IMGTYPE_RGB use three,
    // and the rest four.
    const size_t bytes = info.type == NYBASE_IMGTYPE_BINARY ? (info.width + 7) / 8
                         : info.type == NYBASE_IMGTYPE_GRAY ? info.width
                         : info.type <= NYBASE_IMGTYPE_RGB  ? info.width * 3
                                                            : info.width * 4;
    std::vector<uint8_t> all;
    for (NyUInt y = 0; y < info.height; ++y) {
        // Copying only the used bytes from each row's start at y times widthStep drops the
        // padding, so images with different strides compare equal when their pixels match. Rows
        // stay in stored order.
        all.insert(all.end(), data + y * info.widthStep, data + y * info.widthStep + bytes);
    }
    return all;
}

TEST(AdjustColors, NeutralValuesLeaveEveryPixelOnEveryType)
{
    for (const NyUInt type : kTypes) {
        for (const NyUInt origin : {NYBASE_IMGORIGIN_TOP, NYBASE_IMGORIGIN_BOTTOM}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " origin " << origin);
            const Image source = makePicture(type, 67, 41, origin);
            const std::vector<uint8_t> before = pictureBytes(source.get());

            // Made with the same arguments as source, so its bytes start out equal to before.
            // Passing the same handle as source and target exercises the in-place path.
            const Image inPlace = makePicture(type, 67, 41, origin);
            ASSERT_EQ(NyImgProc_ImageAdjustColors(inPlace.get(), inPlace.get(), 0, 0, 1.0f), 0u);
            EXPECT_EQ(pictureBytes(inPlace.get()), before);

            // Into an image of the other row order: the picture stays the same.
            const Image other =
                blankLike(source.get(), origin == NYBASE_IMGORIGIN_TOP ? NYBASE_IMGORIGIN_BOTTOM
                                                                       : NYBASE_IMGORIGIN_TOP);
            ASSERT_EQ(NyImgProc_ImageAdjustColors(source.get(), other.get(), 0, 0, 1.0f), 0u);
            // The stored bytes of an image with the opposite row order hold the rows reversed, so
            // the pixel difference is compared instead of pictureBytes.
            EXPECT_EQ(maxPixelDifference(source.get(), other.get()), 0);
            EXPECT_EQ(pictureBytes(source.get()), before) << "the source is not touched";
        }
    }
}

// Brightness adds to the level and clamps: 100+50 is 150, and 100+200 clamps to 255. Contrast -127
// flattens every level to 128, while +127 cuts between 120 (to 0) and 135 (to 255). Gamma 2 maps
// 64 to 128, since 255·(64/255)^(1/2) is 127.75, and gamma 0.5 maps 128 to 128²/255 = 64.25, which
// gives 64.
TEST(AdjustColors, TableFollowsTheThreeValues)
{
    struct Row
    {
        int brightness, contrast;
        float gamma;
        int level, expected;
    } rows[] = {
        {50, 0, 1.0f, 100, 150}, {-50, 0, 1.0f, 100, 50},  {200, 0, 1.0f, 100, 255},
        {-255, 0, 1.0f, 255, 0}, {0, -127, 1.0f, 0, 128},  {0, -127, 1.0f, 255, 128},
        {0, 127, 1.0f, 120, 0},  {0, 127, 1.0f, 135, 255}, {0, 0, 2.0f, 64, 128},
        {0, 0, 0.5f, 128, 64},   {0, 0, 5.0f, 0, 0},       {0, 0, 0.01f, 128, 0},
        {0, 64, 1.0f, 100, 73},  {0, 64, 1.0f, 200, 255},  {0, -64, 1.0f, 0, 64},
    };
    for (const Row& row : rows) {
        const nyimgproc::ToneTable table =
            nyimgproc::makeToneTable(row.brightness, row.contrast, row.gamma);
        EXPECT_EQ(table[static_cast<size_t>(row.level)], row.expected)
            << row.brightness << " " << row.contrast << " " << row.gamma << " at " << row.level;
    }
}

// Brightness -255 to 255 in steps of 85 (seven values), three contrasts and five gammas make 105
// tables, and each must be non-decreasing. ASSERT stops at the first pair that turns around.
TEST(AdjustColors, TablesNeverTurnLevelsAround)
{
    for (int brightness = -255; brightness <= 255; brightness += 85) {
        for (int contrast = -127; contrast <= 127; contrast += 127) {
            for (const float gamma : {0.01f, 0.4f, 1.0f, 2.2f, 5.0f}) {
                const nyimgproc::ToneTable table =
                    nyimgproc::makeToneTable(brightness, contrast, gamma);
                for (size_t level = 1; level < 256; ++level) {
                    ASSERT_LE(table[level - 1], table[level])
                        << brightness << " " << contrast << " " << gamma << " at " << level;
                }
            }
        }
    }
}

// Every third row and every second column is compared against the table for (40, 20, 1.5), applied
// separately to r, g and b. Alpha must be copied unchanged.
TEST(AdjustColors, ColourChannelsChangeAlphaAndBilevelStay)
{
    for (const NyUInt type : kTypes) {
        SCOPED_TRACE(type);
        const Image source = makePicture(type, 30, 20);
        const Image adjusted = blankLike(source.get(), NYBASE_IMGORIGIN_TOP);
        ASSERT_EQ(NyImgProc_ImageAdjustColors(source.get(), adjusted.get(), 40, 20, 1.5f), 0u);
        const nyimgproc::ToneTable table = nyimgproc::makeToneTable(40, 20, 1.5f);
        for (NyUInt y = 0; y < 20; y += 3) {
            for (NyUInt x = 0; x < 30; x += 2) {
                NyImagePixel before{};
                NyImagePixel after{};
                NyBase_GetImagePixel(source.get(), x, y, &before);
                NyBase_GetImagePixel(adjusted.get(), x, y, &after);
                // A bilevel pixel is left as it was, so only r is compared and the table is not
                // used.
                if (type == NYBASE_IMGTYPE_BINARY) {
                    ASSERT_EQ(after.r, before.r);
                    continue;
                }
                ASSERT_EQ(after.r, table[before.r]) << x << "," << y;
                ASSERT_EQ(after.g, table[before.g]) << x << "," << y;
                ASSERT_EQ(after.b, table[before.b]) << x << "," << y;
                ASSERT_EQ(after.alpha, before.alpha) << x << "," << y;
            }
        }
    }
}

TEST(AdjustColors, RefusesBadValuesAndMismatchedImagesWithoutWriting)
{
    const Image source = makePicture(NYBASE_IMGTYPE_RGB, 16, 16);
    const Image target = makePicture(NYBASE_IMGTYPE_RGB, 16, 16, NYBASE_IMGORIGIN_TOP, 150);
    // Snapshot taken before every refused call below, and compared at the end, so none of them
    // wrote into the target.
    const std::vector<uint8_t> targetBefore = pictureBytes(target.get());
    // Each row is one step past an accepted end: brightness ±256, contrast ±128, gamma 0, 5.01 or
    // negative. NaN must also be refused, since a comparison with it is always false.
    struct Row
    {
        int brightness, contrast;
        float gamma;
    } bad[] = {{256, 0, 1.0f}, {-256, 0, 1.0f}, {0, 128, 1.0f}, {0, -128, 1.0f},
               {0, 0, 0.0f},   {0, 0, 5.01f},   {0, 0, -1.0f},  {0, 0, std::nanf("")}};
    for (const Row& row : bad) {
        EXPECT_EQ(NyImgProc_ImageAdjustColors(source.get(), target.get(), row.brightness,
                                              row.contrast, row.gamma),
                  NYBASE_ERR_INVALIDARG)
            << row.brightness << " " << row.contrast << " " << row.gamma;
    }
    // One row fewer, or a different type, is refused even though the values are valid.
    const Image smaller = makePicture(NYBASE_IMGTYPE_RGB, 16, 15);
    const Image gray = makePicture(NYBASE_IMGTYPE_GRAY, 16, 16);
    EXPECT_EQ(NyImgProc_ImageAdjustColors(source.get(), smaller.get(), 10, 0, 1.0f),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgProc_ImageAdjustColors(source.get(), gray.get(), 10, 0, 1.0f),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgProc_ImageAdjustColors(nullptr, target.get(), 0, 0, 1.0f),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgProc_ImageAdjustColors(source.get(), nullptr, 0, 0, 1.0f),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(pictureBytes(target.get()), targetBefore);
}

} // namespace

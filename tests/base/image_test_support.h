// Fixtures and reference readings shared by the image tests.
#ifndef NYBASE_IMAGE_TEST_SUPPORT_H
#define NYBASE_IMAGE_TEST_SUPPORT_H

#include "NyBase.h"
#include "image_ptr.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// Compares all four channels, including alpha, so EXPECT_EQ can compare pixels and vectors of
// pixels directly.
inline bool operator==(const NyImagePixel& a, const NyImagePixel& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.alpha == b.alpha;
}

// Google Test uses this to print pixels in failure messages. The casts to int print the bytes as
// numbers rather than characters.
inline void PrintTo(const NyImagePixel& p, std::ostream* os)
{
    *os << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.alpha) << ")";
}

namespace imagetest {

using ImagePtr = nybase::ImagePtr;

inline constexpr std::array<NyUInt, 6> allTypes = {NYBASE_IMGTYPE_BINARY, NYBASE_IMGTYPE_GRAY,
                                                   NYBASE_IMGTYPE_BGR,    NYBASE_IMGTYPE_RGB,
                                                   NYBASE_IMGTYPE_BGRA,   NYBASE_IMGTYPE_RGBA};
inline constexpr std::array<NyUInt, 2> bothOrigins = {NYBASE_IMGORIGIN_TOP,
                                                      NYBASE_IMGORIGIN_BOTTOM};

// A handle that no call may write over when it refuses its arguments.
inline NyImage const sentinel = reinterpret_cast<NyImage>(0x1234);

// Any code above 6 falls back to "?", as does code 0 through the first entry of the table.
inline const char* typeName(NyUInt type)
{
    static const char* const names[] = {"?", "BINARY", "GRAY", "BGR", "RGB", "BGRA", "RGBA"};
    return type <= 6 ? names[type] : "?";
}

// This uses EXPECT rather than ASSERT because a function that returns a value cannot use ASSERT.
// On failure it returns an ImagePtr holding null, so callers follow it with ASSERT_TRUE.
inline ImagePtr createImage(NyUInt width, NyUInt height, NyUInt type, NyUInt origin)
{
    NyImage image = nullptr;
    EXPECT_EQ(NyBase_CreateImage(width, height, type, origin, &image), NYBASE_ERR_OK);
    return ImagePtr(image);
}

// Returns zeroed info if the call fails.
inline NyImageInfo infoOf(NyImage image)
{
    NyImageInfo info{};
    EXPECT_EQ(NyBase_GetImageInfo(image, &info), NYBASE_ERR_OK);
    return info;
}

inline NyImageRoi roiOf(NyImage image)
{
    NyImageRoi roi{};
    EXPECT_EQ(NyBase_GetImageROI(image, &roi), NYBASE_ERR_OK);
    return roi;
}

inline void setRoi(NyImage image, NyUInt left, NyUInt top, NyUInt right, NyUInt bottom)
{
    const NyImageRoi roi{left, top, right, bottom};
    // A failed ASSERT here only returns from this helper; the calling test goes on running.
    ASSERT_EQ(NyBase_SetImageROI(image, &roi), NYBASE_ERR_OK);
}

// The whole pixel memory, padding included.
inline std::vector<NyByte> rawBytes(NyImage image)
{
    const NyImageInfo info = infoOf(image);
    NyByte* data = nullptr;
    EXPECT_EQ(NyBase_GetImageData(image, &data), NYBASE_ERR_OK);
    // widthStep is widened to size_t before the multiplication, so large pictures do not overflow
    // 32-bit arithmetic.
    return std::vector<NyByte>(data, data + size_t(info.widthStep) * info.height);
}

// Fills the whole pixel memory, padding included, with reproducible noise.
inline void fillNoise(NyImage image, uint32_t seed)
{
    const NyImageInfo info = infoOf(image);
    NyByte* data = nullptr;
    ASSERT_EQ(NyBase_GetImageData(image, &data), NYBASE_ERR_OK);
    // The same seed always gives the same bytes. Each draw is truncated to its low byte.
    std::mt19937 random(seed);
    for (size_t i = 0; i < size_t(info.widthStep) * info.height; ++i) {
        data[i] = static_cast<NyByte>(random());
    }
}

inline NyImagePixel pixelAt(NyImage image, NyUInt x, NyUInt y)
{
    NyImagePixel pixel{};
    EXPECT_EQ(NyBase_GetImagePixel(image, x, y, &pixel), NYBASE_ERR_OK);
    return pixel;
}

// Pixels of the whole picture, row by row from the top.
struct Picture
{
    NyUInt width = 0;
    NyUInt height = 0;
    std::vector<NyImagePixel> pixels;

    // The pixels are stored row-major. With width 11, for example, (4, 2) is element 2 x 11 + 4 =
    // 26.
    const NyImagePixel& at(NyUInt x, NyUInt y) const { return pixels[size_t(y) * width + x]; }
};

inline Picture readPicture(NyImage image)
{
    const NyImageInfo info = infoOf(image);
    Picture picture{info.width, info.height, {}};
    for (NyUInt y = 0; y < info.height; ++y) {
        for (NyUInt x = 0; x < info.width; ++x) {
            picture.pixels.push_back(pixelAt(image, x, y));
        }
    }
    return picture;
}

inline NyByte referenceGray(const NyImagePixel& p)
{
    // The weights add up to 256, so white stays white: 255 x 256 / 256 = 255. Integer division
    // truncates every other result downwards.
    return static_cast<NyByte>((p.r * 76 + p.g * 150 + p.b * 30) / 256);
}

inline bool hasAlpha(NyUInt type)
{
    return type == NYBASE_IMGTYPE_BGRA || type == NYBASE_IMGTYPE_RGBA;
}

inline NyUInt bitsOf(NyUInt type)
{
    // The table is indexed directly by type code.
    static const NyUInt bits[] = {0, 1, 8, 24, 24, 32, 32};
    return bits[type];
}

// Every bit of the pixel memory that belongs to no pixel of the region,
// padding included, still holds what `before` held.
inline void expectOutsideRegionUnchanged(NyImage image, const std::vector<NyByte>& before)
{
    const NyImageInfo info = infoOf(image);
    const NyImageRoi roi = roiOf(image);
    const std::vector<NyByte> after = rawBytes(image);
    const NyUInt bits = bitsOf(info.type);
    size_t changed = 0;
    for (NyUInt memoryRow = 0; memoryRow < info.height; ++memoryRow) {
        // Memory rows are mapped to picture rows through the origin, just as in pixel addressing.
        const NyUInt y =
            info.origin == NYBASE_IMGORIGIN_TOP ? memoryRow : info.height - 1 - memoryRow;
        const bool rowInRegion = y >= roi.top && y < roi.bottom;
        // The loop walks every bit of the memory row, padding included. bit / bits gives the pixel
        // column: for BGR, bit 50 belongs to x = 2. Padding bits give x at least the width, so
        // they count as outside the region.
        for (size_t bit = 0; bit < size_t(info.widthStep) * 8; ++bit) {
            const size_t x = bit / bits;
            if (rowInRegion && x >= roi.left && x < roi.right) {
                continue;
            }
            const size_t byte = size_t(memoryRow) * info.widthStep + bit / 8;
            const int mask = 0x80 >> (bit % 8);
            if ((before[byte] & mask) != (after[byte] & mask)) {
                ++changed;
            }
        }
    }
    // The count covers changed bits, not bytes.
    EXPECT_EQ(changed, 0u) << "bits changed outside the region of interest";
}

} // namespace imagetest

#endif // NYBASE_IMAGE_TEST_SUPPORT_H

// The image object: strides, refusals, pixel addressing, region and resolution.
#include "image_impl.h"
#include "image_test_support.h"

#include <array>
#include <utility>
#include <vector>

using namespace imagetest;

namespace {

// Each row gives the widthStep that comes from rounding width times bits per pixel up to whole
// 32-bit words. For example, 33 binary pixels need 33 bits, which is two words or 8 bytes. 5 BGR
// pixels need 15 bytes, rounded up to 16. 7 RGBA pixels need exactly 28.
TEST(ImageObject, CreatedImagePadsRowsToFourBytes)
{
    struct Row
    {
        NyUInt width;
        NyUInt type;
        NyUInt widthStep;
    };
    const Row rows[] = {
        {1, NYBASE_IMGTYPE_BINARY, 4},  {32, NYBASE_IMGTYPE_BINARY, 4},
        {33, NYBASE_IMGTYPE_BINARY, 8}, {1, NYBASE_IMGTYPE_GRAY, 4},
        {4, NYBASE_IMGTYPE_GRAY, 4},    {5, NYBASE_IMGTYPE_GRAY, 8},
        {1, NYBASE_IMGTYPE_BGR, 4},     {5, NYBASE_IMGTYPE_BGR, 16},
        {4, NYBASE_IMGTYPE_RGB, 12},    {1, NYBASE_IMGTYPE_BGRA, 4},
        {7, NYBASE_IMGTYPE_RGBA, 28},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " pixels of " + typeName(row.type));
        // Both origins must give the same stride, a region covering the whole picture, and the 96
        // x 96 resolution a new image starts with.
        for (const NyUInt origin : {NYBASE_IMGORIGIN_TOP, NYBASE_IMGORIGIN_BOTTOM}) {
            ImagePtr image = createImage(row.width, 3, row.type, origin);
            ASSERT_TRUE(image);
            const NyImageInfo info = infoOf(image.get());
            EXPECT_EQ(info.width, row.width);
            EXPECT_EQ(info.height, 3u);
            EXPECT_EQ(info.type, row.type);
            EXPECT_EQ(info.widthStep, row.widthStep);
            EXPECT_EQ(info.origin, origin);
            const NyImageRoi roi = roiOf(image.get());
            EXPECT_EQ(roi.left, 0u);
            EXPECT_EQ(roi.top, 0u);
            EXPECT_EQ(roi.right, row.width);
            EXPECT_EQ(roi.bottom, 3u);
            NyUInt xDpi = 0;
            NyUInt yDpi = 0;
            EXPECT_EQ(NyBase_GetImageDpi(image.get(), &xDpi, &yDpi), NYBASE_ERR_OK);
            EXPECT_EQ(xDpi, 96u);
            EXPECT_EQ(yDpi, 96u);
        }
    }
}

TEST(ImageObject, CreateRefusesBadArgumentsAndLeavesOutParameter)
{
    struct Row
    {
        const char* what;
        NyUInt width;
        NyUInt height;
        NyUInt type;
        NyUInt origin;
    };
    // The last three rows ask for strides of 4 x 0xFFFFFFFF, 3 x 2^31 and 4 x 2^30 bytes. Each is
    // at least 2^32, so none fits the 32-bit widthStep.
    const Row rows[] = {
        {"width 0", 0, 5, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP},
        {"height 0", 5, 0, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP},
        {"origin 0", 5, 5, NYBASE_IMGTYPE_GRAY, 0},
        {"origin 3", 5, 5, NYBASE_IMGTYPE_GRAY, 3},
        {"type 0", 5, 5, 0, NYBASE_IMGORIGIN_TOP},
        {"type 7", 5, 5, 7, NYBASE_IMGORIGIN_TOP},
        // Strides beyond the 32-bit field must not wrap into a small allocation.
        {"stride of 2^34 bytes", 0xFFFFFFFFu, 1, NYBASE_IMGTYPE_RGBA, NYBASE_IMGORIGIN_TOP},
        {"stride of 6 GiB", 0x80000000u, 1, NYBASE_IMGTYPE_BGR, NYBASE_IMGORIGIN_TOP},
        {"stride of 2^32 bytes", 0x40000000u, 1, NYBASE_IMGTYPE_BGRA, NYBASE_IMGORIGIN_BOTTOM},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Starting from the sentinel shows that a refused call leaves the out parameter alone,
        // without even writing null to it.
        NyImage image = sentinel;
        EXPECT_EQ(NyBase_CreateImage(row.width, row.height, row.type, row.origin, &image),
                  NYBASE_ERR_INVALIDARG);
        EXPECT_EQ(image, sentinel);
    }
    // A null out parameter is refused even when every other argument is valid.
    EXPECT_EQ(NyBase_CreateImage(5, 5, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP, nullptr),
              NYBASE_ERR_INVALIDARG);
}

TEST(ImageObject, LargestStrideThatFitsIsAccepted)
{
    // 2^30 - 1 RGBA pixels need 2^32 - 4 bytes per row: still representable.
    NyImageInfo info{0x3FFFFFFFu, 1, NYBASE_IMGTYPE_RGBA, 0xFFFFFFFCu, NYBASE_IMGORIGIN_TOP};
    NyByte byte = 0;
    NyImage image = nullptr;
    // The stride is read back exactly as given, so wrapping stores the caller's widthStep rather
    // than a rounded one.
    ASSERT_EQ(NyBase_CreateImageWithData(&byte, &info, &image), NYBASE_ERR_OK);
    EXPECT_EQ(infoOf(image).widthStep, 0xFFFFFFFCu);
    NyBase_DestroyImage(image);
}

#if !defined(__SANITIZE_ADDRESS__)
// Width and height of 2^30 gray pixels ask for 2^60 bytes. The allocation must fail with
// OUTOFMEMORY and leave the handle untouched. The test is compiled out under AddressSanitizer,
// whose allocator by default reports a request this large as an error instead of returning null.
TEST(ImageObject, AllocationFailureGivesOutOfMemory)
{
    NyImage image = sentinel;
    EXPECT_EQ(NyBase_CreateImage(0x40000000u, 0x40000000u, NYBASE_IMGTYPE_GRAY,
                                 NYBASE_IMGORIGIN_TOP, &image),
              NYBASE_ERR_OUTOFMEMORY);
    EXPECT_EQ(image, sentinel);
}
#endif

TEST(ImageObject, WrapChecksTheCallersStride)
{
    struct Row
    {
        NyUInt width;
        NyUInt type;
        NyUInt widthStep;
        NyResult expected;
    };
    // Wrapping accepts any stride at least as long as the packed row, with no rounding to four
    // bytes. For example, 5 BGR pixels need 15 bytes and 33 binary pixels need ceil(33 / 8) = 5
    // bytes, and one byte less is refused.
    const Row rows[] = {
        {5, NYBASE_IMGTYPE_BGR, 15, NYBASE_ERR_OK},
        {5, NYBASE_IMGTYPE_BGR, 14, NYBASE_ERR_INVALIDARG},
        {33, NYBASE_IMGTYPE_BINARY, 5, NYBASE_ERR_OK},
        {33, NYBASE_IMGTYPE_BINARY, 4, NYBASE_ERR_INVALIDARG},
        {3, NYBASE_IMGTYPE_GRAY, 3, NYBASE_ERR_OK},
        {3, NYBASE_IMGTYPE_GRAY, 2, NYBASE_ERR_INVALIDARG},
        {3, NYBASE_IMGTYPE_RGBA, 12, NYBASE_ERR_OK},
        {3, NYBASE_IMGTYPE_RGBA, 11, NYBASE_ERR_INVALIDARG},
        // Width times 32 bits overflows 32-bit arithmetic; no stride is enough.
        {0xFFFFFFFFu, NYBASE_IMGTYPE_RGBA, 0xFFFFFFFFu, NYBASE_ERR_INVALIDARG},
    };
    // 128 bytes cover both rows of every accepted case here (at most 2 x 15). The final comparison
    // with the pattern shows that creating and destroying a wrapped image leaves the caller's
    // bytes untouched.
    const std::vector<NyByte> pattern(128, 0x5A);
    std::vector<NyByte> memory = pattern;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " pixels of " + typeName(row.type) + ", stride " +
                     std::to_string(row.widthStep));
        const NyImageInfo info{row.width, 2, row.type, row.widthStep, NYBASE_IMGORIGIN_BOTTOM};
        NyImage image = sentinel;
        ASSERT_EQ(NyBase_CreateImageWithData(memory.data(), &info, &image), row.expected);
        if (row.expected != NYBASE_ERR_OK) {
            EXPECT_EQ(image, sentinel);
            continue;
        }
        const NyImageInfo got = infoOf(image);
        EXPECT_EQ(got.widthStep, row.widthStep);
        EXPECT_EQ(got.origin, NYBASE_IMGORIGIN_BOTTOM);
        NyByte* data = nullptr;
        EXPECT_EQ(NyBase_GetImageData(image, &data), NYBASE_ERR_OK);
        // The wrapped image points at the caller's memory, not at a copy of it.
        EXPECT_EQ(data, memory.data());
        EXPECT_EQ(NyBase_DestroyImage(image), NYBASE_ERR_OK);
    }
    EXPECT_EQ(memory, pattern);
}

TEST(ImageObject, WrapRefusesBadInfo)
{
    NyByte byte = 0;
    const NyImageInfo good{1, 1, NYBASE_IMGTYPE_GRAY, 1, NYBASE_IMGORIGIN_TOP};
    struct Row
    {
        const char* what;
        NyImageInfo info;
    };
    const Row rows[] = {
        {"width 0", {0, 1, NYBASE_IMGTYPE_GRAY, 1, NYBASE_IMGORIGIN_TOP}},
        {"height 0", {1, 0, NYBASE_IMGTYPE_GRAY, 1, NYBASE_IMGORIGIN_TOP}},
        {"origin 3", {1, 1, NYBASE_IMGTYPE_GRAY, 1, 3}},
        {"type 0", {1, 1, 0, 1, NYBASE_IMGORIGIN_TOP}},
        {"type 7", {1, 1, 7, 1, NYBASE_IMGORIGIN_TOP}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        NyImage image = sentinel;
        EXPECT_EQ(NyBase_CreateImageWithData(&byte, &row.info, &image), NYBASE_ERR_INVALIDARG);
        EXPECT_EQ(image, sentinel);
    }
    // The three null checks share one handle, which must still hold the sentinel after all of
    // them.
    NyImage image = sentinel;
    EXPECT_EQ(NyBase_CreateImageWithData(nullptr, &good, &image), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CreateImageWithData(&byte, nullptr, &image), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CreateImageWithData(&byte, &good, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(image, sentinel);
}

// Writes the bytes of pixel (x, y) where the documented layout puts them and
// returns what NyBase_GetImagePixel must then read there.
NyImagePixel writeRawPixel(NyByte* data, const NyImageInfo& info, NyUInt x, NyUInt y)
{
    // With a bottom origin, picture row y lives in memory row height - 1 - y. In a 3-row picture,
    // row 0 is therefore memory row 2.
    const NyUInt memoryRow = info.origin == NYBASE_IMGORIGIN_TOP ? y : info.height - 1 - y;
    NyByte* row = data + size_t(memoryRow) * info.widthStep;
    // Channel values mix x, y and the channel so that neighbouring pixels and channels differ. For
    // x = 1, y = 2, channel 1 gets 29 + 142 + 53 = 224.
    const auto v = [&](int channel) { return static_cast<NyByte>(x * 29 + y * 71 + channel * 53); };
    // This is the byte offset of the pixel inside its row; for BGR at x = 2 it is 2 x 24 / 8 = 6.
    // Binary pixels address row directly instead.
    NyByte* p = row + size_t(x) * bitsOf(info.type) / 8;
    switch (info.type) {
    case NYBASE_IMGTYPE_BINARY: {
        // Binary pixels are bits, most significant first, so x = 9 is bit 0x40 of byte 1. Both
        // setting and clearing are written so the noise already in that bit cannot leak through. A
        // set bit reads as 255 in every colour channel and a clear one as 0, with alpha 0.
        const bool set = (x * 3 + y) % 5 < 2;
        const int mask = 0x80 >> (x % 8);
        row[x / 8] = static_cast<NyByte>(set ? row[x / 8] | mask : row[x / 8] & ~mask);
        const NyByte level = set ? 255 : 0;
        return {level, level, level, 0};
    }
    case NYBASE_IMGTYPE_GRAY:
        p[0] = v(0);
        return {v(0), v(0), v(0), 0};
    case NYBASE_IMGTYPE_BGR:
        // BGR stores the channels reversed in memory but reads back as red, green, blue. Types
        // without alpha read alpha as 0.
        p[0] = v(2);
        p[1] = v(1);
        p[2] = v(0);
        return {v(0), v(1), v(2), 0};
    case NYBASE_IMGTYPE_RGB:
        p[0] = v(0);
        p[1] = v(1);
        p[2] = v(2);
        return {v(0), v(1), v(2), 0};
    case NYBASE_IMGTYPE_BGRA:
        p[0] = v(2);
        p[1] = v(1);
        p[2] = v(0);
        p[3] = v(3);
        return {v(0), v(1), v(2), v(3)};
    default:
        // RGBA reaches this case and is stored in the same order as it is read.
        p[0] = v(0);
        p[1] = v(1);
        p[2] = v(2);
        p[3] = v(3);
        return {v(0), v(1), v(2), v(3)};
    }
}

TEST(ImageObject, PixelAddressingFollowsTypeAndOrigin)
{
    for (const NyUInt type : allTypes) {
        for (const NyUInt origin : {NYBASE_IMGORIGIN_TOP, NYBASE_IMGORIGIN_BOTTOM}) {
            SCOPED_TRACE(std::string(typeName(type)) + ", origin " + std::to_string(origin));
            ImagePtr image = createImage(11, 3, type, origin);
            ASSERT_TRUE(image);
            // Noise fills the padding and the neighbouring bits, which the pixel reading must
            // ignore.
            fillNoise(image.get(), 7);
            // A region elsewhere must not move the reading.
            setRoi(image.get(), 4, 1, 9, 3);
            const NyImageInfo info = infoOf(image.get());
            NyByte* data = nullptr;
            ASSERT_EQ(NyBase_GetImageData(image.get(), &data), NYBASE_ERR_OK);
            // Expected pixels are collected row by row from the top, the same order readPicture
            // uses.
            std::vector<NyImagePixel> expected;
            for (NyUInt y = 0; y < info.height; ++y) {
                for (NyUInt x = 0; x < info.width; ++x) {
                    expected.push_back(writeRawPixel(data, info, x, y));
                }
            }
            EXPECT_EQ(readPicture(image.get()).pixels, expected);
        }
    }
}

TEST(ImageObject, BottomOriginReadsTheLastMemoryRowFirst)
{
    // Two rows of gray, memory row 0 = 10, memory row 1 = 20.
    std::array<NyByte, 8> memory = {10, 10, 10, 10, 20, 20, 20, 20};
    const NyImageInfo info{4, 2, NYBASE_IMGTYPE_GRAY, 4, NYBASE_IMGORIGIN_BOTTOM};
    NyImage image = nullptr;
    ASSERT_EQ(NyBase_CreateImageWithData(memory.data(), &info, &image), NYBASE_ERR_OK);
    // Picture row 0 is memory row 1 (value 20), and picture row 1 is memory row 0 (value 10).
    EXPECT_EQ(pixelAt(image, 0, 0).r, 20);
    EXPECT_EQ(pixelAt(image, 3, 1).r, 10);
    NyBase_DestroyImage(image);
}

TEST(ImageObject, PixelOutsideThePictureIsRefused)
{
    ImagePtr image = createImage(4, 3, NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_TOP);
    NyImagePixel pixel{1, 2, 3, 4};
    // x = 4 equals the width and y = 3 equals the height, so both already lie outside. The last
    // valid pixel, (3, 2), is accepted at the end.
    EXPECT_EQ(NyBase_GetImagePixel(image.get(), 4, 0, &pixel), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetImagePixel(image.get(), 0, 3, &pixel), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetImagePixel(image.get(), 0, 0, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetImagePixel(nullptr, 0, 0, &pixel), NYBASE_ERR_INVALIDARG);
    // None of the refused calls wrote to the output pixel.
    EXPECT_EQ(pixel, (NyImagePixel{1, 2, 3, 4}));
    EXPECT_EQ(NyBase_GetImagePixel(image.get(), 3, 2, &pixel), NYBASE_ERR_OK);
}

TEST(ImageObject, RegionMustLieInsideThePicture)
{
    ImagePtr image = createImage(10, 8, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP);
    // Right and bottom are exclusive, so right 10 and bottom 8 equal the picture size and are
    // accepted. An empty region, with left equal to right or top equal to bottom, is refused.
    setRoi(image.get(), 2, 3, 10, 8);
    struct Row
    {
        const char* what;
        NyImageRoi roi;
    };
    const Row refused[] = {
        {"left equal to right", {4, 0, 4, 5}},  {"top equal to bottom", {0, 4, 5, 4}},
        {"left beyond right", {6, 0, 5, 5}},    {"right beyond width", {0, 0, 11, 5}},
        {"bottom beyond height", {0, 0, 5, 9}},
    };
    for (const Row& row : refused) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(NyBase_SetImageROI(image.get(), &row.roi), NYBASE_ERR_INVALIDARG);
        // A refused region leaves the previous region, (2, 3, 10, 8), in place.
        const NyImageRoi kept = roiOf(image.get());
        EXPECT_EQ(kept.left, 2u);
        EXPECT_EQ(kept.top, 3u);
        EXPECT_EQ(kept.right, 10u);
        EXPECT_EQ(kept.bottom, 8u);
    }
    EXPECT_EQ(NyBase_SetImageROI(image.get(), nullptr), NYBASE_ERR_INVALIDARG);
    // Resetting the region restores the whole picture, 0..10 by 0..8.
    EXPECT_EQ(NyBase_ResetImageROI(image.get()), NYBASE_ERR_OK);
    const NyImageRoi whole = roiOf(image.get());
    EXPECT_EQ(whole.left, 0u);
    EXPECT_EQ(whole.top, 0u);
    EXPECT_EQ(whole.right, 10u);
    EXPECT_EQ(whole.bottom, 8u);
    // The region never changes what the info reports.
    setRoi(image.get(), 1, 1, 2, 2);
    EXPECT_EQ(infoOf(image.get()).width, 10u);
}

TEST(ImageObject, ResolutionIsStoredUnchecked)
{
    ImagePtr image = createImage(2, 2, NYBASE_IMGTYPE_BGR, NYBASE_IMGORIGIN_TOP);
    NyUInt xDpi = 1;
    NyUInt yDpi = 1;
    // Zero is accepted and stored as is; resolution has no range check.
    EXPECT_EQ(NyBase_SetImageDpi(image.get(), 0, 0), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_GetImageDpi(image.get(), &xDpi, &yDpi), NYBASE_ERR_OK);
    EXPECT_EQ(xDpi, 0u);
    EXPECT_EQ(yDpi, 0u);
    EXPECT_EQ(NyBase_SetImageDpi(image.get(), 300, 600), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_GetImageDpi(image.get(), &xDpi, &yDpi), NYBASE_ERR_OK);
    EXPECT_EQ(xDpi, 300u);
    EXPECT_EQ(yDpi, 600u);
    EXPECT_EQ(NyBase_GetImageDpi(image.get(), nullptr, &yDpi), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetImageDpi(image.get(), &xDpi, nullptr), NYBASE_ERR_INVALIDARG);
}

TEST(ImageObject, TypeBitsFollowTheLayout)
{
    const std::pair<NyUInt, NyUInt> rows[] = {
        {NYBASE_IMGTYPE_BINARY, 1}, {NYBASE_IMGTYPE_GRAY, 8},  {NYBASE_IMGTYPE_BGR, 24},
        {NYBASE_IMGTYPE_RGB, 24},   {NYBASE_IMGTYPE_BGRA, 32}, {NYBASE_IMGTYPE_RGBA, 32},
    };
    for (const auto& [type, bits] : rows) {
        SCOPED_TRACE(typeName(type));
        NyUInt answer = 0;
        EXPECT_EQ(NyBase_GetImageTypeBits(type, &answer), NYBASE_ERR_OK);
        EXPECT_EQ(answer, bits);
    }
    // Codes 0 and 7 lie just outside the valid types. They are refused without writing the answer.
    for (const NyUInt type : {0u, 7u}) {
        NyUInt answer = 99;
        EXPECT_EQ(NyBase_GetImageTypeBits(type, &answer), NYBASE_ERR_INVALIDARG) << type;
        EXPECT_EQ(answer, 99u) << "left as it was";
    }
    EXPECT_EQ(NyBase_GetImageTypeBits(NYBASE_IMGTYPE_GRAY, nullptr), NYBASE_ERR_INVALIDARG);
}

TEST(ImageObject, NullHandleIsRefusedEverywhere)
{
    NyByte* data = nullptr;
    NyImageInfo info{};
    NyImageRoi roi{0, 0, 1, 1};
    NyUInt dpi = 0;
    // Every call that takes a handle refuses null with INVALIDARG. The null out parameters that
    // follow are tested against a valid image.
    EXPECT_EQ(NyBase_DestroyImage(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetImageData(nullptr, &data), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetImageInfo(nullptr, &info), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetImageROI(nullptr, &roi), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_SetImageROI(nullptr, &roi), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_ResetImageROI(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetImageDpi(nullptr, &dpi, &dpi), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_SetImageDpi(nullptr, 1, 1), NYBASE_ERR_INVALIDARG);

    ImagePtr image = createImage(2, 2, NYBASE_IMGTYPE_BGR, NYBASE_IMGORIGIN_TOP);
    EXPECT_EQ(NyBase_GetImageData(image.get(), nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetImageInfo(image.get(), nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_GetImageROI(image.get(), nullptr), NYBASE_ERR_INVALIDARG);
}

TEST(ImageObjectDeathTest, BrokenInvariantsAbortNamingTheExpression)
{
    ImagePtr image = createImage(2, 2, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP);
    // Writing an impossible type through the implementation makes the pixel read fail an internal
    // check. That check aborts with a message containing the expression text, which names
    // NYBASE_IMGTYPE_RGBA.
    nybase::toImpl(image.get())->m_type = 9;
    NyImagePixel pixel{};
    EXPECT_DEATH(NyBase_GetImagePixel(image.get(), 0, 0, &pixel), "NYBASE_IMGTYPE_RGBA");
    // The statement inside EXPECT_DEATH ran in a child process, but the broken type was written in
    // this one. It is restored before ImagePtr destroys the image.
    nybase::toImpl(image.get())->m_type = NYBASE_IMGTYPE_GRAY;

    NyByte row = 0;
    // setBit accepts only 0 or 1 as the value. A value of 2 aborts with the failed condition
    // followed by the function name.
    EXPECT_DEATH(nybase::setBit(&row, 0, 2), "value <= 1u.*setBit");
}

} // namespace

// Copies between regions with type and origin conversion, clones, and copies
// of caller memory.
#include "image_test_support.h"

#include <array>
#include <vector>

using namespace imagetest;

namespace {

// What a destination pixel of type dstType reads after receiving src, given
// what it read before: the conversion table, one pixel at a time.
NyImagePixel converted(const NyImagePixel& src, NyUInt srcType, NyUInt dstType,
                       const NyImagePixel& before)
{
    // A binary destination thresholds the gray level at 128 to 255 or 0.
    if (dstType == NYBASE_IMGTYPE_BINARY) {
        const NyByte level = referenceGray(src) >= 128 ? 255 : 0;
        return {level, level, level, 0};
    }
    if (dstType == NYBASE_IMGTYPE_GRAY) {
        const NyByte level = referenceGray(src);
        return {level, level, level, 0};
    }
    // A destination without alpha reads alpha 0.
    if (!hasAlpha(dstType)) {
        return {src.r, src.g, src.b, 0};
    }
    // An alpha destination takes the source's alpha if the source has one, and otherwise keeps its
    // own old alpha: RGB into RGBA leaves before.alpha as it was.
    return {src.r, src.g, src.b, hasAlpha(srcType) ? src.alpha : before.alpha};
}

std::string caseName(NyUInt srcType, NyUInt srcOrigin, NyUInt dstType, NyUInt dstOrigin)
{
    // Gives text such as "type/origin -> type/origin" for the trace.
    return std::string(typeName(srcType)) + "/" + std::to_string(srcOrigin) + " -> " +
           typeName(dstType) + "/" + std::to_string(dstOrigin);
}

// Size and left edges of the copied region in source and destination.
struct CopyCase
{
    NyUInt width;
    NyUInt height;
    NyUInt srcLeft;
    NyUInt dstLeft;
};

// Copies a region at (srcLeft, 2) of a larger source into a region at
// (dstLeft, 1) of a destination that reaches its right edge, and checks every
// pixel against the conversion table and every bit outside the region against
// its old value.
void checkCopy(NyUInt srcType, NyUInt srcOrigin, NyUInt dstType, NyUInt dstOrigin, CopyCase size)
{
    const NyUInt w = size.width;
    const NyUInt h = size.height;
    const NyUInt sl = size.srcLeft;
    const NyUInt dl = size.dstLeft;
    // The source has four spare columns and four spare rows around its region. The destination is
    // exactly dl + w wide, so the region touches its right edge. For {13, 5, 3, 4}, the source is
    // 20 x 9 with region x 3..16, y 2..7, and the destination is 17 x 8 with region x 4..17, y
    // 1..6.
    ImagePtr src = createImage(sl + w + 4, h + 4, srcType, srcOrigin);
    ImagePtr dst = createImage(dl + w, h + 3, dstType, dstOrigin);
    ASSERT_TRUE(src && dst);
    // The seeds differ for each case, so source and destination never hold the same noise.
    fillNoise(src.get(), srcType * 10 + srcOrigin + w);
    fillNoise(dst.get(), dstType * 10 + dstOrigin + 100);
    setRoi(src.get(), sl, 2, sl + w, 2 + h);
    setRoi(dst.get(), dl, 1, dl + w, 1 + h);
    // The destination's resolution is set here so the test can check that the copy leaves it
    // alone.
    NyBase_SetImageDpi(dst.get(), 150, 250);
    // Snapshots taken before the copy, for the checks on the unchanged bytes and on the expected
    // pixels.
    const std::vector<NyByte> srcBytes = rawBytes(src.get());
    const std::vector<NyByte> dstBytes = rawBytes(dst.get());
    const Picture srcPicture = readPicture(src.get());
    const Picture before = readPicture(dst.get());

    ASSERT_EQ(NyBase_CopyImage(src.get(), dst.get()), NYBASE_ERR_OK);

    const Picture after = readPicture(dst.get());
    size_t wrong = 0;
    for (NyUInt y = 0; y < h; ++y) {
        for (NyUInt x = 0; x < w; ++x) {
            const NyImagePixel want =
                converted(srcPicture.at(sl + x, 2 + y), srcType, dstType, before.at(dl + x, 1 + y));
            // Counts every wrong pixel, but names only the first three to keep the output short.
            if (!(after.at(dl + x, 1 + y) == want) && ++wrong <= 3) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") of the region";
            }
        }
    }
    EXPECT_EQ(wrong, 0u);
    // Every byte outside the destination region, padding included, must keep its old value.
    expectOutsideRegionUnchanged(dst.get(), dstBytes);
    // The source is only read: its bytes and its region stay the same.
    EXPECT_EQ(rawBytes(src.get()), srcBytes);
    const NyImageRoi srcRoi = roiOf(src.get());
    const NyImageRoi dstRoi = roiOf(dst.get());
    EXPECT_EQ(srcRoi.left, sl);
    EXPECT_EQ(dstRoi.left, dl);
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    NyBase_GetImageDpi(dst.get(), &xDpi, &yDpi);
    EXPECT_EQ(xDpi, 150u);
    EXPECT_EQ(yDpi, 250u);
}

TEST(ImageCopy, EveryTypePairAndOriginFollowsTheConversionTable)
{
    // Widths across 1-bit bytes and the blocks of the vector code; 1-bit
    // regions at different and at equal bit positions within their bytes.
    const CopyCase sizes[] = {{13, 5, 3, 4}, {45, 3, 3, 4}, {45, 3, 5, 13}};
    // Every type pair, each of the four origin pairs, and all three sizes.
    for (const NyUInt srcType : allTypes) {
        for (const NyUInt dstType : allTypes) {
            for (const NyUInt srcOrigin : bothOrigins) {
                for (const NyUInt dstOrigin : bothOrigins) {
                    for (const CopyCase& size : sizes) {
                        SCOPED_TRACE(caseName(srcType, srcOrigin, dstType, dstOrigin) + ", " +
                                     std::to_string(size.width) + " wide from x " +
                                     std::to_string(size.srcLeft) + " to x " +
                                     std::to_string(size.dstLeft));
                        checkCopy(srcType, srcOrigin, dstType, dstOrigin, size);
                    }
                }
            }
        }
    }
}

// A 1 x 1 image of the given type holding one pixel written byte by byte.
ImagePtr onePixel(NyUInt type, std::vector<NyByte> bytes)
{
    // The bytes go to the start of the data, which is the single pixel's row.
    ImagePtr image = createImage(1, 1, type, NYBASE_IMGORIGIN_TOP);
    NyByte* data = nullptr;
    NyBase_GetImageData(image.get(), &data);
    std::copy(bytes.begin(), bytes.end(), data);
    return image;
}

TEST(ImageCopy, GrayLevelsAndThresholdOfKnownColours)
{
    struct Row
    {
        const char* what;
        NyUInt type;
        std::vector<NyByte> bytes;
        NyByte gray;
        bool bitSet;
    };
    // Gray 128 is the lowest level that sets the bit, so 127 stays clear. The same three bytes
    // {127, 128, 129} give 127 as RGB but 128 as BGRA, because the channel order changes which
    // weight each byte gets.
    const Row rows[] = {
        {"red", NYBASE_IMGTYPE_RGB, {255, 0, 0}, 75, false},
        {"green", NYBASE_IMGTYPE_RGB, {0, 255, 0}, 149, true},
        {"blue", NYBASE_IMGTYPE_BGR, {255, 0, 0}, 29, false},
        {"white", NYBASE_IMGTYPE_RGB, {255, 255, 255}, 255, true},
        {"(127, 128, 129)", NYBASE_IMGTYPE_RGB, {127, 128, 129}, 127, false},
        {"(129, 128, 127) as BGRA", NYBASE_IMGTYPE_BGRA, {127, 128, 129, 0}, 128, true},
        {"gray 128", NYBASE_IMGTYPE_GRAY, {128}, 128, true},
        {"gray 127", NYBASE_IMGTYPE_GRAY, {127}, 127, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ImagePtr src = onePixel(row.type, row.bytes);
        ImagePtr gray = onePixel(NYBASE_IMGTYPE_GRAY, {0});
        // The bit starts opposite to the expected one, so a copy that writes nothing fails.
        ImagePtr bits = onePixel(NYBASE_IMGTYPE_BINARY, {row.bitSet ? NyByte(0x00) : NyByte(0xFF)});
        ASSERT_EQ(NyBase_CopyImage(src.get(), gray.get()), NYBASE_ERR_OK);
        ASSERT_EQ(NyBase_CopyImage(src.get(), bits.get()), NYBASE_ERR_OK);
        EXPECT_EQ(rawBytes(gray.get())[0], row.gray);
        // The single pixel is the top bit of the first byte.
        EXPECT_EQ(rawBytes(bits.get())[0] >> 7, row.bitSet ? 1 : 0);
    }
}

TEST(ImageCopy, ColourOrderInMemory)
{
    struct Row
    {
        NyUInt srcType;
        std::vector<NyByte> src;
        NyUInt dstType;
        std::vector<NyByte> expected;
    };
    // Destinations start as 0xEE. A three-byte destination's fourth byte lies outside the pixel
    // and stays 0xEE. An alpha destination keeps its old 0xEE alpha when the source has none, and
    // a set binary bit becomes white.
    const Row rows[] = {
        {NYBASE_IMGTYPE_BGR, {1, 2, 3}, NYBASE_IMGTYPE_RGB, {3, 2, 1, 0xEE}},
        {NYBASE_IMGTYPE_RGB, {1, 2, 3}, NYBASE_IMGTYPE_BGRA, {3, 2, 1, 0xEE}},
        {NYBASE_IMGTYPE_RGB, {1, 2, 3}, NYBASE_IMGTYPE_RGBA, {1, 2, 3, 0xEE}},
        {NYBASE_IMGTYPE_RGBA, {1, 2, 3, 4}, NYBASE_IMGTYPE_BGRA, {3, 2, 1, 4}},
        {NYBASE_IMGTYPE_BGRA, {1, 2, 3, 4}, NYBASE_IMGTYPE_BGR, {1, 2, 3, 0xEE}},
        {NYBASE_IMGTYPE_BGRA, {1, 2, 3, 4}, NYBASE_IMGTYPE_RGB, {3, 2, 1, 0xEE}},
        {NYBASE_IMGTYPE_GRAY, {9}, NYBASE_IMGTYPE_RGBA, {9, 9, 9, 0xEE}},
        {NYBASE_IMGTYPE_BINARY, {0x80}, NYBASE_IMGTYPE_BGRA, {255, 255, 255, 0xEE}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(caseName(row.srcType, 1, row.dstType, 1));
        ImagePtr src = onePixel(row.srcType, row.src);
        ImagePtr dst = onePixel(row.dstType, {0xEE, 0xEE, 0xEE, 0xEE});
        ASSERT_EQ(NyBase_CopyImage(src.get(), dst.get()), NYBASE_ERR_OK);
        EXPECT_EQ(rawBytes(dst.get()), row.expected);
    }
}

TEST(ImageCopy, OneBitRegionChangesOnlyItsOwnBits)
{
    // Runs on both backgrounds, so bits being set and bits being cleared are both checked.
    for (const NyByte background : {NyByte(0x00), NyByte(0xFF)}) {
        SCOPED_TRACE(int(background));
        ImagePtr src = onePixel(NYBASE_IMGTYPE_BINARY, {0xA0}); // set, clear, set
        ImagePtr three = createImage(3, 1, NYBASE_IMGTYPE_BINARY, NYBASE_IMGORIGIN_TOP);
        NyByte* data = nullptr;
        NyBase_GetImageData(three.get(), &data);
        data[0] = 0xA0;
        ImagePtr dst = createImage(16, 1, NYBASE_IMGTYPE_BINARY, NYBASE_IMGORIGIN_TOP);
        NyBase_GetImageData(dst.get(), &data);
        data[0] = background;
        data[1] = background;
        // The region covers x 5 to 7, inside the first byte.
        setRoi(dst.get(), 5, 0, 8, 1);
        ASSERT_EQ(NyBase_CopyImage(three.get(), dst.get()), NYBASE_ERR_OK);
        // Pixels 5, 6 and 7 are the three least significant bits.
        EXPECT_EQ(data[0], NyByte((background & 0xF8) | 0x05));
        // The second byte lies outside the region and must keep its value.
        EXPECT_EQ(data[1], background);
    }
}

TEST(ImageCopy, RefusedCopiesChangeNothing)
{
    ImagePtr src = createImage(6, 4, NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_TOP);
    ImagePtr dst = createImage(6, 4, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP);
    fillNoise(src.get(), 1);
    fillNoise(dst.get(), 2);
    const std::vector<NyByte> before = rawBytes(dst.get());
    // An image cannot be copied onto itself.
    EXPECT_EQ(NyBase_CopyImage(src.get(), src.get()), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CopyImage(nullptr, dst.get()), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CopyImage(src.get(), nullptr), NYBASE_ERR_INVALIDARG);
    // A destination region 5 wide against a 6-wide source gives INVALIDDATA; the next region is 3
    // rows high against 4.
    setRoi(dst.get(), 1, 0, 6, 4);
    EXPECT_EQ(NyBase_CopyImage(src.get(), dst.get()), NYBASE_ERR_INVALIDDATA);
    setRoi(dst.get(), 0, 1, 6, 4);
    EXPECT_EQ(NyBase_CopyImage(src.get(), dst.get()), NYBASE_ERR_INVALIDDATA);
    // No refused copy may change the destination.
    EXPECT_EQ(rawBytes(dst.get()), before);
}

TEST(ImageClone, CloneOfARegionKeepsTypeOriginAndResolution)
{
    for (const NyUInt type : allTypes) {
        for (const NyUInt origin : bothOrigins) {
            SCOPED_TRACE(std::string(typeName(type)) + "/" + std::to_string(origin));
            ImagePtr src = createImage(20, 12, type, origin);
            fillNoise(src.get(), type + origin);
            setRoi(src.get(), 3, 4, 13, 9);
            NyBase_SetImageDpi(src.get(), 200, 300);
            NyImage clone = nullptr;
            // Type 0 and origin 0 keep the source's type and origin, and only the 10 x 5 region
            // (13 - 3 by 9 - 4) is cloned.
            ASSERT_EQ(NyBase_CloneImage(src.get(), 0, 0, &clone), NYBASE_ERR_OK);
            // Takes ownership, so the clone is freed at the end of each pass.
            ImagePtr owned(clone);
            const NyImageInfo info = infoOf(clone);
            EXPECT_EQ(info.width, 10u);
            EXPECT_EQ(info.height, 5u);
            EXPECT_EQ(info.type, type);
            EXPECT_EQ(info.origin, origin);
            const NyImageRoi roi = roiOf(clone);
            EXPECT_EQ(roi.right - roi.left, 10u);
            EXPECT_EQ(roi.bottom - roi.top, 5u);
            NyUInt xDpi = 0;
            NyUInt yDpi = 0;
            NyBase_GetImageDpi(clone, &xDpi, &yDpi);
            EXPECT_EQ(xDpi, 200u);
            EXPECT_EQ(yDpi, 300u);
            const Picture whole = readPicture(src.get());
            const Picture copy = readPicture(clone);
            for (NyUInt y = 0; y < 5; ++y) {
                for (NyUInt x = 0; x < 10; ++x) {
                    ASSERT_EQ(copy.at(x, y), whole.at(3 + x, 4 + y)) << x << ", " << y;
                }
            }
        }
    }
}

TEST(ImageClone, RefusedClonesCreateNothing)
{
    ImagePtr src = createImage(4, 4, NYBASE_IMGTYPE_BGR, NYBASE_IMGORIGIN_TOP);
    NyImage clone = sentinel;
    // These out-of-range type and origin values are refused, as are null arguments.
    EXPECT_EQ(NyBase_CloneImage(src.get(), 0, 3, &clone), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CloneImage(src.get(), 7, 0, &clone), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CloneImage(nullptr, 0, 0, &clone), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CloneImage(src.get(), 0, 0, nullptr), NYBASE_ERR_INVALIDARG);
    // The output handle stays unchanged when a clone is refused.
    EXPECT_EQ(clone, sentinel);
}

TEST(ImageClone, AlphaIsCarriedOrMadeOpaque)
{
    struct Row
    {
        NyUInt srcType;
        std::vector<NyByte> src;
        NyUInt cloneType;
        NyImagePixel expected;
    };
    // A clone keeps the source's alpha, even 0, and gives 255 when the source has none, unlike a
    // copy, which keeps the destination's old alpha.
    const Row rows[] = {
        {NYBASE_IMGTYPE_BGRA, {1, 2, 3, 77}, NYBASE_IMGTYPE_RGBA, {3, 2, 1, 77}},
        {NYBASE_IMGTYPE_RGBA, {1, 2, 3, 0}, NYBASE_IMGTYPE_RGBA, {1, 2, 3, 0}},
        {NYBASE_IMGTYPE_BGR, {1, 2, 3}, NYBASE_IMGTYPE_RGBA, {3, 2, 1, 255}},
        {NYBASE_IMGTYPE_RGB, {1, 2, 3}, NYBASE_IMGTYPE_BGRA, {1, 2, 3, 255}},
        {NYBASE_IMGTYPE_GRAY, {40}, NYBASE_IMGTYPE_BGRA, {40, 40, 40, 255}},
        {NYBASE_IMGTYPE_BINARY, {0x00}, NYBASE_IMGTYPE_RGBA, {0, 0, 0, 255}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(caseName(row.srcType, 1, row.cloneType, 1));
        ImagePtr src = onePixel(row.srcType, row.src);
        NyImage clone = nullptr;
        ASSERT_EQ(NyBase_CloneImage(src.get(), row.cloneType, 0, &clone), NYBASE_ERR_OK);
        ImagePtr owned(clone);
        EXPECT_EQ(pixelAt(clone, 0, 0), row.expected);
    }
}

TEST(ImageClone, CloneIntoTheOtherOriginKeepsThePicture)
{
    ImagePtr src = createImage(7, 5, NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_TOP);
    fillNoise(src.get(), 3);
    NyImage clone = nullptr;
    ASSERT_EQ(NyBase_CloneImage(src.get(), NYBASE_IMGTYPE_BGR, NYBASE_IMGORIGIN_BOTTOM, &clone),
              NYBASE_ERR_OK);
    ImagePtr owned(clone);
    EXPECT_EQ(infoOf(clone).origin, NYBASE_IMGORIGIN_BOTTOM);
    // The rows lie in reverse order in memory, but the picture read through the origin is the
    // same.
    EXPECT_EQ(readPicture(clone).pixels, readPicture(src.get()).pixels);
}

TEST(ImageFromData, CopiesTheRegionOfCallerMemory)
{
    // 5 x 3 RGB, stride 16, bottom origin: the caller's own layout.
    constexpr size_t stride = 16;
    // Values 0, 5, ..., 235, so every byte is different.
    std::vector<NyByte> memory(stride * 3);
    for (size_t i = 0; i < memory.size(); ++i) {
        memory[i] = static_cast<NyByte>(i * 5);
    }
    // Width 5, height 3, stride 16: the 15 bytes of a row plus one byte of padding.
    const NyImageInfo info{5, 3, NYBASE_IMGTYPE_RGB, 16, NYBASE_IMGORIGIN_BOTTOM};
    NyImage wrapped = nullptr;
    // A wrapped image gives the reference picture, read while the memory still holds its values.
    ASSERT_EQ(NyBase_CreateImageWithData(memory.data(), &info, &wrapped), NYBASE_ERR_OK);
    ImagePtr reference(wrapped);
    const Picture original = readPicture(wrapped);

    // Left 1, top 1, right 4, bottom 3: a region of 3 x 2.
    const NyImageRoi roi{1, 1, 4, 3};
    NyImage image = nullptr;
    ASSERT_EQ(NyBase_CreateImageFromData(memory.data(), &info, &roi, NYBASE_IMGTYPE_BGRA,
                                         NYBASE_IMGORIGIN_TOP, &image),
              NYBASE_ERR_OK);
    ImagePtr owned(image);
    // Clearing the caller's memory shows that the new image holds its own pixels.
    std::fill(memory.begin(), memory.end(), NyByte(0));

    const NyImageInfo got = infoOf(image);
    EXPECT_EQ(got.width, 3u);
    EXPECT_EQ(got.height, 2u);
    EXPECT_EQ(got.type, NYBASE_IMGTYPE_BGRA);
    EXPECT_EQ(got.origin, NYBASE_IMGORIGIN_TOP);
    for (NyUInt y = 0; y < 2; ++y) {
        for (NyUInt x = 0; x < 3; ++x) {
            NyImagePixel want = original.at(1 + x, 1 + y);
            // RGB has no alpha, so the BGRA result is opaque.
            want.alpha = 255;
            EXPECT_EQ(pixelAt(image, x, y), want) << x << ", " << y;
        }
    }
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    NyBase_GetImageDpi(image, &xDpi, &yDpi);
    // The new image carries a resolution of 96 in both directions.
    EXPECT_EQ(xDpi, 96u);
    EXPECT_EQ(yDpi, 96u);
}

TEST(ImageFromData, WithoutRegionOrTypeCopiesEverything)
{
    // 8 x 2 binary with stride 4: the first byte of row 0 is 0xF0 and the first byte of row 1 is
    // 0x0F.
    std::array<NyByte, 8> memory = {0xF0, 0, 0, 0, 0x0F, 0, 0, 0};
    const NyImageInfo info{8, 2, NYBASE_IMGTYPE_BINARY, 4, NYBASE_IMGORIGIN_TOP};
    NyImage image = nullptr;
    // A null region and type and origin 0 copy the whole image and keep its type and origin.
    ASSERT_EQ(NyBase_CreateImageFromData(memory.data(), &info, nullptr, 0, 0, &image),
              NYBASE_ERR_OK);
    ImagePtr owned(image);
    NyByte* data = nullptr;
    NyBase_GetImageData(image, &data);
    // The image has its own buffer, yet keeps the caller's stride of 4.
    EXPECT_NE(data, memory.data());
    EXPECT_EQ(infoOf(image).widthStep, 4u);
    EXPECT_EQ(data[0], 0xF0);
    EXPECT_EQ(data[4], 0x0F);
}

TEST(ImageFromData, RefusalsCreateNothing)
{
    NyByte memory[16] = {};
    const NyImageInfo good{2, 2, NYBASE_IMGTYPE_RGB, 8, NYBASE_IMGORIGIN_TOP};
    // Two RGB pixels need 6 bytes, so a stride of 5 is too narrow.
    const NyImageInfo narrowStride{2, 2, NYBASE_IMGTYPE_RGB, 5, NYBASE_IMGORIGIN_TOP};
    // Right edge 3 lies past the width of 2.
    const NyImageRoi outside{0, 0, 3, 2};
    NyImage image = sentinel;
    EXPECT_EQ(NyBase_CreateImageFromData(nullptr, &good, nullptr, 0, 0, &image),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CreateImageFromData(memory, nullptr, nullptr, 0, 0, &image),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CreateImageFromData(memory, &narrowStride, nullptr, 0, 0, &image),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CreateImageFromData(memory, &good, &outside, 0, 0, &image),
              NYBASE_ERR_INVALIDARG);
    // Type 9 is refused.
    EXPECT_EQ(NyBase_CreateImageFromData(memory, &good, nullptr, 9, 0, &image),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CreateImageFromData(memory, &good, nullptr, 0, 0, nullptr),
              NYBASE_ERR_INVALIDARG);
    // The output handle stays unchanged when a creation is refused.
    EXPECT_EQ(image, sentinel);
}

} // namespace

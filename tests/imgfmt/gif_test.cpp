// GIF: frames as pages, palettes by page kind, quantising and transparency.
#include "support/image_fixtures.h"
#include "temp_folder.h"

#include "gif_encoder.h"
#include "gif_palette.h"
#include "output_file.h"

#include <gtest/gtest.h>
#include <set>

using namespace imgfmt_test;

namespace {

// Returns 0 when the reader cannot be opened, so a failed open and an empty file look the same to
// callers.
NyUInt pageCountOf(const std::string& path)
{
    NyImgFmtReader reader = nullptr;
    if (NyImgFmt_OpenImageReader(path.c_str(), 0, &reader) != 0)
        return 0;
    NyUInt count = 0;
    NyImgFmt_GetImagePageCount(reader, &count);
    NyImgFmt_CloseImageReader(reader);
    return count;
}

// Writes the frame count times as one GIF on a canvas of its size.
void writeRepeatedFrame(const std::string& path, NyImage frame, int count, NyUInt delayMs)
{
    const NyImageInfo info = infoOf(frame);
    nyimgfmt::OutputFile out;
    ASSERT_EQ(out.open(path), 0u);
    nyimgfmt::GifEncoder encoder(out);
    ASSERT_EQ(encoder.open(info.width, info.height, true), 0u);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(encoder.addFrame(frame, delayMs, NYIMGFMT_GIF_NO_TRANSPARENCY), 0u);
    ASSERT_EQ(encoder.close(), 0u);
    ASSERT_EQ(out.commit(), 0u);
}

// A colour page is reduced to a palette of at most 256 entries, one index per pixel, each index
// inside the palette.
TEST(GifPalette, ColourPagesKeepAtMost256Colours)
{
    Image picture = makePicture(NYBASE_IMGTYPE_BGR, 120, 90);
    nyimgfmt::IndexedFrame frame;
    ASSERT_EQ(nyimgfmt::indexFrame(picture.get(), NYIMGFMT_GIF_NO_TRANSPARENCY, &frame), 0u);
    EXPECT_LE(frame.palette.size(), 256u);
    EXPECT_EQ(frame.indices.size(), 120u * 90u);
    EXPECT_EQ(frame.transparentIndex, NO_TRANSPARENT_COLOR);
    for (uint8_t index : frame.indices)
        ASSERT_LT(index, frame.palette.size());
}

// Alpha is x × 3, so columns 0–42 (alpha up to 126) fall below 128 and map to the transparent
// entry, while column 43 (129) and beyond do not. Only the first row is checked.
TEST(GifPalette, TransparentPixelsGetTheirOwnEntry)
{
    Image picture = makePicture(NYBASE_IMGTYPE_RGBA, 50, 20); // alpha = x * 3
    nyimgfmt::IndexedFrame frame;
    ASSERT_EQ(nyimgfmt::indexFrame(picture.get(), NYIMGFMT_GIF_NO_TRANSPARENCY, &frame), 0u);
    ASSERT_NE(frame.transparentIndex, NO_TRANSPARENT_COLOR);
    EXPECT_LE(frame.palette.size(), 256u);
    for (NyUInt x = 0; x < 50; ++x) {
        const bool transparent = x * 3 < 128;
        EXPECT_EQ(frame.indices[x] == frame.transparentIndex, transparent) << x;
    }
}

TEST(GifFile, ColourPageReadsBackCloseToThePicture)
{
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_RGB, 80, 60);
    const std::string path = dir.file("colour.gif");
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);
    Image loaded = loadFirstPage(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(infoOf(loaded.get()).type, NYBASE_IMGTYPE_RGB);
    // Quantising to at most 256 colours loses detail, so only the mean difference is bounded.
    EXPECT_LE(meanPixelDifference(loaded.get(), picture.get()), 16.0);
}

TEST(GifFile, EveryFrameIsAPageOfItsOwnSize)
{
    nytest::TempFolder dir;
    const std::string path = dir.file("frames.gif");
    Image frames[] = {makePicture(NYBASE_IMGTYPE_BINARY, 40, 30),
                      makePicture(NYBASE_IMGTYPE_GRAY, 25, 35),
                      makePicture(NYBASE_IMGTYPE_RGB, 40, 35)};
    {
        nyimgfmt::OutputFile out;
        ASSERT_EQ(out.open(path), 0u);
        nyimgfmt::GifEncoder encoder(out);
        // The canvas is 40 × 35, the largest width and height among the three frames.
        ASSERT_EQ(encoder.open(40, 35, true), 0u);
        for (const Image& frame : frames)
            ASSERT_EQ(encoder.addFrame(frame.get(), 200, NYIMGFMT_GIF_NO_TRANSPARENCY), 0u);
        // One pixel wider than the canvas: refused, and the encoder still closes with three
        // frames.
        Image tooLarge = makePicture(NYBASE_IMGTYPE_GRAY, 41, 10);
        EXPECT_EQ(encoder.addFrame(tooLarge.get(), 200, NYIMGFMT_GIF_NO_TRANSPARENCY),
                  NYBASE_ERR_INVALIDARG);
        ASSERT_EQ(encoder.close(), 0u);
        ASSERT_EQ(out.commit(), 0u);
    }
    ASSERT_EQ(pageCountOf(path), 3u);
    NyImgFmtReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, &reader), 0u);
    const NyUInt types[] = {NYBASE_IMGTYPE_BINARY, NYBASE_IMGTYPE_GRAY, NYBASE_IMGTYPE_RGB};
    for (NyUInt i = 0; i < 3; ++i) {
        NyImgFmtLoadInfo info{};
        NyImage image = nullptr;
        ASSERT_EQ(NyImgFmt_LoadImageFromReader(reader, i, &info, 0, 1, &image), 0u);
        Image loaded(image);
        EXPECT_EQ(info.type, types[i]);
        EXPECT_EQ(info.width, infoOf(frames[i].get()).width);
        EXPECT_EQ(info.xDpi, 96u);
        // Bilevel and gray frames must come back exact; the RGB frame went through the palette.
        if (types[i] != NYBASE_IMGTYPE_RGB) {
            EXPECT_EQ(maxPixelDifference(image, frames[i].get()), 0) << i;
        }
    }
    NyImgFmt_CloseImageReader(reader);
    if (hasProgram("identify")) {
        int status = -1;
        const std::string out = runProgram({"identify", "-format", "%W %H %T|", path}, &status);
        EXPECT_EQ(status, 0);
        // identify prints delays in hundredths of a second, so 200 ms shows as 20, and every frame
        // reports the 40 × 35 canvas.
        EXPECT_EQ(out, "40 35 20|40 35 20|40 35 20|") << "canvas and a delay of 200 ms";
    }
}

TEST(GifFile, AFrameCutShortEndsThePages)
{
    nytest::TempFolder dir;
    const std::string path = dir.file("two.gif");
    Image frame = makePicture(NYBASE_IMGTYPE_GRAY, 64, 64);
    ASSERT_NO_FATAL_FAILURE(writeRepeatedFrame(path, frame.get(), 2, 100));
    std::vector<uint8_t> bytes = readBytes(path);
    // Cutting 200 bytes from the end damages the second frame; the first still counts as a page.
    bytes.resize(bytes.size() - 200);
    writeBytes(path, bytes);
    EXPECT_EQ(pageCountOf(path), 1u);
}

TEST(GifFile, PagesStopAtTenThousandFrames)
{
    nytest::TempFolder dir;
    const std::string path = dir.file("many.gif");
    Image dot = makePicture(NYBASE_IMGTYPE_BINARY, 1, 1);
    // One frame past the cap: the reader stops at 10000 pages.
    ASSERT_NO_FATAL_FAILURE(writeRepeatedFrame(path, dot.get(), 10001, 10));
    EXPECT_EQ(pageCountOf(path), 10000u);
}

} // namespace

// TIFF: the compressions read and written, the TIFF reader's entries and
// multi-page files.
#include "support/image_fixtures.h"
#include "temp_folder.h"

#include "output_file.h"
#include "tiff_encoder.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace imgfmt_test;

namespace {

struct TiffReaderCloser
{
    // Lets the unique_ptr alias below close a TIFF reader when it goes out of scope.
    void operator()(NyImgFmtTiffReader reader) const { NyImgFmt_CloseTiffReader(reader); }
};
using TiffReader = std::unique_ptr<std::remove_pointer_t<NyImgFmtTiffReader>, TiffReaderCloser>;

// Opens the file as TIFF and loads only the page's facts, with no image; if the open fails, the
// zero-filled info comes back, and the load's own result is ignored.
NyImgFmtTiffLoadInfo entriesOf(const std::string& path, NyUInt page = 0)
{
    NyImgFmtTiffReader reader = nullptr;
    NyImgFmtTiffLoadInfo info{};
    if (NyImgFmt_OpenTiffReader(path.c_str(), &reader) != 0)
        return info;
    TiffReader holder(reader);
    NyImgFmt_LoadImageFromTiffReader(reader, page, &info, 0, 0, nullptr);
    return info;
}

// Copies the two bytes at offset 12 of the info struct in host byte order; the tests compare them
// with TIFF compression codes such as 1, 4, 5 and 7.
uint16_t compressionAtByte12(const NyImgFmtTiffLoadInfo& info)
{
    uint16_t value = 0;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&info) + 12, sizeof value);
    return value;
}

// One write case: the page type written, the compression asked for, and the compression code
// expected in the file.
struct Written
{
    NyUInt type;
    NyUInt requested;
    uint16_t stored;
};

TEST(TiffWrite, CompressionsAndTheirFallbacks)
{
    // Where the request cannot carry the page type, the expected code is 5: a bilevel page asked
    // for as JPEG, and gray or BGR pages asked for as G4.
    const Written cases[] = {
        {NYBASE_IMGTYPE_BINARY, NYIMGFMT_TIFF_NONE, 1},
        {NYBASE_IMGTYPE_BINARY, NYIMGFMT_TIFF_CCITT_G4, 4},
        {NYBASE_IMGTYPE_BINARY, NYIMGFMT_TIFF_LZW, 5},
        {NYBASE_IMGTYPE_BINARY, NYIMGFMT_TIFF_JPEG, 5},   // JPEG cannot carry bilevel pages
        {NYBASE_IMGTYPE_GRAY, NYIMGFMT_TIFF_CCITT_G4, 5}, // nor G4 gray or colour ones
        {NYBASE_IMGTYPE_GRAY, NYIMGFMT_TIFF_JPEG, 7},
        {NYBASE_IMGTYPE_RGB, NYIMGFMT_TIFF_NONE, 1},
        {NYBASE_IMGTYPE_BGR, NYIMGFMT_TIFF_CCITT_G4, 5},
        {NYBASE_IMGTYPE_RGB, NYIMGFMT_TIFF_JPEG, 7},
        {NYBASE_IMGTYPE_BGRA, NYIMGFMT_TIFF_JPEG, 7},
        {NYBASE_IMGTYPE_RGBA, NYIMGFMT_TIFF_LZW, 5},
    };
    // Every case writes the same page.tif, so each save replaces the file of the case before it.
    nytest::TempFolder dir;
    for (const Written& c : cases) {
        Image picture = makePicture(c.type, 64, 48, NYBASE_IMGORIGIN_BOTTOM, 300);
        const std::string path = dir.file("page.tif");
        const NyImgFmtSaveInfo info{90, c.requested, 90};
        ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, &info, path.c_str()), 0u);
        const NyImgFmtTiffLoadInfo entries = entriesOf(path);
        EXPECT_EQ(compressionAtByte12(entries), c.stored) << c.type << "/" << c.requested;
        EXPECT_EQ(entries.width, 64u);
        // The 300 dpi given to makePicture must come back in the file's resolution entry.
        EXPECT_FLOAT_EQ(entries.xResolution, 300.0f);
        Image loaded = loadFirstPage(path);
        ASSERT_TRUE(loaded);
        NyImage expected = nullptr;
        // The reference takes the type the file read back as and the top origin, so the comparison
        // follows the library's own conversion.
        NyBase_CloneImage(picture.get(), infoOf(loaded.get()).type, NYBASE_IMGORIGIN_TOP,
                          &expected);
        Image reference(expected);
        // Only files stored with code 7 are compared by mean difference; every other stored code
        // must give identical pixels.
        if (c.stored == 7) {
            EXPECT_LE(meanPixelDifference(loaded.get(), expected), 12.0);
        } else {
            EXPECT_EQ(maxPixelDifference(loaded.get(), expected), 0);
        }
    }
}

TEST(TiffWrite, UnknownCompressionIsRefused)
{
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_GRAY, 8, 8);
    // The compression value here is not one of the NYIMGFMT_TIFF_ constants, so the save must fail
    // with NYBASE_ERR_INVALIDARG.
    const NyImgFmtSaveInfo info{90, 32773, 90};
    EXPECT_EQ(NyImgFmt_SaveImage(picture.get(), 0, &info, dir.file("p.tif").c_str()),
              NYBASE_ERR_INVALIDARG);
    // An empty folder shows that a refused save leaves no file, not even a partial one.
    EXPECT_TRUE(dir.entries().empty());
}

// Files of every compression the reader takes, made by libtiff's own tiffcp
// from one uncompressed page of ours.
TEST(TiffRead, EveryCompressionGivesThePage)
{
    if (!hasProgram("tiffcp"))
        GTEST_SKIP() << "tiffcp is not installed";
    nytest::TempFolder dir;
    const struct
    {
        NyUInt type;
        const char* option;
        uint16_t compression;
        bool lossy;
    } cases[] = {
        {NYBASE_IMGTYPE_BINARY, "none", 1, false},
        {NYBASE_IMGTYPE_BINARY, "g3", 3, false},
        {NYBASE_IMGTYPE_BINARY, "g3:2d", 3, false},
        {NYBASE_IMGTYPE_BINARY, "g4", 4, false},
        {NYBASE_IMGTYPE_BINARY, "packbits", 32773, false},
        {NYBASE_IMGTYPE_GRAY, "lzw:2", 5, false},
        {NYBASE_IMGTYPE_GRAY, "zip", 8, false},
        {NYBASE_IMGTYPE_GRAY, "jpeg", 7, true},
        {NYBASE_IMGTYPE_RGB, "zip:2", 8, false},
        {NYBASE_IMGTYPE_RGB, "packbits", 32773, false},
        {NYBASE_IMGTYPE_RGB, "jpeg", 7, true},
    };
    for (const auto& c : cases) {
        Image picture = makePicture(c.type, 45, 33, NYBASE_IMGORIGIN_TOP, 200);
        const std::string plain = dir.file("plain.tif");
        const std::string packed = dir.file("packed.tif");
        // The plain file is written uncompressed, so tiffcp alone decides the compression under
        // test.
        const NyImgFmtSaveInfo info{90, NYIMGFMT_TIFF_NONE, 90};
        ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, &info, plain.c_str()), 0u);
        int status = -1;
        // A status of -1 means tiffcp could not be started or did not exit normally; either way
        // the case fails at the next line.
        runProgram({"tiffcp", "-c", c.option, plain, packed}, &status);
        ASSERT_EQ(status, 0) << c.option;
        // Each option must yield its expected code; for example g3 and g3:2d both store code 3.
        EXPECT_EQ(compressionAtByte12(entriesOf(packed)), c.compression) << c.option;
        NyResult result = 1;
        Image loaded = loadFirstPage(packed, 0, 0, &result);
        ASSERT_EQ(result, 0u) << c.option;
        // The page must read back in the type it was written in, whatever compression tiffcp
        // chose.
        EXPECT_EQ(infoOf(loaded.get()).type, c.type) << c.option;
        if (c.lossy)
            EXPECT_LE(meanPixelDifference(loaded.get(), picture.get()), 12.0) << c.option;
        else
            EXPECT_EQ(maxPixelDifference(loaded.get(), picture.get()), 0) << c.option;
    }
}

// Bilevel TIFF files may keep 1 for black (min-is-white) or for white; the
// page reads the same either way.
TEST(TiffRead, MinIsWhiteAndMinIsBlackGiveTheSamePage)
{
    if (!hasProgram("tiffcp"))
        GTEST_SKIP() << "tiffcp is not installed";
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_BINARY, 21, 9);
    const std::string written = dir.file("white.tif");
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, written.c_str()), 0u);
    // A photometric value of 0 means white is stored as zero.
    EXPECT_EQ(entriesOf(written).photometric, 0) << "our bilevel pages are min-is-white";
    // ImageMagick writes min-is-black bilevel files.
    if (hasProgram("convert")) {
        const std::string black = dir.file("black.tif");
        int status = -1;
        runProgram({"convert", written, "-define", "quantum:polarity=min-is-black", black},
                   &status);
        ASSERT_EQ(status, 0);
        Image loaded = loadFirstPage(black);
        ASSERT_TRUE(loaded);
        // The converted file must store 1, so the pixel comparison really covers the other
        // polarity.
        EXPECT_EQ(entriesOf(black).photometric, 1);
        EXPECT_EQ(maxPixelDifference(loaded.get(), picture.get()), 0);
    }
}

// Writes three pages of different types and sizes with the internal encoder, then reads them back
// through the generic reader.
TEST(TiffEncoder, PagesOfDifferentKindsInOneFile)
{
    nytest::TempFolder dir;
    const std::string path = dir.file("pages.tif");
    Image pages[] = {makePicture(NYBASE_IMGTYPE_BINARY, 40, 30),
                     makePicture(NYBASE_IMGTYPE_GRAY, 20, 50),
                     makePicture(NYBASE_IMGTYPE_BGR, 33, 11)};
    {
        nyimgfmt::OutputFile out;
        ASSERT_EQ(out.open(path), 0u);
        nyimgfmt::TiffEncoder encoder(out);
        ASSERT_EQ(encoder.open(), 0u);
        nyimgfmt::TiffPageOptions options;
        // G4 is asked for on every page, so each page shows whether its type can carry it.
        options.compression = NYIMGFMT_TIFF_CCITT_G4;
        for (const Image& page : pages)
            ASSERT_EQ(encoder.addPage(page.get(), options), 0u);
        ASSERT_EQ(encoder.close(), 0u);
        ASSERT_EQ(out.commit(), 0u);
    }
    NyImgFmtReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, &reader), 0u);
    NyUInt count = 0;
    NyImgFmt_GetImagePageCount(reader, &count);
    EXPECT_EQ(count, 3u);
    for (NyUInt i = 0; i < count; ++i) {
        NyImage image = nullptr;
        // Each page is decoded in its own type, and the reference is cloned to that type before
        // the exact comparison.
        ASSERT_EQ(NyImgFmt_LoadImageFromReader(reader, i, nullptr, 0, 1, &image), 0u);
        Image loaded(image);
        NyImage expected = nullptr;
        NyBase_CloneImage(pages[i].get(), infoOf(image).type, 0, &expected);
        Image reference(expected);
        EXPECT_EQ(maxPixelDifference(image, expected), 0) << "page " << i;
    }
    NyImgFmt_CloseImageReader(reader);
    // Only the bilevel first page keeps G4 (code 4); the gray second page falls back to code 5.
    EXPECT_EQ(compressionAtByte12(entriesOf(path, 0)), 4);
    EXPECT_EQ(compressionAtByte12(entriesOf(path, 1)), 5);
}

TEST(TiffReaderApi, ArgumentsAndNonTiffFiles)
{
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_GRAY, 8, 8);
    const std::string png = dir.file("page.png");
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, png.c_str()), 0u);
    NyImgFmtTiffReader reader = nullptr;
    // An existing file that is not TIFF gives NYBASE_ERR_FILEERROR, while a missing path gives
    // NYBASE_ERR_FILENOTEXIST.
    EXPECT_EQ(NyImgFmt_OpenTiffReader(png.c_str(), &reader), NYBASE_ERR_FILEERROR);
    EXPECT_EQ(NyImgFmt_OpenTiffReader(dir.file("none.tif").c_str(), &reader),
              NYBASE_ERR_FILENOTEXIST);
    // Neither failed open may set the reader.
    EXPECT_EQ(reader, nullptr);
    EXPECT_EQ(NyImgFmt_OpenTiffReader(nullptr, &reader), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgFmt_CloseTiffReader(nullptr), NYBASE_ERR_INVALIDARG);
    const std::string tif = dir.file("page.tif");
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, tif.c_str()), 0u);
    ASSERT_EQ(NyImgFmt_OpenTiffReader(tif.c_str(), &reader), 0u);
    TiffReader holder(reader);
    NyImgFmtTiffLoadInfo info{};
    // The saved file has one page, so asking for page 1 must fail with NYIMGFMT_ERR_PAGE.
    EXPECT_EQ(NyImgFmt_LoadImageFromTiffReader(reader, 1, &info, 0, 0, nullptr), NYIMGFMT_ERR_PAGE);
    NyImage image = nullptr;
    // Asking for RGB turns the stored gray page into colour on load, while info still describes
    // the page as stored.
    EXPECT_EQ(NyImgFmt_LoadImageFromTiffReader(reader, 0, &info, NYBASE_IMGTYPE_RGB, 1, &image),
              0u);
    Image loaded(image);
    EXPECT_EQ(infoOf(image).type, NYBASE_IMGTYPE_RGB);
    EXPECT_EQ(info.bitsPerSample, 8);
    // One sample of 8 bits for each pixel is the gray page as stored, not the RGB image returned.
    EXPECT_EQ(info.samplesPerPixel, 1);
    // A resolution unit of 2 is the TIFF code for inches; the picture was made without setting a
    // resolution.
    EXPECT_EQ(info.resolutionUnit, 2);
}

} // namespace

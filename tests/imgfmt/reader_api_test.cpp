// The general reader: pages, measuring, requested types and origins.
#include "support/image_fixtures.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using namespace imgfmt_test;

namespace {

// Deleter for the reader handle, so that a test which stops early on a failed ASSERT still closes
// the reader it opened.
struct ReaderCloser
{
    void operator()(NyImgFmtReader reader) const { NyImgFmt_CloseImageReader(reader); }
};
using Reader = std::unique_ptr<std::remove_pointer_t<NyImgFmtReader>, ReaderCloser>;

// Opens with format 0, so the content alone decides the format. A failed open leaves the handle
// null, so the Reader that comes back is then empty and tests can check it with ASSERT_TRUE. The
// library's own result goes to the caller only when a place for it is given.
Reader openReader(const std::string& path, NyResult* result = nullptr)
{
    NyImgFmtReader reader = nullptr;
    const NyResult opened = NyImgFmt_OpenImageReader(path.c_str(), 0, &reader);
    if (result != nullptr)
        *result = opened;
    return Reader(reader);
}

class ReaderTest : public ::testing::Test
{
protected:
    // Every test here compares what it reads with this picture, so the page is written as PNG,
    // which keeps the pixels exactly; any difference above zero then comes from reading, not from
    // writing.
    void SetUp() override
    {
        // The 150 dpi given here is what MeasuresWithoutDecoding expects back in both xDpi and
        // yDpi.
        picture = makePicture(NYBASE_IMGTYPE_RGB, 31, 17, NYBASE_IMGORIGIN_TOP, 150);
        path = dir.file("page.png");
        ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);
    }

    nytest::TempFolder dir;
    Image picture;
    std::string path;
};

TEST_F(ReaderTest, MeasuresWithoutDecoding)
{
    Reader reader = openReader(path);
    ASSERT_TRUE(reader);
    NyUInt count = 0;
    EXPECT_EQ(NyImgFmt_GetImagePageCount(reader.get(), &count), 0u);
    EXPECT_EQ(count, 1u);
    NyImgFmtLoadInfo info{};
    // With an info struct and a null image pointer the call only fills in the page's facts and
    // still reports success.
    EXPECT_EQ(NyImgFmt_LoadImageFromReader(reader.get(), 0, &info, 0, 0, nullptr), 0u);
    EXPECT_EQ(info.width, 31u);
    EXPECT_EQ(info.height, 17u);
    EXPECT_EQ(info.type, NYBASE_IMGTYPE_RGB);
    EXPECT_EQ(info.xDpi, 150u);
    EXPECT_EQ(info.yDpi, 150u);
}

TEST_F(ReaderTest, GivesTheRequestedTypeAndOrigin)
{
    Reader reader = openReader(path);
    ASSERT_TRUE(reader);
    // Type 0 and origin 0 are included and mean the page's own type and origin, which the checks
    // below expect to be RGB and TOP.
    for (NyUInt type = 0; type <= NYBASE_IMGTYPE_RGBA; ++type) {
        for (NyUInt origin = 0; origin <= NYBASE_IMGORIGIN_BOTTOM; ++origin) {
            NyImage image = nullptr;
            ASSERT_EQ(NyImgFmt_LoadImageFromReader(reader.get(), 0, nullptr, type, origin, &image),
                      0u);
            Image loaded(image);
            const NyImageInfo info = infoOf(image);
            EXPECT_EQ(info.type, type == 0 ? NYBASE_IMGTYPE_RGB : type);
            EXPECT_EQ(info.origin, origin == 0 ? NYBASE_IMGORIGIN_TOP : origin);
            NyImage expected = nullptr;
            // The reference is the original converted to the type that was read, so reading
            // straight into that type must match the general conversion exactly.
            NyBase_CloneImage(picture.get(), info.type, 0, &expected);
            Image reference(expected);
            EXPECT_EQ(maxPixelDifference(image, expected), 0) << type << "/" << origin;
            // The picture had no alpha channel; (30, 16) is the last pixel of the 31 by 17 page,
            // and an alpha channel added on reading must be fully opaque there.
            if (info.type == NYBASE_IMGTYPE_RGBA || info.type == NYBASE_IMGTYPE_BGRA) {
                NyImagePixel pixel{};
                NyBase_GetImagePixel(image, 30, 16, &pixel);
                EXPECT_EQ(pixel.alpha, 255) << "a new alpha channel is opaque";
            }
        }
    }
}

TEST_F(ReaderTest, RefusesBadPagesTypesAndOrigins)
{
    Reader reader = openReader(path);
    ASSERT_TRUE(reader);
    NyImage image = nullptr;
    // The page has one page only, so index 1 is out of range.
    EXPECT_EQ(NyImgFmt_LoadImageFromReader(reader.get(), 1, nullptr, 0, 0, &image),
              NYIMGFMT_ERR_PAGE);
    EXPECT_EQ(NyImgFmt_LoadImageFromReader(reader.get(), 0, nullptr, 7, 0, &image),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgFmt_LoadImageFromReader(reader.get(), 0, nullptr, 0, 3, &image),
              NYBASE_ERR_INVALIDARG);
    // None of the three refused calls writes anything to the image pointer.
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(NyImgFmt_LoadImageFromReader(nullptr, 0, nullptr, 0, 0, &image),
              NYBASE_ERR_INVALIDARG);
    NyUInt count = 0;
    EXPECT_EQ(NyImgFmt_GetImagePageCount(reader.get(), nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgFmt_GetImagePageCount(nullptr, &count), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgFmt_CloseImageReader(nullptr), NYBASE_ERR_INVALIDARG);
}

TEST_F(ReaderTest, OpenFailuresLeaveTheHandleAlone)
{
    NyImgFmtReader reader = nullptr;
    // Each kind of failure has its own result: a missing file, content that no format recognises,
    // and an empty file each give a different code.
    EXPECT_EQ(NyImgFmt_OpenImageReader(dir.file("missing.png").c_str(), 0, &reader),
              NYBASE_ERR_FILENOTEXIST);
    // Checked after the first failure here and again after the later ones below, so no failed open
    // fills in the handle.
    EXPECT_EQ(reader, nullptr);
    writeBytes(dir.file("notes.png"), {'n', 'o', 't', 'e', 's'});
    EXPECT_EQ(NyImgFmt_OpenImageReader(dir.file("notes.png").c_str(), 0, &reader),
              NYIMGFMT_ERR_UNSUPPORTED);
    writeBytes(dir.file("empty.png"), {});
    EXPECT_EQ(NyImgFmt_OpenImageReader(dir.file("empty.png").c_str(), 0, &reader),
              NYBASE_ERR_FILEERROR);
    // A format named by the caller must match the content.
    EXPECT_EQ(NyImgFmt_OpenImageReader(path.c_str(), NYIMGFMT_TYPE_TIFF, &reader),
              NYBASE_ERR_FILEERROR);
    EXPECT_EQ(reader, nullptr);
    EXPECT_EQ(NyImgFmt_OpenImageReader(nullptr, 0, &reader), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, nullptr), NYBASE_ERR_INVALIDARG);
}

TEST_F(ReaderTest, LoadImageGivesTheFirstPageAsAThumbnailLoaderAsks)
{
    NyImage image = nullptr;
    // Explicit RGB and TOP are asked for, as a thumbnail loader would ask, and the result must
    // equal the original.
    ASSERT_EQ(NyImgFmt_LoadImage(path.c_str(), 0, nullptr, NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_TOP,
                                 &image),
              0u);
    Image loaded(image);
    EXPECT_EQ(maxPixelDifference(image, picture.get()), 0);
    image = nullptr;
    EXPECT_EQ(NyImgFmt_LoadImage(dir.file("missing.jpg").c_str(), 0, nullptr, 4, 1, &image),
              NYBASE_ERR_FILENOTEXIST);
    // On failure the image pointer stays null, so the caller has nothing to free.
    EXPECT_EQ(image, nullptr);
}

// Codecs that decode straight into the type asked for must give what the
// general conversion of their own page gives.
TEST(RequestedTypes, EveryFormatAgreesWithTheConversionOfItsOwnPage)
{
    nytest::TempFolder dir;
    // Each format is written from gray, RGB and RGBA pages. Each page is read once in its own type
    // and then again in every type from BINARY to RGBA with a bottom origin. A difference of at
    // most one level from the converted own page is allowed.
    for (const char* suffix : {"jpg", "png", "bmp", "tif", "gif", "ppm"}) {
        for (NyUInt written : {NYBASE_IMGTYPE_GRAY, NYBASE_IMGTYPE_RGB, NYBASE_IMGTYPE_RGBA}) {
            Image picture = makePicture(written, 29, 13);
            const std::string path = dir.file(std::string("page.") + suffix);
            // The same file name is used for every case, so each save overwrites the file from the
            // case before.
            ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);
            Image own = loadFirstPage(path);
            ASSERT_TRUE(own) << suffix;
            for (NyUInt type = NYBASE_IMGTYPE_BINARY; type <= NYBASE_IMGTYPE_RGBA; ++type) {
                Image loaded = loadFirstPage(path, type, NYBASE_IMGORIGIN_BOTTOM);
                ASSERT_TRUE(loaded) << suffix;
                EXPECT_EQ(infoOf(loaded.get()).type, type);
                EXPECT_EQ(infoOf(loaded.get()).origin, NYBASE_IMGORIGIN_BOTTOM);
                NyImage converted = nullptr;
                NyBase_CloneImage(own.get(), type, 0, &converted);
                Image expected(converted);
                EXPECT_LE(maxPixelDifference(loaded.get(), converted), 1)
                    << suffix << " written as " << written << ", read as " << type;
            }
        }
    }
}

TEST(BitmapOrigin, BottomUpFilesKeepTheirRowOrderWhenAskedFor)
{
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_BGR, 5, 4);
    const std::string path = dir.file("rows.bmp");
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);
    // Type 0 and origin 0 keep what the file stores: for this BMP that is bottom-up rows.
    Image own = loadFirstPage(path, 0, 0);
    ASSERT_TRUE(own);
    EXPECT_EQ(infoOf(own.get()).origin, NYBASE_IMGORIGIN_BOTTOM);
    EXPECT_EQ(maxPixelDifference(own.get(), picture.get()), 0);
    Image top = loadFirstPage(path, 0, NYBASE_IMGORIGIN_TOP);
    EXPECT_EQ(infoOf(top.get()).origin, NYBASE_IMGORIGIN_TOP);
    // Both reads compare equal to the picture, so the origin changes only how the rows are stored,
    // not where each pixel appears.
    EXPECT_EQ(maxPixelDifference(top.get(), picture.get()), 0);
}

TEST(SaveRegion, OnlyTheRegionOfInterestIsWritten)
{
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_GRAY, 40, 30);
    // The region of interest is set on the picture itself, so saving writes only that part of it.
    const NyImageRoi roi{5, 7, 25, 19};
    ASSERT_EQ(NyBase_SetImageROI(picture.get(), &roi), 0u);
    for (const char* name : {"part.png", "part.bmp", "part.tif", "part.pgm", "part.gif"}) {
        const std::string path = dir.file(name);
        ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u) << name;
        Image loaded = loadFirstPage(path);
        ASSERT_TRUE(loaded) << name;
        NyImage region = nullptr;
        // Cloning with type 0 gives the reference for the saved file; the test relies on this
        // clone covering just the region of interest.
        NyBase_CloneImage(picture.get(), 0, 0, &region);
        Image expected(region);
        EXPECT_EQ(maxPixelDifference(loaded.get(), region), 0) << name;
    }
}

} // namespace

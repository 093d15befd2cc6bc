// Every raster format written and read back: sizes, types, pixels and
// resolution survive as far as the format can carry them.
#include "support/image_fixtures.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using namespace imgfmt_test;

namespace {

struct RoundTrip
{
    const char* suffix;
    NyUInt writtenType;
    NyUInt readType; // type of the page as the file holds it
    bool lossy;      // compared by the mean difference, else exactly
    bool keepsResolution;
};

std::ostream& operator<<(std::ostream& out, const RoundTrip& c)
{
    return out << c.suffix << " type " << c.writtenType;
}

class RoundTripTest : public ::testing::TestWithParam<RoundTrip>
{
};

// Pictures of the written type, compared with what comes back in the read
// type: gray levels, dropped alpha and thresholds follow the base library's
// conversions, so the reference is the picture converted the same way.
TEST_P(RoundTripTest, PixelsTypeAndResolutionSurvive)
{
    const RoundTrip& c = GetParam();
    nytest::TempFolder dir;
    const std::string path = dir.file(std::string("page.") + c.suffix);
    Image picture = makePicture(c.writtenType, 67, 41, NYBASE_IMGORIGIN_TOP, 200);
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);

    NyResult result = 0;
    Image loaded = loadFirstPage(path, 0, 0, &result);
    ASSERT_EQ(result, 0u);
    const NyImageInfo info = infoOf(loaded.get());
    EXPECT_EQ(info.width, 67u);
    EXPECT_EQ(info.height, 41u);
    EXPECT_EQ(info.type, c.readType);

    NyImage expected = nullptr;
    ASSERT_EQ(NyBase_CloneImage(picture.get(), c.readType, 0, &expected), 0u);
    Image reference(expected);
    if (c.readType == NYBASE_IMGTYPE_RGBA && c.writtenType != NYBASE_IMGTYPE_RGBA &&
        c.writtenType != NYBASE_IMGTYPE_BGRA)
        FAIL() << "alpha cannot appear from nothing";
    if (c.lossy) {
        EXPECT_LE(meanPixelDifference(loaded.get(), reference.get()), 12.0);
    } else {
        EXPECT_EQ(maxPixelDifference(loaded.get(), reference.get()), 0);
    }

    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    NyBase_GetImageDpi(loaded.get(), &xDpi, &yDpi);
    EXPECT_EQ(xDpi, c.keepsResolution ? 200u : 96u);
    EXPECT_EQ(yDpi, c.keepsResolution ? 200u : 96u);
}

constexpr NyUInt kBinary = NYBASE_IMGTYPE_BINARY;
constexpr NyUInt kGray = NYBASE_IMGTYPE_GRAY;
constexpr NyUInt kBgr = NYBASE_IMGTYPE_BGR;
constexpr NyUInt kRgb = NYBASE_IMGTYPE_RGB;
constexpr NyUInt kBgra = NYBASE_IMGTYPE_BGRA;
constexpr NyUInt kRgba = NYBASE_IMGTYPE_RGBA;

INSTANTIATE_TEST_SUITE_P(
    Formats, RoundTripTest,
    ::testing::Values(
        // Lossless formats that hold every type.
        RoundTrip{"png", kBinary, kBinary, false, true},
        RoundTrip{"png", kGray, kGray, false, true}, RoundTrip{"png", kRgb, kRgb, false, true},
        RoundTrip{"png", kBgr, kRgb, false, true}, RoundTrip{"png", kRgba, kRgba, false, true},
        RoundTrip{"png", kBgra, kRgba, false, true},
        RoundTrip{"bmp", kBinary, kBinary, false, true},
        RoundTrip{"bmp", kGray, kGray, false, true}, RoundTrip{"bmp", kRgb, kBgr, false, true},
        RoundTrip{"bmp", kBgra, kBgra, false, true}, RoundTrip{"bmp", kRgba, kBgra, false, true},
        RoundTrip{"tif", kBinary, kBinary, false, true},
        RoundTrip{"tiff", kGray, kGray, false, true}, RoundTrip{"tif", kBgr, kRgb, false, true},
        RoundTrip{"tif", kRgba, kRgba, false, true},
        // Netpbm keeps no alpha and no resolution; the suffix picks the variant.
        RoundTrip{"pbm", kBinary, kBinary, false, false},
        RoundTrip{"pbm", kGray, kBinary, false, false},
        RoundTrip{"pgm", kGray, kGray, false, false}, RoundTrip{"pgm", kRgb, kGray, false, false},
        RoundTrip{"ppm", kRgb, kRgb, false, false}, RoundTrip{"ppm", kBgra, kRgb, false, false},
        RoundTrip{"ppm", kBinary, kRgb, false, false},
        // GIF keeps bilevel and gray pages exactly and no resolution.
        RoundTrip{"gif", kBinary, kBinary, false, false},
        RoundTrip{"gif", kGray, kGray, false, false},
        // JPEG: a bilevel page becomes gray, alpha is dropped.
        RoundTrip{"jpg", kBinary, kGray, true, true}, RoundTrip{"jpeg", kGray, kGray, true, true},
        RoundTrip{"jpg", kRgb, kRgb, true, true}, RoundTrip{"jpg", kBgr, kRgb, true, true},
        RoundTrip{"jpg", kBgra, kRgb, true, true}, RoundTrip{"jpg", kRgba, kRgb, true, true}));

} // namespace

namespace {

// Resolutions survive the units of every format that stores one; a page
// without one reads back at 96 dpi.
TEST(Resolution, UnitsOfEveryFormatKeepTheDpi)
{
    nytest::TempFolder dir;
    const struct
    {
        NyUInt xDpi;
        NyUInt yDpi;
        NyUInt readX;
        NyUInt readY;
    } cases[] = {{72, 72, 72, 72}, {300, 150, 300, 150}, {1200, 600, 1200, 600}, {0, 0, 96, 96}};
    for (const char* suffix : {"jpg", "png", "bmp", "tif"}) {
        for (const auto& c : cases) {
            Image picture = makePicture(NYBASE_IMGTYPE_GRAY, 16, 16);
            NyBase_SetImageDpi(picture.get(), c.xDpi, c.yDpi);
            const std::string path = dir.file(std::string("page.") + suffix);
            ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);
            NyImgFmtLoadInfo info{};
            NyImage image = nullptr;
            ASSERT_EQ(NyImgFmt_LoadImage(path.c_str(), 0, &info, 0, 0, &image), 0u);
            Image loaded(image);
            NyUInt xDpi = 0;
            NyUInt yDpi = 0;
            NyBase_GetImageDpi(image, &xDpi, &yDpi);
            EXPECT_EQ(xDpi, c.readX) << suffix << " " << c.xDpi;
            EXPECT_EQ(yDpi, c.readY) << suffix << " " << c.yDpi;
            EXPECT_EQ(info.xDpi, c.readX) << suffix;
            EXPECT_EQ(info.yDpi, c.readY) << suffix;
        }
    }
}

} // namespace

// Reading a page reduced for a preview: JPEG by DCT scaling and PDF rendered
// small, each against the full page scaled down the same way; the formats
// without a cheaper route give the full page.
#include "support/image_fixtures.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace imgfmt_test;

namespace {

Image loadReduced(const std::string& path, NyUInt minSide, NyImgFmtLoadInfo* info = nullptr)
{
    NyImage image = nullptr;
    NyImgFmtLoadInfo facts{};
    const NyResult result =
        NyImgFmt_LoadReducedImage(path.c_str(), 0, minSide, &facts, NYBASE_IMGTYPE_RGB, 0, &image);
    EXPECT_EQ(result, 0u) << path;
    if (info != nullptr)
        *info = facts;
    return Image(image);
}

// The mean difference of the reduced picture from the full one scaled down
// by averaging each block of it that one reduced pixel covers.
double againstBlockAverage(NyImage reduced, NyImage full)
{
    const NyImageInfo small = infoOf(reduced);
    const NyImageInfo large = infoOf(full);
    const double xStep = static_cast<double>(large.width) / small.width;
    const double yStep = static_cast<double>(large.height) / small.height;
    double total = 0;
    for (NyUInt y = 0; y < small.height; ++y) {
        for (NyUInt x = 0; x < small.width; ++x) {
            const auto x0 = static_cast<NyUInt>(x * xStep);
            const auto y0 = static_cast<NyUInt>(y * yStep);
            const NyUInt x1 =
                std::min(large.width, std::max(x0 + 1, NyUInt(std::lround((x + 1) * xStep))));
            const NyUInt y1 =
                std::min(large.height, std::max(y0 + 1, NyUInt(std::lround((y + 1) * yStep))));
            double sum[3] = {0, 0, 0};
            for (NyUInt v = y0; v < y1; ++v) {
                for (NyUInt u = x0; u < x1; ++u) {
                    NyImagePixel pixel{};
                    NyBase_GetImagePixel(full, u, v, &pixel);
                    sum[0] += pixel.r;
                    sum[1] += pixel.g;
                    sum[2] += pixel.b;
                }
            }
            const double count = static_cast<double>((x1 - x0) * (y1 - y0));
            NyImagePixel pixel{};
            NyBase_GetImagePixel(reduced, x, y, &pixel);
            const int channels[3] = {pixel.r, pixel.g, pixel.b};
            for (int c = 0; c < 3; ++c) {
                total += std::fabs(channels[c] - sum[c] / count);
            }
        }
    }
    return total / (3.0 * small.width * small.height);
}

class ReducedReadTest : public ::testing::Test
{
protected:
    nytest::TempFolder dir;
};

TEST_F(ReducedReadTest, JpegTakesTheLargestScalingThatKeepsTheSide)
{
    const Image picture = makePicture(NYBASE_IMGTYPE_RGB, 403, 301);
    const std::string path = dir.file("page.jpg");
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);
    const struct
    {
        NyUInt minSide;
        NyUInt width; // ceil(403 / n) by ceil(301 / n)
        NyUInt height;
    } cases[] = {
        {1, 51, 38},     {51, 51, 38},    {52, 101, 76},   {101, 101, 76},
        {102, 202, 151}, {202, 202, 151}, {203, 403, 301}, {0, 403, 301},
    };
    for (const auto& c : cases) {
        NyImgFmtLoadInfo info{};
        const Image reduced = loadReduced(path, c.minSide, &info);
        ASSERT_TRUE(reduced) << c.minSide;
        EXPECT_EQ(infoOf(reduced.get()).width, c.width) << "at least " << c.minSide;
        EXPECT_EQ(infoOf(reduced.get()).height, c.height) << "at least " << c.minSide;
        // The facts are the page's own, whatever size was decoded.
        EXPECT_EQ(info.width, 403u);
        EXPECT_EQ(info.height, 301u);
        EXPECT_EQ(info.xDpi, 300u);
    }
}

// The colour picture's chroma is stored at half size: the full decode
// smooths it back up, the scaled one takes it as it is, which shows the more
// the less the scaling reduces.
TEST_F(ReducedReadTest, DctScaledJpegMatchesTheFullPageAveraged)
{
    const struct
    {
        NyUInt type;
        NyUInt minSide; // of a page 640 wide
        double meanBelow;
    } cases[] = {
        {NYBASE_IMGTYPE_GRAY, 80, 2.0},  {NYBASE_IMGTYPE_GRAY, 160, 2.0},
        {NYBASE_IMGTYPE_GRAY, 320, 2.0}, {NYBASE_IMGTYPE_RGB, 80, 2.0},
        {NYBASE_IMGTYPE_RGB, 160, 3.5},  {NYBASE_IMGTYPE_RGB, 320, 7.0},
    };
    for (const auto& c : cases) {
        const Image picture = makePicture(c.type, 640, 480);
        const std::string path = dir.file("scaled.jpg");
        ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);
        const Image full = loadFirstPage(path, NYBASE_IMGTYPE_RGB);
        const Image reduced = loadReduced(path, c.minSide);
        ASSERT_EQ(infoOf(reduced.get()).width, c.minSide) << "a scaling of 1/" << 640 / c.minSide;
        EXPECT_LT(againstBlockAverage(reduced.get(), full.get()), c.meanBelow)
            << "type " << c.type << ", side " << c.minSide;
    }
}

TEST_F(ReducedReadTest, PdfPageIsRenderedSmall)
{
    const Image picture = makePicture(NYBASE_IMGTYPE_RGB, 600, 400, NYBASE_IMGORIGIN_TOP, 200);
    const std::string path = dir.file("page.pdf");
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);
    NyImgFmtLoadInfo fullInfo{};
    const Image full = loadReduced(path, 0, &fullInfo);
    ASSERT_TRUE(full);
    const NyUInt longer = std::max(fullInfo.width, fullInfo.height);
    NyImgFmtLoadInfo info{};
    const Image reduced = loadReduced(path, longer / 4, &info);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(std::max(infoOf(reduced.get()).width, infoOf(reduced.get()).height), longer / 4);
    EXPECT_EQ(info.width, fullInfo.width);
    EXPECT_EQ(info.height, fullInfo.height);
    EXPECT_LT(againstBlockAverage(reduced.get(), full.get()), 4.0);
}

TEST_F(ReducedReadTest, FormatsWithoutAReducedRouteGiveTheFullPage)
{
    const Image picture = makePicture(NYBASE_IMGTYPE_RGB, 203, 151);
    for (const char* name : {"page.png", "page.tif", "page.ppm", "page.bmp"}) {
        const std::string path = dir.file(name);
        ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u) << name;
        const Image reduced = loadReduced(path, 20);
        ASSERT_TRUE(reduced) << name;
        EXPECT_EQ(maxPixelDifference(reduced.get(), picture.get()), 0) << name;
    }
}

} // namespace

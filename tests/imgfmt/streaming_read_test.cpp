// Readers that decode from the file straight into the image's rows: raw
// netpbm rasters of every sample layout against the values written by hand,
// in both row orders; JPEG against libjpeg-turbo's own djpeg; and a file
// that shrinks between opening and decoding.
#include "support/image_fixtures.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace imgfmt_test;

namespace {

std::vector<uint8_t> bytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

struct NetpbmCase
{
    const char* name;
    std::string header;
    std::vector<uint8_t> raster;
    NyUInt width;
    NyUInt height;
    // The expected gray level or colour byte of sample i of the picture;
    // for bitmaps, whether pixel i is white.
    std::vector<int> samples;
};

std::vector<NetpbmCase> netpbmCases()
{
    std::vector<NetpbmCase> cases;
    // Rows of 15 bytes: the image's rows are padded to 16.
    {
        NetpbmCase c{"P6 of 5 x 2", "P6\n5 2\n255\n", {}, 5, 2, {}};
        for (int i = 0; i < 30; ++i) {
            c.raster.push_back(static_cast<uint8_t>(i * 8));
            c.samples.push_back(i * 8);
        }
        cases.push_back(c);
    }
    // Levels below 255 are stretched: (v * 255 + 50) / 100.
    cases.push_back({"P5 of maximum 100",
                     "P5 3 2 100\n",
                     {0, 1, 50, 99, 100, 100},
                     3,
                     2,
                     {0, 3, 128, 252, 255, 255}});
    // Two bytes a sample, big-endian: (v * 255 + 500) / 1000.
    cases.push_back({"P5 of maximum 1000",
                     "P5\n2 2\n1000\n",
                     {0x00, 0x00, 0x01, 0xF4, 0x03, 0xE8, 0x00, 0x64},
                     2,
                     2,
                     {0, 128, 255, 26}});
    // 13 pixels a row in 2 bytes, 1 for black.
    cases.push_back(
        {"P4 of 13 x 2", "P4\n13 2\n", {0xA5, 0x08, 0x00, 0xF8}, 13, 2, {0, 1, 0, 1, 1, 0, 1, 0, 1,
                                                                         1, 1, 1, 0, 1, 1, 1, 1, 1,
                                                                         1, 1, 1, 0, 0, 0, 0, 0}});
    // A header whose comment runs past the first bytes read.
    cases.push_back({"P5 after a long comment",
                     "P5\n#" + std::string(5000, 'c') + "\n2 1 255\n",
                     {7, 9},
                     2,
                     1,
                     {7, 9}});
    return cases;
}

int sampleOf(NyImage image, NyUInt type, NyUInt index)
{
    const NyImageInfo info = infoOf(image);
    const NyUInt channels = type == NYBASE_IMGTYPE_RGB ? 3 : 1;
    const NyUInt pixel = index / channels;
    NyImagePixel value{};
    NyBase_GetImagePixel(image, pixel % info.width, pixel / info.width, &value);
    if (type == NYBASE_IMGTYPE_BINARY)
        return value.r != 0 ? 1 : 0;
    const NyByte colour[3] = {value.r, value.g, value.b};
    return colour[index % channels];
}

class StreamingReadTest : public ::testing::Test
{
protected:
    nytest::TempFolder dir;
};

TEST_F(StreamingReadTest, RawNetpbmSamplesInBothRowOrders)
{
    for (const NetpbmCase& c : netpbmCases()) {
        std::vector<uint8_t> file = bytesOf(c.header);
        file.insert(file.end(), c.raster.begin(), c.raster.end());
        const std::string path = dir.file("case.pnm");
        writeBytes(path, file);
        for (const NyUInt origin : {NYBASE_IMGORIGIN_TOP, NYBASE_IMGORIGIN_BOTTOM}) {
            NyResult result = 1;
            const Image image = loadFirstPage(path, 0, origin, &result);
            ASSERT_EQ(result, 0u) << c.name;
            const NyImageInfo info = infoOf(image.get());
            ASSERT_EQ(info.width, c.width) << c.name;
            ASSERT_EQ(info.height, c.height) << c.name;
            for (NyUInt i = 0; i < c.samples.size(); ++i) {
                EXPECT_EQ(sampleOf(image.get(), info.type, i), c.samples[i])
                    << c.name << ", sample " << i << ", origin " << origin;
            }
        }
    }
}

TEST_F(StreamingReadTest, JpegDecodesAsDjpegDoes)
{
    if (!hasProgram("djpeg"))
        GTEST_SKIP() << "libjpeg-turbo-progs is not installed";
    for (const NyUInt type : {NYBASE_IMGTYPE_RGB, NYBASE_IMGTYPE_GRAY}) {
        const Image picture = makePicture(type, 331, 217);
        const std::string jpeg = dir.file("page.jpg");
        const std::string reference = dir.file("reference.pnm");
        ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, jpeg.c_str()), 0u);
        int status = -1;
        runProgram({"djpeg", "-outfile", reference, jpeg}, &status);
        ASSERT_EQ(status, 0);
        const Image decoded = loadFirstPage(jpeg);
        const Image expected = loadFirstPage(reference);
        EXPECT_EQ(maxPixelDifference(decoded.get(), expected.get()), 0) << "type " << type;
    }
}

TEST_F(StreamingReadTest, FileThatShrankAfterOpeningIsDamaged)
{
    const Image picture = makePicture(NYBASE_IMGTYPE_RGB, 64, 48);
    for (const char* name : {"page.ppm", "page.jpg", "page.tif"}) {
        const std::string path = dir.file(name);
        ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u) << name;
        NyImgFmtReader reader = nullptr;
        ASSERT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, &reader), 0u) << name;
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(readBytes(path).size() / 2)), 0);
        NyImage image = nullptr;
        EXPECT_NE(NyImgFmt_LoadImageFromReader(reader, 0, nullptr, 0, 0, &image), 0u) << name;
        EXPECT_EQ(image, nullptr) << name;
        NyImgFmt_CloseImageReader(reader);
    }
}

} // namespace

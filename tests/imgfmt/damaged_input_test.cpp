// Cut and damaged files of every format give an error result, never a crash
// or a hang; the inputs that once crashed a reader stay here as fixtures.
#include "support/image_fixtures.h"
#include "temp_folder.h"

#include <algorithm>
#include <cstddef>
#include <dirent.h>
#include <gtest/gtest.h>
#include <random>

using namespace imgfmt_test;

namespace {

class DamagedInputTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        const std::string suffix = GetParam();
        const NyUInt type = suffix == "pbm" ? NYBASE_IMGTYPE_BINARY : NYBASE_IMGTYPE_RGB;
        Image picture = makePicture(type, 48, 40);
        const std::string path = dir.file("valid." + suffix);
        ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);
        valid = readBytes(path);
        const ReadOutcome outcome = readEverything(path, 0, NYBASE_IMGTYPE_RGB);
        ASSERT_EQ(outcome.result, 0u);
        ASSERT_EQ(outcome.misfit, "");
        damaged = dir.file("damaged." + suffix);
    }

    nytest::TempFolder dir;
    std::vector<uint8_t> valid;
    std::string damaged;
};

TEST_P(DamagedInputTest, EveryTruncationIsAnError)
{
    const std::string suffix = GetParam();
    // A GIF cut just before its trailer still holds every frame whole.
    const size_t whole = suffix == "gif" ? valid.size() - 1 : valid.size();
    // Every cut through the headers, then a sample of cuts through the data.
    for (size_t length = 0; length < whole; length += length < 600 ? 1 : 13) {
        writeBytes(damaged, std::vector<uint8_t>(valid.begin(),
                                                 valid.begin() + static_cast<ptrdiff_t>(length)));
        EXPECT_NE(readEverything(damaged).result, 0u)
            << "cut at " << length << " of " << valid.size();
    }
}

// Each read ends in an error the library lists, or in pages of the size
// their facts give.
TEST_P(DamagedInputTest, ChangedBytesGiveAResult)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes = valid;
        const int changes = 1 + round % 8;
        for (int i = 0; i < changes; ++i)
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        writeBytes(damaged, bytes);
        const ReadOutcome outcome = readEverything(damaged, 0, NYBASE_IMGTYPE_RGB);
        EXPECT_TRUE(outcome.result == 0 || isDocumentedReadError(outcome.result))
            << "round " << round << ": result " << outcome.result;
        EXPECT_EQ(outcome.misfit, "") << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, DamagedInputTest,
                         ::testing::Values("jpg", "png", "bmp", "tif", "pbm", "pgm", "ppm", "gif"));

struct Regression
{
    std::string path;
    NyUInt format; // the reader the input was fed to
};

// Inputs live in a folder named after the reader they crashed.
NyUInt formatOfFolder(const std::string& name)
{
    const struct
    {
        const char* folder;
        NyUInt format;
    } folders[] = {{"bmp", NYIMGFMT_TYPE_BMP}, {"jpeg", NYIMGFMT_TYPE_JPEG},
                   {"png", NYIMGFMT_TYPE_PNG}, {"tiff", NYIMGFMT_TYPE_TIFF},
                   {"pnm", NYIMGFMT_TYPE_PNM}, {"gif", NYIMGFMT_TYPE_GIF}};
    for (const auto& f : folders) {
        if (name == f.folder)
            return f.format;
    }
    return 0;
}

std::vector<Regression> regressionFiles()
{
    std::vector<Regression> files;
    const std::string root = IMGFMT_REGRESSION_DIR;
    DIR* formats = opendir(root.c_str());
    if (formats == nullptr)
        return files;
    while (const dirent* format = readdir(formats)) {
        if (format->d_name[0] == '.')
            continue;
        const std::string folder = root + "/" + format->d_name;
        if (DIR* inputs = opendir(folder.c_str())) {
            while (const dirent* input = readdir(inputs)) {
                if (input->d_name[0] != '.')
                    files.push_back({folder + "/" + input->d_name, formatOfFolder(format->d_name)});
            }
            closedir(inputs);
        }
    }
    closedir(formats);
    return files;
}

TEST(FuzzRegressions, InputsThatOnceCrashedAreRefused)
{
    const std::vector<Regression> files = regressionFiles();
    EXPECT_FALSE(files.empty());
    for (const Regression& file : files) {
        EXPECT_NE(readEverything(file.path).result, 0u) << file.path;
        EXPECT_NE(readEverything(file.path, file.format).result, 0u) << file.path;
    }
}

} // namespace

namespace {

void putBigEndian16(std::vector<uint8_t>& bytes, size_t at, unsigned value)
{
    bytes.at(at) = static_cast<uint8_t>(value >> 8);
    bytes.at(at + 1) = static_cast<uint8_t>(value);
}

void putLittleEndian16(std::vector<uint8_t>& bytes, size_t at, unsigned value)
{
    bytes.at(at) = static_cast<uint8_t>(value);
    bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

uint32_t crc32Of(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::vector<uint8_t> smallFile(const nytest::TempFolder& dir, const char* name, NyUInt type)
{
    Image picture = makePicture(type, 16, 16);
    const std::string path = dir.file(name);
    NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str());
    return readBytes(path);
}

// A few hundred bytes that claim a 12000 x 12000 picture are refused before
// anything of that size is allocated.
TEST(HugeClaims, SmallFilesCannotAskForHugePictures)
{
    nytest::TempFolder dir;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;

    std::vector<uint8_t> jpeg = smallFile(dir, "small.jpg", NYBASE_IMGTYPE_RGB);
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) { // start of frame
            putBigEndian16(jpeg, i + 5, 12000);
            putBigEndian16(jpeg, i + 7, 12000);
            break;
        }
    }
    files.emplace_back("huge.jpg", jpeg);

    std::vector<uint8_t> png = smallFile(dir, "small.png", NYBASE_IMGTYPE_RGB);
    putBigEndian16(png, 18, 12000); // IHDR width and height, low halves
    putBigEndian16(png, 22, 12000);
    const uint32_t crc = crc32Of(png.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        png.at(29 + i) = static_cast<uint8_t>(crc >> (24 - 8 * i));
    files.emplace_back("huge.png", png);

    std::vector<uint8_t> gif = smallFile(dir, "small.gif", NYBASE_IMGTYPE_GRAY);
    for (size_t i = 13; i + 9 < gif.size(); ++i) {
        if (gif[i] == 0x2C) { // image descriptor
            putLittleEndian16(gif, i + 5, 12000);
            putLittleEndian16(gif, i + 7, 12000);
            break;
        }
    }
    files.emplace_back("huge.gif", gif);

    // An 8-bit run-length bitmap whose data is nothing but its end mark.
    std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 4, 0, 0, 40, 0, 0, 0};
    bmp.resize(54 + 1024, 0);
    bmp[18] = 0xE0, bmp[19] = 0x2E; // width 12000
    bmp[22] = 0xE0, bmp[23] = 0x2E; // height 12000
    bmp[26] = 1;                    // planes
    bmp[28] = 8;                    // bits per pixel
    bmp[30] = 1;                    // run-length coded
    for (std::ptrdiff_t level = 0; level < 256; ++level)
        std::fill_n(bmp.begin() + 54 + 4 * level, 3, static_cast<uint8_t>(level));
    bmp.push_back(0);
    bmp.push_back(1);
    files.emplace_back("huge.bmp", bmp);

    for (const auto& [name, bytes] : files) {
        const std::string path = dir.file(name);
        writeBytes(path, bytes);
        NyResult result = 0;
        Image loaded = loadFirstPage(path, 0, 0, &result);
        EXPECT_EQ(result, NYIMGFMT_ERR_TOOLARGE) << name;
    }
}

} // namespace

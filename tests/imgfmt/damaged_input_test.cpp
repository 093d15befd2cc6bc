// Cut and damaged files of every format give an error result, never a crash
// or a hang; the inputs that once crashed a reader stay here as fixtures.
#include "support/image_fixtures.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <random>

using namespace imgfmt_test;

namespace {

// Opens (by content, or as the format given), counts and loads every page,
// measured and decoded; the first failing result, or 0.
NyResult readEverything(const std::string& path, NyUInt format = 0)
{
    NyImgFmtReader reader = nullptr;
    if (const NyResult opened = NyImgFmt_OpenImageReader(path.c_str(), format, &reader))
        return opened;
    NyUInt count = 0;
    NyImgFmt_GetImagePageCount(reader, &count);
    NyResult result = 0;
    for (NyUInt page = 0; page < count && result == 0; ++page) {
        NyImgFmtLoadInfo info{};
        result = NyImgFmt_LoadImageFromReader(reader, page, &info, 0, 0, nullptr);
        NyImage image = nullptr;
        if (result == 0)
            result =
                NyImgFmt_LoadImageFromReader(reader, page, nullptr, NYBASE_IMGTYPE_RGB, 1, &image);
        NyBase_DestroyImage(image);
    }
    NyImgFmt_CloseImageReader(reader);
    return result;
}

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
        ASSERT_EQ(readEverything(path), 0u);
        damaged = dir.file("damaged." + suffix);
    }

    TempDir dir;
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
        EXPECT_NE(readEverything(damaged), 0u) << "cut at " << length << " of " << valid.size();
    }
}

TEST_P(DamagedInputTest, ChangedBytesNeverCrash)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes = valid;
        const int changes = 1 + round % 8;
        for (int i = 0; i < changes; ++i)
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        writeBytes(damaged, bytes);
        readEverything(damaged);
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
        EXPECT_NE(readEverything(file.path), 0u) << file.path;
        EXPECT_NE(readEverything(file.path, file.format), 0u) << file.path;
    }
}

} // namespace

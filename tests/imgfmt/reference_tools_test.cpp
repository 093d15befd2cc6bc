// Against tools that no one here wrote: libtiff's tiffinfo and tiffdump and
// ImageMagick's identify read what the library writes, and the library reads
// what ImageMagick writes with the same pixels.
#include "support/image_fixtures.h"
#include "temp_folder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

using namespace imgfmt_test;

namespace {

std::string run(const std::vector<std::string>& argv)
{
    // A non-zero exit status counts as a test failure, but the output is still returned so that
    // the caller's checks run and show it.
    int status = -1;
    std::string out = runProgram(argv, &status);
    EXPECT_EQ(status, 0) << argv[0];
    return out;
}

// One line of identify's output, split into fields by the format string in identify().
struct Identified
{
    std::string format;
    unsigned width = 0;
    unsigned height = 0;
    long dpi = 0;
    std::string type;
    unsigned depth = 0;
};

Identified identify(const std::string& path)
{
    // The format string asks for the format, width, height, x resolution, resolution units, image
    // type and depth. The "[0]" suffix selects the first frame only, so a file with several pages
    // still gives a single line.
    std::istringstream in(
        run({"identify", "-format", "%m %w %h %x %U %[type] %z\n", path + "[0]"}));
    Identified id;
    double resolution = 0;
    std::string units;
    in >> id.format >> id.width >> id.height >> resolution >> units >> id.type >> id.depth;
    // Resolution given per centimetre is turned into dpi; for example 118.11 per centimetre times
    // 2.54 gives 300.0, which rounds to 300.
    id.dpi = std::lround(units == "PixelsPerCentimeter" ? resolution * 2.54 : resolution);
    return id;
}

class ReferenceToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test in this fixture runs outside tools, so a machine without them skips the tests
        // instead of failing.
        if (!hasProgram("identify") || !hasProgram("tiffinfo") || !hasProgram("tiffdump"))
            GTEST_SKIP() << "imagemagick or libtiff-tools is not installed";
    }
    nytest::TempFolder dir;
};

TEST_F(ReferenceToolsTest, IdentifyReadsEveryFormatWeWrite)
{
    // Each row pairs a written type and suffix with what identify should report; for example, a
    // BINARY page saved as JPEG is expected as Grayscale, and a GRAY page saved as PBM is expected
    // as Bilevel.
    const struct
    {
        const char* suffix;
        NyUInt type;
        const char* format;
        const char* imageType;
        bool resolution;
    } cases[] = {
        {"jpg", NYBASE_IMGTYPE_RGB, "JPEG", "TrueColor", true},
        {"jpg", NYBASE_IMGTYPE_BINARY, "JPEG", "Grayscale", true},
        {"png", NYBASE_IMGTYPE_BINARY, "PNG", "Bilevel", true},
        {"png", NYBASE_IMGTYPE_GRAY, "PNG", "Grayscale", true},
        {"png", NYBASE_IMGTYPE_BGRA, "PNG", "TrueColorAlpha", true},
        {"bmp", NYBASE_IMGTYPE_BINARY, "BMP", "Bilevel", true},
        {"bmp", NYBASE_IMGTYPE_GRAY, "BMP", "Grayscale", true},
        {"bmp", NYBASE_IMGTYPE_RGB, "BMP", "TrueColor", true},
        {"bmp", NYBASE_IMGTYPE_RGBA, "BMP", "TrueColorAlpha", true},
        {"tif", NYBASE_IMGTYPE_BINARY, "TIFF", "Bilevel", true},
        {"tif", NYBASE_IMGTYPE_RGBA, "TIFF", "TrueColorAlpha", true},
        {"pbm", NYBASE_IMGTYPE_GRAY, "PBM", "Bilevel", false},
        {"pgm", NYBASE_IMGTYPE_RGB, "PGM", "Grayscale", false},
        {"ppm", NYBASE_IMGTYPE_RGBA, "PPM", "TrueColor", false},
        {"gif", NYBASE_IMGTYPE_GRAY, "GIF", "Grayscale", false},
    };
    for (const auto& c : cases) {
        Image picture = makePicture(c.type, 123, 77, NYBASE_IMGORIGIN_TOP, 300);
        const std::string path = dir.file(std::string("page.") + c.suffix);
        ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);
        const Identified id = identify(path);
        const std::string row = std::string(c.suffix) + " type " + std::to_string(c.type);
        // rfind with position 0 is a prefix test: the reported format only has to begin with the
        // expected name.
        EXPECT_EQ(id.format.rfind(c.format, 0), 0u) << row << ": " << id.format;
        EXPECT_EQ(id.width, 123u) << row;
        EXPECT_EQ(id.height, 77u) << row;
        EXPECT_EQ(id.type, c.imageType) << row;
        // The dpi is checked only in rows whose resolution flag is set.
        if (c.resolution) {
            EXPECT_EQ(id.dpi, 300) << row;
        }
    }
}

TEST_F(ReferenceToolsTest, LibtiffToolsSeeTheCompressionAndResolution)
{
    const struct
    {
        NyUInt type;
        NyUInt compression;
        const char* scheme;
        const char* photometric;
        const char* compressionTag;
    } cases[] = {
        {NYBASE_IMGTYPE_BINARY, NYIMGFMT_TIFF_CCITT_G4, "CCITT Group 4", "min-is-white", "<4>"},
        {NYBASE_IMGTYPE_BINARY, NYIMGFMT_TIFF_NONE, "None", "min-is-white", "<1>"},
        {NYBASE_IMGTYPE_GRAY, NYIMGFMT_TIFF_LZW, "LZW", "min-is-black", "<5>"},
        {NYBASE_IMGTYPE_RGB, NYIMGFMT_TIFF_JPEG, "JPEG", "YCbCr", "<7>"},
        {NYBASE_IMGTYPE_BGR, NYIMGFMT_TIFF_CCITT_G4, "LZW", "RGB color", "<5>"},
    };
    for (const auto& c : cases) {
        // The page is written bottom-up, and its dpi is then set to 300 by 150, so that tiffinfo
        // must show the two resolutions apart.
        Image picture = makePicture(c.type, 200, 100, NYBASE_IMGORIGIN_BOTTOM, 300);
        NyBase_SetImageDpi(picture.get(), 300, 150);
        const std::string path = dir.file("page.tif");
        // The middle member chooses the TIFF compression. The last row asks for Group 4 on a
        // colour page and expects LZW in the file.
        const NyImgFmtSaveInfo info{80, c.compression, 80};
        ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, &info, path.c_str()), 0u);
        const std::string described = run({"tiffinfo", path});
        EXPECT_NE(described.find("Image Width: 200 Image Length: 100"), std::string::npos)
            << described;
        EXPECT_NE(described.find(std::string("Compression Scheme: ") + c.scheme), std::string::npos)
            << described;
        EXPECT_NE(described.find(std::string("Photometric Interpretation: ") + c.photometric),
                  std::string::npos)
            << described;
        EXPECT_NE(described.find("Resolution: 300, 150 pixels/inch"), std::string::npos)
            << described;
        const std::string dumped = run({"tiffdump", path});
        // tiffdump prints tag 259, Compression, as one SHORT value whose number is shown in angle
        // brackets.
        EXPECT_NE(dumped.find(std::string("Compression (259) SHORT (3) 1") + c.compressionTag),
                  std::string::npos)
            << dumped;
    }
}

TEST_F(ReferenceToolsTest, FilesWrittenByImageMagickReadWithTheSamePixels)
{
    // Each row runs convert with its options, then reads the result and expects readType. Lossy
    // rows allow a mean difference of up to 6; all other rows must match exactly.
    const struct
    {
        NyUInt type;
        std::vector<std::string> options;
        const char* target;
        NyUInt readType;
        bool lossy;
    } cases[] = {
        {NYBASE_IMGTYPE_RGB, {}, "im.png", NYBASE_IMGTYPE_RGB, false},
        {NYBASE_IMGTYPE_RGB, {"-interlace", "PNG"}, "interlaced.png", NYBASE_IMGTYPE_RGB, false},
        {NYBASE_IMGTYPE_RGB, {}, "im.bmp", NYBASE_IMGTYPE_BGR, false},
        {NYBASE_IMGTYPE_RGB, {}, "bmp3:im3.bmp", NYBASE_IMGTYPE_BGR, false},
        {NYBASE_IMGTYPE_RGB, {"-compress", "lzw"}, "im.tif", NYBASE_IMGTYPE_RGB, false},
        {NYBASE_IMGTYPE_RGB, {"-compress", "zip"}, "zip.tif", NYBASE_IMGTYPE_RGB, false},
        {NYBASE_IMGTYPE_RGB, {"-compress", "none"}, "plain.ppm", NYBASE_IMGTYPE_RGB, false},
        {NYBASE_IMGTYPE_RGB, {"-quality", "95"}, "im.jpg", NYBASE_IMGTYPE_RGB, true},
        {NYBASE_IMGTYPE_RGB, {"-interlace", "JPEG"}, "progressive.jpg", NYBASE_IMGTYPE_RGB, true},
        {NYBASE_IMGTYPE_GRAY, {}, "im.pgm", NYBASE_IMGTYPE_GRAY, false},
        {NYBASE_IMGTYPE_GRAY,
         {"-transparent", "#555555", "-define", "png:color-type=0"},
         "gray-transparent.png",
         NYBASE_IMGTYPE_RGBA,
         false},
        {NYBASE_IMGTYPE_GRAY, {"-compress", "none"}, "plain-gray.pgm", NYBASE_IMGTYPE_GRAY, false},
        {NYBASE_IMGTYPE_GRAY, {}, "im.gif", NYBASE_IMGTYPE_GRAY, true},
        {NYBASE_IMGTYPE_GRAY, {"-type", "Grayscale"}, "rle8.bmp", NYBASE_IMGTYPE_GRAY, false},
        {NYBASE_IMGTYPE_BINARY, {}, "im.pbm", NYBASE_IMGTYPE_BINARY, false},
        {NYBASE_IMGTYPE_BINARY,
         {"-compress", "none"},
         "plain-bw.pbm",
         NYBASE_IMGTYPE_BINARY,
         false},
        {NYBASE_IMGTYPE_BINARY, {"-compress", "group4"}, "g4.tif", NYBASE_IMGTYPE_BINARY, false},
        {NYBASE_IMGTYPE_BINARY, {"-type", "Bilevel"}, "bw.png", NYBASE_IMGTYPE_BINARY, false},
        {NYBASE_IMGTYPE_BINARY, {"-type", "Bilevel"}, "bw.bmp", NYBASE_IMGTYPE_BINARY, false},
    };
    for (const auto& c : cases) {
        Image picture = makePicture(c.type, 57, 43);
        const std::string source = dir.file("source.png");
        ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, source.c_str()), 0u);
        std::string target = c.target;
        // A target such as "bmp3:im3.bmp" is split at the colon. The file becomes dir/im3.bmp, and
        // convert is given "bmp3:" followed by that path, so the prefix picks the writer while the
        // file stays in the temporary folder.
        const size_t colon = target.find(':');
        const std::string file =
            dir.file(colon == std::string::npos ? target : target.substr(colon + 1));
        std::vector<std::string> argv = {"convert", source};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        argv.push_back(colon == std::string::npos ? file : target.substr(0, colon + 1) + file);
        run(argv);
        // The second byte of a netpbm file is the digit of its magic number, and 1 to 3 are the
        // plain ASCII forms.
        if (target.rfind("plain", 0) == 0) {
            EXPECT_LE(readBytes(file).at(1), '3') << "a plain netpbm file";
        }
        // The result starts non-zero, so the ASSERT passes only when the load itself reports 0.
        NyResult result = 1;
        Image loaded = loadFirstPage(file, 0, 0, &result);
        ASSERT_EQ(result, 0u) << c.target;
        EXPECT_EQ(infoOf(loaded.get()).type, c.readType) << c.target;
        if (c.lossy) {
            EXPECT_LE(meanPixelDifference(loaded.get(), picture.get()), 6.0) << c.target;
        } else {
            EXPECT_EQ(maxPixelDifference(loaded.get(), picture.get()), 0) << c.target;
        }
    }
}

TEST_F(ReferenceToolsTest, EveryPageOfAnImageMagickTiff)
{
    // The two pages differ in type and size, so reading the second page cannot match by accident
    // with the first.
    Image first = makePicture(NYBASE_IMGTYPE_RGB, 30, 20);
    Image second = makePicture(NYBASE_IMGTYPE_GRAY, 16, 40);
    const std::string a = dir.file("a.png");
    const std::string b = dir.file("b.png");
    ASSERT_EQ(NyImgFmt_SaveImage(first.get(), 0, nullptr, a.c_str()), 0u);
    ASSERT_EQ(NyImgFmt_SaveImage(second.get(), 0, nullptr, b.c_str()), 0u);
    const std::string path = dir.file("pages.tif");
    run({"convert", a, b, "-compress", "lzw", path});
    NyImgFmtReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, &reader), 0u);
    NyUInt count = 0;
    // The result is not checked; if the call fails, count stays 0 and the EXPECT below fails.
    NyImgFmt_GetImagePageCount(reader, &count);
    EXPECT_EQ(count, 2u);
    NyImage page = nullptr;
    // Index 1 is the second page, which was written from the gray picture.
    ASSERT_EQ(NyImgFmt_LoadImageFromReader(reader, 1, nullptr, 0, 0, &page), 0u);
    Image loaded(page);
    EXPECT_EQ(maxPixelDifference(page, second.get()), 0);
    NyImgFmt_CloseImageReader(reader);
}

} // namespace

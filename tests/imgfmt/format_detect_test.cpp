// Format types by suffix and by content.
#include "support/image_fixtures.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using namespace imgfmt_test;

namespace {

// Suffixes match in any case and only as the last dot-part of the file's own name: no dot, an
// empty suffix, a dot inside a directory name or a later suffix such as .bak all give UNSUPPORTED.
// An unknown suffix is still a successful call.
TEST(FormatBySuffix, TheTwelveSuffixesAndNothingElse)
{
    const struct
    {
        const char* name;
        NyUInt type;
    } cases[] = {
        {"a.jpg", NYIMGFMT_TYPE_JPEG},
        {"a.JPEG", NYIMGFMT_TYPE_JPEG},
        {"a.bmp", NYIMGFMT_TYPE_BMP},
        {"a.png", NYIMGFMT_TYPE_PNG},
        {"a.ppm", NYIMGFMT_TYPE_PNM},
        {"a.pgm", NYIMGFMT_TYPE_PNM},
        {"a.Pbm", NYIMGFMT_TYPE_PNM},
        {"a.tif", NYIMGFMT_TYPE_TIFF},
        {"/x/a.TIFF", NYIMGFMT_TYPE_TIFF},
        {"a.pdf", NYIMGFMT_TYPE_PDF},
        {"a.ofd", NYIMGFMT_TYPE_OFD},
        {"a.gif", NYIMGFMT_TYPE_GIF},
        {"a.txt", NYIMGFMT_TYPE_UNSUPPORTED},
        {"jpg", NYIMGFMT_TYPE_UNSUPPORTED},
        {"/d.jpg/name", NYIMGFMT_TYPE_UNSUPPORTED},
        {"a.", NYIMGFMT_TYPE_UNSUPPORTED},
        {"a.jpg.bak", NYIMGFMT_TYPE_UNSUPPORTED},
    };
    for (const auto& c : cases) {
        // Preset to a value no case expects, so a call that leaves type unwritten fails.
        NyUInt type = 99;
        EXPECT_EQ(NyImgFmt_GetImgFmtTypeFromFileName(c.name, &type), 0u) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
    }
}

// Each format is saved under its own suffix, then copied under a .txt name; detection and loading
// must both follow the bytes, not the name.
TEST(FormatByContent, WhateverTheSuffix)
{
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_RGB, 9, 7);
    const struct
    {
        const char* suffix;
        NyUInt type;
    } formats[] = {{"jpg", NYIMGFMT_TYPE_JPEG}, {"png", NYIMGFMT_TYPE_PNG},
                   {"bmp", NYIMGFMT_TYPE_BMP},  {"tif", NYIMGFMT_TYPE_TIFF},
                   {"ppm", NYIMGFMT_TYPE_PNM},  {"gif", NYIMGFMT_TYPE_GIF}};
    for (const auto& f : formats) {
        const std::string written = dir.file(std::string("page.") + f.suffix);
        ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, written.c_str()), 0u) << f.suffix;
        // The same bytes under a misleading name.
        const std::string misnamed = dir.file(std::string("misnamed-") + f.suffix + ".txt");
        writeBytes(misnamed, readBytes(written));
        NyUInt type = 99;
        EXPECT_EQ(NyImgFmt_GetImgFmtType(misnamed.c_str(), &type), 0u);
        EXPECT_EQ(type, f.type) << f.suffix;
        NyResult result = 1;
        Image loaded = loadFirstPage(misnamed, 0, 0, &result);
        EXPECT_EQ(result, 0u) << f.suffix;
    }
}

// Five bytes of text, an empty file and a file holding only the characters P2 are all read
// successfully as UNSUPPORTED. A missing file is an error that leaves type as it was, and a
// directory is a read error.
TEST(FormatByContent, UnknownShortAndMissingFiles)
{
    nytest::TempFolder dir;
    writeBytes(dir.file("text.jpg"), {'h', 'e', 'l', 'l', 'o'});
    writeBytes(dir.file("empty.png"), {});
    writeBytes(dir.file("plain.pgm"), {'P', '2'});
    NyUInt type = 99;
    EXPECT_EQ(NyImgFmt_GetImgFmtType(dir.file("text.jpg").c_str(), &type), 0u);
    EXPECT_EQ(type, NYIMGFMT_TYPE_UNSUPPORTED);
    EXPECT_EQ(NyImgFmt_GetImgFmtType(dir.file("empty.png").c_str(), &type), 0u);
    EXPECT_EQ(type, NYIMGFMT_TYPE_UNSUPPORTED);
    EXPECT_EQ(NyImgFmt_GetImgFmtType(dir.file("plain.pgm").c_str(), &type), 0u);
    EXPECT_EQ(type, NYIMGFMT_TYPE_UNSUPPORTED);
    type = 99;
    EXPECT_EQ(NyImgFmt_GetImgFmtType(dir.file("none.png").c_str(), &type), NYBASE_ERR_FILENOTEXIST);
    EXPECT_EQ(type, 99u);
    EXPECT_EQ(NyImgFmt_GetImgFmtType(dir.path().c_str(), &type), NYIMGFMT_ERR_READ);
}

// Each pointer argument of both detection calls is checked for null.
TEST(FormatDetection, NullArgumentsAreRefused)
{
    NyUInt type = 0;
    EXPECT_EQ(NyImgFmt_GetImgFmtTypeFromFileName(nullptr, &type), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgFmt_GetImgFmtTypeFromFileName("a.jpg", nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgFmt_GetImgFmtType(nullptr, &type), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgFmt_GetImgFmtType("a.jpg", nullptr), NYBASE_ERR_INVALIDARG);
}

} // namespace

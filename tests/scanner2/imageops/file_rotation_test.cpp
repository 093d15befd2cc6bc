// Turning files on disk: the page turns with its resolution, the file keeps
// its format and compression, files of several pages are left alone, and a
// failure names the file's problem.
#include "file_rotation.h"
#include "jpeg_quality.h"

#include "NyImgFmt.h"
#include "page_fixture.h"
#include "temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using page_fixture::bytesOf;
using page_fixture::grayAt;
using page_fixture::Image;

Image load(const std::string& name, NyImgFmtLoadInfo* info = nullptr)
{
    // info, when given, receives what the load reads, such as width, height and resolution.
    return page_fixture::loadFile(QString::fromStdString(name), info);
}

Image markedPage(int width, int height, NyUInt xDpi, NyUInt yDpi)
{
    // A white (255) page with a black 16-pixel square at its top-left, so that the square's new
    // corner shows which way the page turned.
    return page_fixture::markedPage(width, height, 255, xDpi, yDpi, 16);
}

class FileRotation : public ::testing::Test
{
protected:
    std::string write(const char* name, NyImage page, const NyImgFmtSaveInfo* info = nullptr)
    {
        // The path lies in the test's own temporary folder. A failed save is recorded without
        // stopping the test, and the path is still returned.
        const std::string path = m_folder.path() + "/" + name;
        EXPECT_EQ(NyImgFmt_SaveImage(page, 0, info, path.c_str()), NYBASE_ERR_OK) << name;
        return path;
    }
    QStringList entries() const
    {
        // Only file names, sorted by name, so the check can see that no temporary copy is left
        // next to the page.
        return QDir(QString::fromStdString(m_folder.path())).entryList(QDir::Files, QDir::Name);
    }

    nytest::TempFolder m_folder;
};

TEST_F(FileRotation, TheMarkFollowsEachTurn)
{
    const struct
    {
        int rotateType;
        int width, height;
        int markX, markY; // a pixel of the black square afterwards
    } rows[] = {
        {RotateType_Clockwise, 48, 64, 40, 2},
        {RotateType_180Degree, 64, 48, 60, 44},
        {RotateType_Anticlockwise, 48, 64, 2, 60},
        {9, 64, 48, 2, 2},
    };
    // Each row writes page.png afresh from the same 64 x 48 page, so every turn starts from the
    // mark at the top-left (0..15, 0..15). Clockwise gives 48 x 64 with the mark at the top-right,
    // so (40, 2) is black. 180 degrees puts it at the bottom-right, (60, 44). Anticlockwise puts
    // it at the bottom-left, (2, 60). The value 9, which is none of the three named turns, leaves
    // the page as it was, yet the call still succeeds and still reports a rewrite.
    for (const auto& row : rows) {
        const std::string name = write("page.png", markedPage(64, 48, 300, 300).get());
        bool rewritten = false;
        ASSERT_EQ(
            file_rotation::rotateFile(QString::fromStdString(name), row.rotateType, &rewritten),
            NYBASE_ERR_OK);
        EXPECT_TRUE(rewritten);
        const Image turned = load(name);
        ASSERT_TRUE(turned) << row.rotateType;
        NyImageInfo info{};
        NyBase_GetImageInfo(turned.get(), &info);
        EXPECT_EQ(static_cast<int>(info.width), row.width) << row.rotateType;
        EXPECT_EQ(static_cast<int>(info.height), row.height) << row.rotateType;
        EXPECT_EQ(grayAt(turned.get(), row.markX, row.markY), 0) << row.rotateType;
        // The centre keeps level 255, which shows that only the corner square is black and the
        // page was not darkened.
        EXPECT_EQ(grayAt(turned.get(), info.width / 2, info.height / 2), 255) << row.rotateType;
    }
    EXPECT_EQ(entries(), QStringList{"page.png"}) << "no temporary file is left behind";
}

TEST_F(FileRotation, ATiffKeepsItsCompressionAndItsResolutionTurns)
{
    const Image page = markedPage(64, 48, 200, 100);
    NyImage bilevel = nullptr;
    // The page becomes bilevel because CCITT Group 4 compresses only pages of one bit per pixel.
    ASSERT_EQ(NyBase_CloneImage(page.get(), NYBASE_IMGTYPE_BINARY, 0, &bilevel), NYBASE_ERR_OK);
    const Image bilevelPage(bilevel);
    NyBase_SetImageDpi(bilevel, 200, 100);
    const NyImgFmtSaveInfo g4{85, NYIMGFMT_TIFF_CCITT_G4, 85};
    const std::string name = write("page.tif", bilevel, &g4);
    // The file is confirmed as Group 4 before the turn, so the later check shows that the rewrite
    // kept the compression.
    ASSERT_EQ(save_fixture::tiffCompressions(QString::fromStdString(name)),
              QStringList{"CCITT Group 4"});

    bool rewritten = false;
    ASSERT_EQ(
        file_rotation::rotateFile(QString::fromStdString(name), RotateType_Clockwise, &rewritten),
        NYBASE_ERR_OK);
    EXPECT_TRUE(rewritten);
    EXPECT_EQ(save_fixture::tiffCompressions(QString::fromStdString(name)),
              QStringList{"CCITT Group 4"});
    NyImgFmtLoadInfo info{};
    ASSERT_TRUE(load(name, &info));
    EXPECT_EQ(info.width, 48u);
    EXPECT_EQ(info.height, 64u);
    // A quarter turn swaps the axes, and the resolutions swap with them: 200 x 100 dpi becomes 100
    // x 200, just as 64 x 48 becomes 48 x 64.
    EXPECT_EQ(info.xDpi, 100u);
    EXPECT_EQ(info.yDpi, 200u);
}

TEST_F(FileRotation, AJpegKeepsItsQuality)
{
    const Image page = save_fixture::makePage(120, 80, NYBASE_IMGTYPE_RGB);
    for (const NyUInt quality : {40u, 75u, 97u}) {
        const NyImgFmtSaveInfo info{quality, NYIMGFMT_TIFF_LZW, 85};
        const std::string name = write("page.jpg", page.get(), &info);
        // The estimate is checked before the turn, so a mismatch afterwards comes from the rewrite
        // and not from the estimator.
        ASSERT_EQ(jpeg_quality::estimate(name), static_cast<int>(quality));
        bool rewritten = false;
        ASSERT_EQ(file_rotation::rotateFile(QString::fromStdString(name), RotateType_Clockwise,
                                            &rewritten),
                  NYBASE_ERR_OK);
        EXPECT_EQ(jpeg_quality::estimate(name), static_cast<int>(quality));
    }
    // The estimate is 0 both for a file that is not a JPEG and for a file that does not exist.
    EXPECT_EQ(jpeg_quality::estimate(write("page.png", page.get())), 0);
    EXPECT_EQ(jpeg_quality::estimate(m_folder.path() + "/none.jpg"), 0);
}

TEST_F(FileRotation, FilesOfSeveralPagesAreLeftAlone)
{
    const QString pdf = save_fixture::writeDocument(
        QString::fromStdString(m_folder.path() + "/five.pdf"), 5, 64, 48, NYBASE_IMGTYPE_GRAY);
    ASSERT_FALSE(pdf.isEmpty());
    const QByteArray before = bytesOf(pdf);
    // rewritten starts true so that the test sees rotateFile clear it.
    bool rewritten = true;
    EXPECT_EQ(file_rotation::rotateFile(pdf, RotateType_180Degree, &rewritten), NYBASE_ERR_OK);
    EXPECT_FALSE(rewritten);
    // Byte-for-byte equality: the document is not even re-saved.
    EXPECT_EQ(bytesOf(pdf), before);
}

TEST_F(FileRotation, AMissingFileIsReportedAndNothingIsWritten)
{
    const QString missing = QString::fromStdString(m_folder.path() + "/gone.jpg");
    NyImgFmtReader reader = nullptr;
    // The expected result is whatever the reader gives for the missing path, so rotateFile must
    // pass that code on unchanged.
    const NyResult openResult = NyImgFmt_OpenImageReader(missing.toUtf8().constData(), 0, &reader);
    ASSERT_NE(openResult, NYBASE_ERR_OK);
    bool rewritten = true;
    EXPECT_EQ(file_rotation::rotateFile(missing, RotateType_Clockwise, &rewritten), openResult);
    EXPECT_FALSE(rewritten);
    EXPECT_TRUE(entries().isEmpty());
}

} // namespace

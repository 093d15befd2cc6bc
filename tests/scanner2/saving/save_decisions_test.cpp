// The decisions behind saving and exporting, without a window: formats and
// their indexes, TIFF compression by page type, the typed page list, the
// export's targets and the checks made on them, and the save path.
#include "export_plan.h"
#include "output_formats.h"
#include "output_quality.h"
#include "page_list.h"
#include "save_target.h"

#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Turns the temporary folder's std::string path into a QString.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

TEST(OutputFormats, TiffCompressionFollowsThePageType)
{
    struct Row
    {
        NyUInt type;
        int bw;
        int colour;
        NyUInt expected;
    };
    // Bilevel pages read the BW index and every other type the colour index; out-of-range indexes
    // such as 7 or -1 mean no compression; e.g. a grey page with colour index 2 gets JPEG.
    const Row rows[] = {
        {NYBASE_IMGTYPE_BINARY, 1, 2, NYIMGFMT_TIFF_LZW},
        {NYBASE_IMGTYPE_BINARY, 2, 1, NYIMGFMT_TIFF_CCITT_G4},
        {NYBASE_IMGTYPE_BINARY, 0, 1, NYIMGFMT_TIFF_NONE},
        {NYBASE_IMGTYPE_BINARY, 7, 2, NYIMGFMT_TIFF_NONE},
        {NYBASE_IMGTYPE_GRAY, 2, 1, NYIMGFMT_TIFF_LZW},
        {NYBASE_IMGTYPE_GRAY, 1, 2, NYIMGFMT_TIFF_JPEG},
        {NYBASE_IMGTYPE_RGB, 2, 0, NYIMGFMT_TIFF_NONE},
        {NYBASE_IMGTYPE_BGR, 2, -1, NYIMGFMT_TIFF_NONE},
        {NYBASE_IMGTYPE_RGBA, 0, 2, NYIMGFMT_TIFF_JPEG},
    };
    for (const Row& row : rows) {
        OutputQuality settings;
        settings.tiffCompressionBW = row.bw;
        settings.tiffCompressionColor = row.colour;
        settings.jpegQuality = 55;
        settings.tiffQuality = 66;
        const NyImgFmtSaveInfo info = pageSaveInfo(settings, row.type);
        EXPECT_EQ(info.tiffCompression, row.expected)
            << "type " << row.type << ", indexes " << row.bw << "/" << row.colour;
        // The quality settings pass through unchanged whatever the type and compression.
        EXPECT_EQ(info.jpegQuality, 55u);
        EXPECT_EQ(info.tiffJpegQuality, 66u);
    }
}

TEST(OutputFormats, ResavedTiffKeepsOnlyACompressionThatSuitsThePage)
{
    struct Row
    {
        NyUInt file;
        NyUInt type;
        NyUInt expected;
    };
    // The file's own compression is kept only when it suits the page type (G4 only for bilevel,
    // JPEG never for bilevel); anything else, an unreadable TIFF (0) included, becomes LZW.
    const Row rows[] = {
        {NYIMGFMT_TIFF_CCITT_G4, NYBASE_IMGTYPE_BINARY, NYIMGFMT_TIFF_CCITT_G4},
        {NYIMGFMT_TIFF_CCITT_G4, NYBASE_IMGTYPE_GRAY, NYIMGFMT_TIFF_LZW},
        {NYIMGFMT_TIFF_JPEG, NYBASE_IMGTYPE_RGB, NYIMGFMT_TIFF_JPEG},
        {NYIMGFMT_TIFF_JPEG, NYBASE_IMGTYPE_BINARY, NYIMGFMT_TIFF_LZW},
        {NYIMGFMT_TIFF_NONE, NYBASE_IMGTYPE_BINARY, NYIMGFMT_TIFF_NONE},
        {NYIMGFMT_TIFF_LZW, NYBASE_IMGTYPE_GRAY, NYIMGFMT_TIFF_LZW},
        {0, NYBASE_IMGTYPE_RGB, NYIMGFMT_TIFF_LZW},      // not a readable TIFF
        {32773, NYBASE_IMGTYPE_GRAY, NYIMGFMT_TIFF_LZW}, // PackBits: not written
    };
    for (const Row& row : rows) {
        EXPECT_EQ(output_formats::resaveTiffCompression(row.file, row.type), row.expected)
            << "file " << row.file << ", page type " << row.type;
    }
}

TEST(OutputFormats, IndexesFiltersAndExtensions)
{
    const QStringList filters = output_formats::nameFilters();
    // Ten filters, with TIFF at index 6 and GIF last at 9.
    ASSERT_EQ(filters.size(), 10);
    EXPECT_EQ(filters.front(), "JPG - JPEG / JFIF(*.jpg)");
    EXPECT_EQ(filters.at(6), "TIF - TIFF Revision 6(*.tif)");
    EXPECT_EQ(filters.back(), "GIF - Graphics Interchange Format(*.gif)");

    // clampedFormatIndex pulls an index to the nearest end, while formatIndexOrFirst replaces any
    // out-of-range index with 0.
    EXPECT_EQ(output_formats::clampedFormatIndex(12), 9);
    EXPECT_EQ(output_formats::clampedFormatIndex(-3), 0);
    EXPECT_EQ(output_formats::clampedFormatIndex(7), 7);
    EXPECT_EQ(output_formats::formatIndexOrFirst(10), 0);
    EXPECT_EQ(output_formats::formatIndexOrFirst(-1), 0);
    EXPECT_EQ(output_formats::formatIndexOrFirst(9), 9);

    EXPECT_EQ(output_formats::extensionOf(9), ".gif");
    // Indexes 10 to 12 lie past the ten filters yet still have extensions; anything outside 0 to
    // 12 has none.
    EXPECT_EQ(output_formats::extensionOf(10), ".pdf");
    EXPECT_EQ(output_formats::extensionOf(11), ".ofd");
    EXPECT_EQ(output_formats::extensionOf(12), ".rtf");
    EXPECT_TRUE(output_formats::extensionOf(13).isEmpty());
    EXPECT_TRUE(output_formats::extensionOf(-1).isEmpty());

    EXPECT_EQ(output_formats::withExtension("scan", ".jpg"), "scan.jpg");
    EXPECT_EQ(output_formats::withExtension("scan.jpg", ".jpg"), "scan.jpg");
    // The suffix match is case-sensitive, so .JPG gets .jpg appended.
    EXPECT_EQ(output_formats::withExtension("scan.JPG", ".jpg"), "scan.JPG.jpg");
}

TEST(PageList, TypedListsOfFivePagesWithTwoChosen)
{
    struct Row
    {
        const char* text;
        bool legal;
        std::vector<int> exported;
    };
    const std::vector<int> chosen{1, 3};
    // Text is 1-based and the indexes 0-based; duplicates merge and come out sorted, a leading
    // zero is read ("03" is page 3), and reversed, zero, too large, incomplete, empty or
    // overflowing entries make the text illegal, and the chosen pages are used instead.
    const Row rows[] = {
        {"1,3-4", true, {0, 2, 3}}, {"2,2,1-2", true, {0, 1}}, {"5-5", true, {4}},
        {"03", true, {2}},          {"4-2", false, chosen},    {"0", false, chosen},
        {"6", false, chosen},       {"007", false, chosen},    {"3-", false, chosen},
        {"-3", false, chosen},      {"1-2-3", false, chosen},  {"1,,2", false, chosen},
        {"1,", false, chosen},      {"", false, chosen},       {"99999999999", false, chosen},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(page_list::isLegal(row.text, 5), row.legal) << '"' << row.text << '"';
        EXPECT_EQ(page_list::exportIndexes(page_list::Range::Nominated, row.text, 5, chosen),
                  row.exported)
            << '"' << row.text << '"';
    }
    // Range::All ignores the text; Range::Chosen sorts the chosen pages and drops duplicates.
    EXPECT_EQ(page_list::exportIndexes(page_list::Range::All, "1", 5, chosen),
              (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(page_list::exportIndexes(page_list::Range::Chosen, "1", 5, {3, 1, 3}),
              (std::vector<int>{1, 3}));
}

TEST(ExportPlan, TargetsAreNumberedUnlessOneFileOfOnePage)
{
    const export_plan::Target target{"/out/", "scan", ".jpg"};
    struct Row
    {
        const char* what;
        bool multiPage;
        std::vector<int> pageCounts;
        QStringList expected;
    };
    // Only one file of one page, or a multi-page export, takes the bare name; a file of zero pages
    // adds no target and the numbering runs on.
    const Row rows[] = {
        {"one file of one page", false, {1}, {"/out/scan.jpg"}},
        {"two files of one page", false, {1, 1}, {"/out/scan001.jpg", "/out/scan002.jpg"}},
        {"one file of three pages",
         false,
         {3},
         {"/out/scan001.jpg", "/out/scan002.jpg", "/out/scan003.jpg"}},
        {"numbers count on across files",
         false,
         {2, 0, 1},
         {"/out/scan001.jpg", "/out/scan002.jpg", "/out/scan003.jpg"}},
        {"one multi-page file", true, {3, 2}, {"/out/scan.jpg"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(export_plan::targetFiles(target, row.multiPage, row.pageCounts), row.expected)
            << row.what;
    }
    // Numbers pad to three digits and widen past them: the 999th target is scan999 and the 1000th
    // scan1000.
    const QStringList thousand = export_plan::targetFiles(target, false, {1000});
    ASSERT_EQ(thousand.size(), 1000);
    EXPECT_EQ(thousand.at(998), "/out/scan999.jpg");
    EXPECT_EQ(thousand.back(), "/out/scan1000.jpg");
}

TEST(ExportPlan, ATargetThatIsAListedFileIsFoundByNameOrOnDisk)
{
    nytest::TempFolder folder;
    const QString dir = q(folder.dir());
    // An empty file on disk plus a symbolic link to it as a second name.
    QFile(dir + "page.jpg").open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(dir + "page.jpg", dir + "alias.jpg"));

    EXPECT_EQ(export_plan::firstListedTarget({dir + "a.jpg", dir + "page.jpg"}, {dir + "page.jpg"}),
              dir + "page.jpg");
    // The link is matched through the file on disk, and the target is returned as given, not
    // resolved.
    EXPECT_EQ(export_plan::firstListedTarget({dir + "/alias.jpg"}, {dir + "page.jpg"}),
              dir + "/alias.jpg")
        << "another name of a listed file";
    // The doubled slash is matched after standardising the name, but the target comes back
    // unchanged.
    EXPECT_EQ(export_plan::firstListedTarget({dir + "//page.jpg"}, {dir + "page.jpg"}),
              dir + "//page.jpg")
        << "names are compared standardised";
    EXPECT_TRUE(export_plan::firstListedTarget({dir + "new.jpg"}, {dir + "page.jpg"}).isEmpty());
    // existingTargets keeps only targets present on disk, in the order given.
    EXPECT_EQ(export_plan::existingTargets({dir + "new.jpg", dir + "page.jpg"}),
              QStringList{dir + "page.jpg"});
}

TEST(ExportPlan, OnlyAnExistingAbsoluteFolderTakesFiles)
{
    nytest::TempFolder folder;
    const QString dir = q(folder.dir());
    QFile(dir + "file").open(QIODevice::WriteOnly);
    EXPECT_EQ(export_plan::checkFolder(dir), NYBASE_ERR_OK);
    EXPECT_EQ(export_plan::checkFolder(QString()), NYBASE_ERR_FILENOTEXIST);
    EXPECT_EQ(export_plan::checkFolder("relative/"), NYBASE_ERR_FILENOTEXIST);
    EXPECT_EQ(export_plan::checkFolder(dir + "missing/"), NYBASE_ERR_FILENOTEXIST);
    // A path that exists as a plain file is refused like a missing folder.
    EXPECT_EQ(export_plan::checkFolder(dir + "file"), NYBASE_ERR_FILENOTEXIST);
}

TEST(SaveTarget, PathOfTheChosenName)
{
    // A fixed time makes the subfolder name predictable: two-digit year, month and day, then
    // hours, minutes and seconds joined by dots.
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(save_target::dateSubFolder("/out/", now), "/out/24-03-05 14.07.09/");
    EXPECT_EQ(save_target::savePath("/out/scan", ".jpg", false, now), "/out/scan.jpg");
    EXPECT_EQ(save_target::savePath("/out/scan.JPG", ".jpg", false, now), "/out/scan.JPG.jpg");
    // With the subfolder flag the file goes into the dated folder, and the doubled slash is
    // collapsed.
    EXPECT_EQ(save_target::savePath("/out//scan.tif", ".tif", true, now),
              "/out/24-03-05 14.07.09/scan.tif");
    // A 600-character name gives an empty path rather than a path that is too long.
    EXPECT_TRUE(save_target::savePath("/" + QString(600, 'a'), ".jpg", false, now).isEmpty());

    EXPECT_EQ(save_target::startFolderOf("/out/sub/scan.jpg"), "/out/sub");
    // The start folder is the parent without its trailing slash; a file in the root, a bare name
    // and an empty string all give none.
    EXPECT_TRUE(save_target::startFolderOf("/scan.jpg").isEmpty());
    EXPECT_TRUE(save_target::startFolderOf("scan.jpg").isEmpty());
    EXPECT_TRUE(save_target::startFolderOf(QString()).isEmpty());
}

} // namespace

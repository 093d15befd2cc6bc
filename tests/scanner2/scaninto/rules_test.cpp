// The decisions behind the scan-into dialog, the insert position and the
// output quality, without widgets: the format table, the destination check,
// the scheme list value, the scheme name rules and the quality values.
#include "aquireinto_save_param.h"
#include "aquireinto_store.h"
#include "dialog_insertindex.h"
#include "dialog_writesettings.h"
#include "output_quality.h"
#include "scheme_name_rules.h"

#include <gtest/gtest.h>

namespace {

// Gives a std::string so that EXPECT_EQ compares contents with the rows' char literals instead of
// pointers, and prints both sides on failure.
std::string text(const QString& value)
{
    return value.toStdString();
}

TEST(ScanIntoFormats, ExtensionOcrAndListedEntry)
{
    struct Row
    {
        int stored;
        const char* extension; // of the stored index itself
        bool ocr;
        int listed; // the entry the dialog shows for it
    };
    // Stored 0 to 9 are the listed entries themselves. 10 and 11 are the OCR forms of pdf and ofd
    // and show as entry 9. 12 and 500 fall back to jpg and entry 0. Negatives give jpg but no
    // listed entry (-1). Example: 10 gives pdf, OCR and entry 9.
    const Row rows[] = {
        {0, "jpg", false, 0},   {1, "bmp", false, 1},   {2, "png", false, 2},
        {3, "ppm", false, 3},   {4, "pgm", false, 4},   {5, "pbm", false, 5},
        {6, "tif", false, 6},   {7, "pdf", false, 7},   {8, "ofd", false, 8},
        {9, "gif", false, 9},   {10, "pdf", true, 9},   {11, "ofd", true, 9},
        {12, "jpg", false, 0},  {500, "jpg", false, 0}, {-1, "jpg", false, -1},
        {-7, "jpg", false, -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(text(formatExtension(row.stored)), row.extension) << "format " << row.stored;
        EXPECT_EQ(formatIsOcr(row.stored), row.ocr) << "format " << row.stored;
        EXPECT_EQ(listedFormatIndex(row.stored), row.listed) << "format " << row.stored;
        // What the dialog offers never goes through OCR.
        EXPECT_FALSE(formatIsOcr(listedFormatIndex(row.stored))) << "format " << row.stored;
    }
}

TEST(ScanIntoDestination, FolderAbsoluteAndPrefixOneSafeName)
{
    struct Row
    {
        const char* folder;
        const char* prefix;
        DestinationProblem expected;
    };
    // The prefix bound lies between these two: 240 bytes are accepted and 241 are refused as
    // UnsafePrefix.
    const std::string longPrefix(241, 'a');
    const std::string longestPrefix(240, 'a');
    // Three bytes a character: the limit counts bytes, not characters.
    std::string longestCjkPrefix;
    // 80 characters of three bytes make 240 bytes, the same as longestPrefix. The added 'a' gives
    // 241 bytes at only 81 characters, and that is refused.
    for (int i = 0; i < 80; ++i) {
        longestCjkPrefix += "扫";
    }
    const std::string longCjkPrefix = longestCjkPrefix + "a";
    // Every accepted folder starts with '/', while empty, relative, '~/' and ':/' paths are
    // refused. A prefix may be empty, non-ASCII or hold a dot. It may not be '.' or '..', hold a
    // path separator, one of : * ? " < > |, or a control character, or pass 240 bytes.
    const Row rows[] = {
        {"/home/op/Documents/PelmorScan/AquireInto/", "DOVozu", DestinationProblem::None},
        {"/data/", "", DestinationProblem::None},
        {"/data/", "扫描", DestinationProblem::None},
        {"/data/", "scan.v2", DestinationProblem::None},
        {"/data/", longestPrefix.c_str(), DestinationProblem::None},
        {"/data/", longestCjkPrefix.c_str(), DestinationProblem::None},
        {"", "DOVozu", DestinationProblem::FolderNotAbsolute},
        {"relative/folder/", "DOVozu", DestinationProblem::FolderNotAbsolute},
        {"~/scans/", "DOVozu", DestinationProblem::FolderNotAbsolute},
        {":/resources/", "DOVozu", DestinationProblem::FolderNotAbsolute},
        {"/data/", "../escape", DestinationProblem::UnsafePrefix},
        {"/data/", "..", DestinationProblem::UnsafePrefix},
        {"/data/", ".", DestinationProblem::UnsafePrefix},
        {"/data/", "a/b", DestinationProblem::UnsafePrefix},
        {"/data/", "a\\b", DestinationProblem::UnsafePrefix},
        {"/data/", "a:b", DestinationProblem::UnsafePrefix},
        {"/data/", "a*", DestinationProblem::UnsafePrefix},
        {"/data/", "a?", DestinationProblem::UnsafePrefix},
        {"/data/", "a\"b", DestinationProblem::UnsafePrefix},
        {"/data/", "<a>", DestinationProblem::UnsafePrefix},
        {"/data/", "a|b", DestinationProblem::UnsafePrefix},
        {"/data/", "a\nb", DestinationProblem::UnsafePrefix},
        {"/data/", "a\tb", DestinationProblem::UnsafePrefix},
        {"/data/", longPrefix.c_str(), DestinationProblem::UnsafePrefix},
        {"/data/", longCjkPrefix.c_str(), DestinationProblem::UnsafePrefix},
    };
    // A fresh record per row, so only the folder and the prefix differ from the defaults.
    for (const Row& row : rows) {
        AquireIntoSaveParam param;
        param.savePath = QString::fromUtf8(row.folder);
        param.namePrefix = QString::fromUtf8(row.prefix);
        EXPECT_EQ(destinationProblem(param), row.expected)
            << "folder '" << row.folder << "' prefix '" << row.prefix << "'";
    }
}

TEST(SchemeList, SplitKeepsOrderAndSkipsEmptyParts)
{
    struct Row
    {
        const char* stored;
        QStringList listed;
    };
    // Parts are split at commas and empty ones are dropped. Order and case are kept, so
    // 'Office,office' stays two names.
    const Row rows[] = {
        {"", {}},
        {"a", {"a"}},
        {"office,home,扫描", {"office", "home", "扫描"}},
        {"office,home,", {"office", "home"}},
        {"office,,home", {"office", "home"}},
        {",office", {"office"}},
        {",", {}},
        {"Office,office", {"Office", "office"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(listedSchemeNames(QString::fromUtf8(row.stored)), row.listed) << row.stored;
    }
}

TEST(SchemeList, AppendRemoveAndRename)
{
    struct Row
    {
        const char* operation;
        const char* stored;
        const char* name;
        const char* newName; // rename only
        const char* expected;
    };
    // with appends only an absent name, compared case-sensitively ('A' joins 'a,b'). without
    // removes only the first match ('a,b,a' less 'a' gives 'b,a'). renamed replaces only the first
    // match, in place. An unknown name changes nothing, and every result drops empty parts, as
    // ',a,,b' less 'a' gives 'b'.
    const Row rows[] = {
        {"with", "", "a", nullptr, "a"},           {"with", "a", "b", nullptr, "a,b"},
        {"with", "a,b", "a", nullptr, "a,b"},      {"with", "a,b", "A", nullptr, "a,b,A"},
        {"with", "a,b,", "c", nullptr, "a,b,c"},   {"without", "a,b,c", "b", nullptr, "a,c"},
        {"without", "a,b,a", "a", nullptr, "b,a"}, {"without", "a", "a", nullptr, ""},
        {"without", "a,b", "x", nullptr, "a,b"},   {"renamed", "a,b,c", "b", "z", "a,z,c"},
        {"renamed", "a,b,b", "b", "z", "a,z,b"},   {"renamed", "a,b", "x", "z", "a,b"},
        {"without", ",a,,b", "a", nullptr, "b"},   {"renamed", "a,,b,", "b", "z", "a,z"},
    };
    for (const Row& row : rows) {
        const QString stored = QString::fromUtf8(row.stored);
        const QString name = QString::fromUtf8(row.name);
        QString result;
        // Anything but 'with' or 'without' is a rename, the only branch that reads newName, so the
        // rows holding nullptr there never pass it to fromUtf8.
        if (std::string(row.operation) == "with") {
            result = cfgNameListWith(stored, name);
        } else if (std::string(row.operation) == "without") {
            result = cfgNameListWithout(stored, name);
        } else {
            result = cfgNameListRenamed(stored, name, QString::fromUtf8(row.newName));
        }
        EXPECT_EQ(text(result), row.expected)
            << row.operation << " '" << row.stored << "' " << row.name;
    }
}

TEST(SchemeNames, RefusedWithTheirReason)
{
    // These are the names the list would show. The third argument is the stored list with the
    // candidate already appended, so the length rule sees the list as it would be stored.
    const QStringList entries = {"Default scheme", "office", "home"};
    struct Row
    {
        const char* name;
        SchemeNameProblem expected;
    };
    // The entries are checked first: 'Default scheme' is also a default name, yet it reports
    // AlreadyExists. Reserved names match case-sensitively, so 'Login' passes where 'login' is
    // refused. The forbidden characters are the comma that splits the list, the brackets of a
    // section header and line breaks.
    const Row rows[] = {
        {"archive", SchemeNameProblem::None},
        {"档案", SchemeNameProblem::None},
        {"Office", SchemeNameProblem::None}, // names are compared case-sensitively
        {"Login", SchemeNameProblem::None},
        {"office", SchemeNameProblem::AlreadyExists},
        {"Default scheme", SchemeNameProblem::AlreadyExists},
        {"global", SchemeNameProblem::Reserved},
        {"login", SchemeNameProblem::Reserved},
        {"aquire", SchemeNameProblem::Reserved},
        {"save", SchemeNameProblem::Reserved},
        {"saveParam", SchemeNameProblem::Reserved},
        {"info", SchemeNameProblem::Reserved},
        {"insertScan", SchemeNameProblem::Reserved},
        {"saveAs", SchemeNameProblem::Reserved},
        {"export", SchemeNameProblem::Reserved},
        {"adjust", SchemeNameProblem::Reserved},
        {"autoCrop", SchemeNameProblem::Reserved},
        {"mqtt", SchemeNameProblem::Reserved},
        // The default scheme's name in the source and in every language.
        {"default scheme", SchemeNameProblem::Reserved},
        {"默认方案", SchemeNameProblem::Reserved},
        {"預設方案", SchemeNameProblem::Reserved},
        {"a,b", SchemeNameProblem::ForbiddenCharacter},
        {"[a", SchemeNameProblem::ForbiddenCharacter},
        {"a]", SchemeNameProblem::ForbiddenCharacter},
        {"a\nb", SchemeNameProblem::ForbiddenCharacter},
        {"a\rb", SchemeNameProblem::ForbiddenCharacter},
    };
    for (const Row& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        EXPECT_EQ(schemeNameProblem(name, entries, "office,home," + name), row.expected)
            << row.name;
    }
}

TEST(SchemeNames, TheListStaysWithin511Bytes)
{
    const QStringList entries = {"Default scheme"};
    // 20 three-byte characters: the length that the name-input box allows.
    const QString name = QString(20, QChar(0x626B));
    // 450 bytes of 'x', a comma and the 60-byte name make exactly 511 bytes, which is accepted;
    // one more 'x' makes 512 and gives ListTooLong.
    const QString before = QString(511 - 1 - 60, QLatin1Char('x'));
    EXPECT_EQ(schemeNameProblem(name, entries, before + "," + name), SchemeNameProblem::None);
    EXPECT_EQ(schemeNameProblem(name, entries, before + "x," + name),
              SchemeNameProblem::ListTooLong);
}

TEST(OutputQuality, HandEditedValuesAreNormalised)
{
    struct Row
    {
        OutputQuality stored;
        OutputQuality expected;
    };
    // The two qualities clamp to 0..100 (150 to 100, -5 to 0, 101 to 100). A compression outside
    // 0..2 becomes 0 rather than the nearest bound, so 5, 3 and 7 all give 0.
    const Row rows[] = {
        {{80, 1, 1, 80}, {80, 1, 1, 80}},     {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{100, 2, 2, 100}, {100, 2, 2, 100}}, {{150, 1, 1, -5}, {100, 1, 1, 0}},
        {{-1, 5, -1, 101}, {0, 0, 0, 100}},   {{50, 3, 7, 50}, {50, 0, 0, 50}},
    };
    // Fields are compared one at a time, and each failure streams the stored value of that field.
    for (const Row& row : rows) {
        const OutputQuality q = normalisedOutputQuality(row.stored);
        EXPECT_EQ(q.jpegQuality, row.expected.jpegQuality) << row.stored.jpegQuality;
        EXPECT_EQ(q.tiffCompressionBW, row.expected.tiffCompressionBW)
            << row.stored.tiffCompressionBW;
        EXPECT_EQ(q.tiffCompressionColor, row.expected.tiffCompressionColor)
            << row.stored.tiffCompressionColor;
        EXPECT_EQ(q.tiffQuality, row.expected.tiffQuality) << row.stored.tiffQuality;
    }
}

TEST(OutputQuality, TiffCompressionByPageType)
{
    struct Row
    {
        NyUInt imageType;
        int bw;
        int color;
        NyUInt expected;
    };
    // Binary pages follow the black-and-white setting (0 none, 1 LZW, 2 CCITT G4). Every other
    // type follows the colour setting (0 none, 1 LZW, 2 JPEG). Gray with bw 2 and colour 0 gives
    // none, so bw plays no part for gray. Out-of-range values such as 9 and -1 give none.
    const Row rows[] = {
        {NYBASE_IMGTYPE_BINARY, 0, 2, NYIMGFMT_TIFF_NONE},
        {NYBASE_IMGTYPE_BINARY, 1, 2, NYIMGFMT_TIFF_LZW},
        {NYBASE_IMGTYPE_BINARY, 2, 0, NYIMGFMT_TIFF_CCITT_G4},
        {NYBASE_IMGTYPE_BINARY, 9, 1, NYIMGFMT_TIFF_NONE},
        {NYBASE_IMGTYPE_GRAY, 2, 0, NYIMGFMT_TIFF_NONE},
        {NYBASE_IMGTYPE_GRAY, 2, 1, NYIMGFMT_TIFF_LZW},
        {NYBASE_IMGTYPE_BGR, 0, 2, NYIMGFMT_TIFF_JPEG},
        {NYBASE_IMGTYPE_RGBA, 1, -1, NYIMGFMT_TIFF_NONE},
    };
    for (const Row& row : rows) {
        // Qualities of 70 and 60 lie inside 0..100, so they must pass through unchanged in each
        // row.
        const NyImgFmtSaveInfo info = pageSaveInfo({70, row.bw, row.color, 60}, row.imageType);
        EXPECT_EQ(info.tiffCompression, row.expected)
            << "type " << row.imageType << " bw " << row.bw << " colour " << row.color;
        EXPECT_EQ(info.jpegQuality, 70u);
        EXPECT_EQ(info.tiffJpegQuality, 60u);
    }
    // pageSaveInfo clamps as well: 150 becomes 100 and -3 becomes 0 without a prior call to
    // normalisedOutputQuality.
    EXPECT_EQ(pageSaveInfo({150, 1, 1, -3}, NYBASE_IMGTYPE_GRAY).jpegQuality, 100u);
    EXPECT_EQ(pageSaveInfo({150, 1, 1, -3}, NYBASE_IMGTYPE_GRAY).tiffJpegQuality, 0u);
}

TEST(WriteSettingsRows, ShownForEachFormat)
{
    struct Row
    {
        int format;
        bool tiff;
        bool jpeg;
    };
    // Only tif (6) shows the TIFF compression row. jpg (0), pdf (7) and ofd (8) show the JPEG
    // quality row. Other formats and out-of-range ones show neither.
    const Row rows[] = {
        {0, false, true},  {1, false, false}, {2, false, false},  {3, false, false},
        {4, false, false}, {5, false, false}, {6, true, false},   {7, false, true},
        {8, false, true},  {9, false, false}, {-1, false, false}, {10, false, false},
    };
    for (const Row& row : rows) {
        const WriteSettingsRows rowsShown = writeSettingsRows(row.format);
        EXPECT_EQ(rowsShown.tiff, row.tiff) << "format " << row.format;
        EXPECT_EQ(rowsShown.jpeg, row.jpeg) << "format " << row.format;
    }
}

TEST(InsertPosition, FromTheChoiceTheListAndTheCurrentPage)
{
    struct Row
    {
        int type;
        int count;
        int current;
        int expected;
    };
    // BeforeFirst gives 0, BeforeCurrent gives the current page (2) and AfterCurrent the page
    // after it (3). AfterLast gives -1, and so do AfterCurrent on the last page (4 of 5), an empty
    // list, no current page and an unknown type.
    const Row rows[] = {
        {InsertType_BeforeFirst, 5, 2, 0},
        {InsertType_BeforeCurrent, 5, 2, 2},
        {InsertType_AfterCurrent, 5, 2, 3},
        {InsertType_AfterLast, 5, 2, -1},
        {InsertType_AfterCurrent, 5, 4, -1},
        {InsertType_BeforeFirst, 0, -1, -1},
        {InsertType_BeforeCurrent, 0, -1, -1},
        {InsertType_AfterCurrent, 0, -1, -1},
        {InsertType_BeforeCurrent, 3, -1, -1},
        {InsertType_AfterCurrent, 3, -1, -1},
        {7, 5, 2, -1},
        {-1, 5, 2, -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(insertPosition(row.type, row.count, row.current), row.expected)
            << "type " << row.type << " count " << row.count << " current " << row.current;
    }
}

} // namespace

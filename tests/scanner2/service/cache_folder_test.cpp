/*
 * Tests the cache-folder helpers on real files in a temporary folder: size text for labels,
 * deriving and recognising a folder named Cache, the name shapes of run folders and page files,
 * measuring, and clearing. Clearing is expected to work only in a folder named Cache, to remove
 * only run folders and page files there without following links, and to name each path it could
 * not remove.
 */
#include "cache_folder.h"

#include "service_fixture.h"
#include "temp_folder.h"
#include "unremovable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>

namespace {

using namespace cache_folder;
using service_fixture::writeFile;

// These are lowercase names of the shape isRunFolderName accepts; kPage with .jpg or .bmp makes a
// page file name.
const char kRunA[] = "0f8fad5b-d9cb-469f-a165-70867728950e";
const char kRunB[] = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
const char kPage[] = "9b2f2b3c-2c7e-4d0e-8f5a-1c2d3e4f5a6b";

TEST(CacheFolder, SizeTextForTheLabels)
{
    struct Row
    {
        qint64 bytes;
        const char* number;
        int unit;
        const char* grouped;
    };
    // A size moves up a unit only when it is above 1024 of the current one: 1024 stays 1024.00
    // bytes, 1025 is 1.00 KB, and 123456 / 1024 = 120.5625 shows as 120.56.
    const Row rows[] = {
        {0, "0.00", 0, "0"},
        {1024, "1024.00", 0, "1,024"},
        {1025, "1.00", 1, "1,025"},
        {123456, "120.56", 1, "123,456"},
        {1234567, "1.18", 2, "1,234,567"},
        {3LL * 1024 * 1024 * 1024, "3.00", 3, "3,221,225,472"},
        // The units end at GB.
        {2048LL * 1024 * 1024 * 1024, "2048.00", 3, "2,199,023,255,552"},
    };
    for (const Row& row : rows) {
        const SizeText text = sizeText(row.bytes);
        EXPECT_EQ(text.number.toStdString(), row.number) << row.bytes;
        EXPECT_EQ(text.unitIndex, row.unit) << row.bytes;
        EXPECT_EQ(text.bytes.toStdString(), row.grouped) << row.bytes;
    }
}

TEST(CacheFolder, ChosenFolderEndsInCache)
{
    struct Row
    {
        const char* chosen;
        const char* folder;
        bool clearable;
    };
    // By the rows, a name ending in cache in any letter case is kept with a slash added, other
    // names get Cache/ appended, and only the exact name Cache is clearable.
    const Row rows[] = {
        {"/data/scan", "/data/scan/Cache/", true},  {"/data/Cache", "/data/Cache/", true},
        {"/data/scan/", "/data/scan/Cache/", true}, {"/data/mycache", "/data/mycache/", false},
        {"/data/CACHE/", "/data/CACHE/", false},
    };
    for (const Row& row : rows) {
        const QString folder = withCacheFolder(QString::fromUtf8(row.chosen));
        EXPECT_EQ(folder.toStdString(), row.folder) << row.chosen;
        EXPECT_EQ(isCacheFolder(folder), row.clearable) << row.chosen;
    }
    EXPECT_TRUE(isCacheFolder(QStringLiteral("C:\\scan\\Cache\\")));
    EXPECT_FALSE(isCacheFolder(QString()));
}

TEST(CacheFolder, NamesTheProgramGives)
{
    EXPECT_TRUE(isRunFolderName(kRunA));
    // Letter case counts in both the run name and the page extension.
    EXPECT_FALSE(isRunFolderName("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    EXPECT_FALSE(isRunFolderName("earlier-run"));
    EXPECT_FALSE(isRunFolderName(QString(kRunA) + "x"));
    EXPECT_TRUE(isPageFileName(QString(kPage) + ".jpg"));
    EXPECT_TRUE(isPageFileName(QString(kPage) + ".bmp"));
    EXPECT_FALSE(isPageFileName(QString(kPage) + ".png"));
    EXPECT_FALSE(isPageFileName(QString(kPage) + ".JPG"));
    EXPECT_FALSE(isPageFileName("page1.jpg"));
}

TEST(CacheFolder, MeasuresVisibleFilesWithoutFollowingLinks)
{
    nytest::TempFolder temp;
    const QString cache = QString::fromStdString(temp.dir()) + "Cache/";
    writeFile(cache + "a.jpg", 1000);
    writeFile(cache + kRunA + "/b.jpg", 24);
    writeFile(cache + kRunA + "/deeper/c.bmp", 1);
    writeFile(cache + ".hidden.jpg", 500);
    writeFile(cache + ".hiddenFolder/d.jpg", 500);
    writeFile(QString::fromStdString(temp.dir()) + "outside/e.jpg", 7000);
    ASSERT_TRUE(QFile::link(QString::fromStdString(temp.dir()) + "outside", cache + "link"));
    ASSERT_TRUE(QFile::link(cache + "a.jpg", cache + "link.jpg"));

    // The 1025 is 1000 + 24 + 1 from visible files at any depth; hidden entries and both links add
    // nothing, including the 7000 bytes behind the folder link.
    EXPECT_EQ(size(cache), 1025);
    EXPECT_EQ(fileCount(cache), 3);
    EXPECT_EQ(size(cache + "missing"), 0);
    EXPECT_EQ(fileCount(cache + "missing"), 0);
}

// Includes hidden and system entries, so nothing that clear leaves behind escapes the comparison.
std::set<QString> remainingUnder(const QString& folder)
{
    std::set<QString> names;
    QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        names.insert(entry.fileName());
    }
    return names;
}

// A cache folder of the program with the user's own files beside its runs.
TEST(CacheFolder, ClearRemovesOnlyRunFoldersAndPageFiles)
{
    nytest::TempFolder temp;
    const QString root = QString::fromStdString(temp.dir());
    const QString cache = root + "Cache/";
    writeFile(cache + kRunA + "/" + kPage + ".jpg", 10);
    writeFile(cache + kRunA + "/.hidden", 10);
    writeFile(cache + kRunB + "/" + kPage + ".bmp", 10);
    writeFile(cache + kPage + ".jpg", 10);
    writeFile(cache + "notes.txt", 10);
    writeFile(cache + "earlier-run/page1.jpg", 10);
    writeFile(cache + kPage + ".png", 10);
    writeFile(root + "outside/keep.jpg", 10);
    const QString linkedRun = "11111111-2222-3333-4444-555555555555";
    ASSERT_TRUE(QFile::link(root + "outside", cache + linkedRun));
    ASSERT_TRUE(holdsPages(cache));

    const ClearOutcome outcome = clear(cache);
    EXPECT_TRUE(outcome.failed.isEmpty()) << outcome.failed.join(", ").toStdString();
    EXPECT_EQ(outcome.removed, 6); // three files in two runs, the runs, one page
    // Kept are a plain file, a folder not named like a run, a page name with another extension,
    // and a link named like a run, which is neither removed nor followed.
    const std::set<QString> expected = {"notes.txt", "earlier-run", QString(kPage) + ".png",
                                        linkedRun};
    EXPECT_EQ(remainingUnder(cache), expected);
    EXPECT_TRUE(QFileInfo::exists(root + "outside/keep.jpg"));
    EXPECT_FALSE(holdsPages(cache));
}

TEST(CacheFolder, OnlyAFolderEndingInCacheIsCleared)
{
    nytest::TempFolder temp;
    const QString folder = QString::fromStdString(temp.dir()) + "mycache/";
    const QString page = writeFile(folder + kRunA + "/" + kPage + ".jpg", 10);
    const ClearOutcome outcome = clear(folder);
    // Nothing under mycache is removed, not even a run folder holding a page.
    EXPECT_EQ(outcome.removed, 0);
    EXPECT_TRUE(QFileInfo::exists(page));
}

TEST(CacheFolder, ClearNamesWhatStayed)
{
    nytest::TempFolder temp;
    const QString cache = QString::fromStdString(temp.dir()) + "Cache/";
    const QString stuck = writeFile(cache + kRunA + "/" + kPage + ".jpg", 10);
    writeFile(cache + kRunB + "/" + kPage + ".jpg", 10);
    ClearOutcome outcome;
    {
        Unremovable guard(cache + kRunA);
        outcome = clear(cache);
    }
    // The stuck page is listed before its run folder, and removed counts run B's page and folder.
    EXPECT_EQ(outcome.failed, QStringList({stuck, cache + kRunA}));
    EXPECT_EQ(outcome.removed, 2);
    EXPECT_TRUE(QFileInfo::exists(stuck));
    EXPECT_FALSE(QFileInfo::exists(cache + kRunB));
}

} // namespace

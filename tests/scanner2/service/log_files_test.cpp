/*
 * Tests listing, copying and removing log files in real temporary folders, where copy and remove
 * return the names or paths that did not get through.
 */
#include "log_files.h"

#include "temp_folder.h"
#include "unremovable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QString folderOf(const nytest::TempFolder& temp)
{
    return QString::fromStdString(temp.path());
}

TEST(LogFiles, ListsOnlyVisibleLogFilesInNameOrder)
{
    nytest::TempFolder temp;
    const QString folder = folderOf(temp);
    for (const char* name :
         {"20261201.log", "B.log", "a.log", "c.LOG", ".hidden.log", "x.txt", "log", "y.log.bak"}) {
        writeFile(folder + "/" + name, "line\n");
    }
    ASSERT_TRUE(QDir(folder).mkdir("folder.log"));
    // Only visible files with the exact lowercase extension log are listed, folders excluded,
    // sorted without regard to case, so a.log comes before B.log.
    EXPECT_EQ(log_files::list(folder, "log"), QStringList({"20261201.log", "a.log", "B.log"}));
    EXPECT_TRUE(log_files::list(folder + "/missing", "log").isEmpty());
}

TEST(LogFiles, CopyNeverOverwritesAndNamesWhatWasNotCopied)
{
    nytest::TempFolder from;
    nytest::TempFolder to;
    writeFile(folderOf(from) + "/a.log", "new a\n");
    writeFile(folderOf(from) + "/b.log", "new b\n");
    writeFile(folderOf(to) + "/a.log", "kept\n");

    // a.log already exists at the target and is kept; gone.log has no source. Copy returns bare
    // names, whereas remove returns full paths.
    EXPECT_EQ(log_files::copy(folderOf(from), {"a.log", "b.log", "gone.log"}, folderOf(to)),
              QStringList({"a.log", "gone.log"}));
    QFile kept(folderOf(to) + "/a.log");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept\n"));
    EXPECT_TRUE(QFileInfo::exists(folderOf(to) + "/b.log"));
}

TEST(LogFiles, RemoveNamesWhatStayed)
{
    nytest::TempFolder temp;
    const QString folder = folderOf(temp);
    writeFile(folder + "/a.log", "a\n");
    writeFile(folder + "/b.log", "b\n");
    // A name that is already gone is not reported as staying.
    EXPECT_EQ(log_files::remove(folder, {"a.log", "gone.log"}), QStringList());
    EXPECT_FALSE(QFileInfo::exists(folder + "/a.log"));

    QStringList stayed;
    {
        Unremovable guard(folder);
        stayed = log_files::remove(folder, {"b.log"});
    }
    EXPECT_EQ(stayed, QStringList({folder + "/b.log"}));
}

} // namespace

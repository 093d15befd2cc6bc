/*
 * Checks the cleanup of a configuration folder. isOverdueLog judges one modification time against
 * a given clock by calendar days. deleteUpgradePkg is expected to remove only the visible,
 * regular, lower-case ".exe" file. deleteOverdueLogFile is expected to remove only lower-case
 * ".log" files more than fourteen days old. Each folder test fills a fresh temporary folder, runs
 * one cleanup and compares the names left with an expected set, hidden and system entries
 * included.
 */
#include "mainwindow.h"
#include "overdue_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <set>

namespace {

TEST(OverdueFiles, LogsOlderThanFourteenCalendarDays)
{
    // The clock stands a minute past midnight, and each row's last field says whether a log last
    // changed then is overdue: fourteen calendar days back stays, fifteen goes, the same day
    // stays, and a year back goes.
    const QDateTime now(QDate(2026, 12, 14), QTime(0, 1));
    struct Row
    {
        QDateTime modified;
        bool overdue;
    };
    const Row rows[] = {
        {QDateTime(QDate(2026, 11, 30), QTime(23, 59)), false},
        {QDateTime(QDate(2026, 11, 29), QTime(23, 59)), true},
        {QDateTime(QDate(2026, 12, 14), QTime(0, 0)), false},
        {QDateTime(QDate(2025, 12, 14), QTime(12, 0)), true},
    };
    for (const Row& row : rows) {
        // The streamed ISO time names the failing row in the test output.
        EXPECT_EQ(isOverdueLog(row.modified, now), row.overdue)
            << row.modified.toString(Qt::ISODate).toStdString();
    }
}

// Lists every entry, directories, hidden and system ones too, so anything a cleanup wrongly
// removed shows as missing; the set makes the comparison independent of listing order.
std::set<QString> namesIn(const QString& folder)
{
    std::set<QString> names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot)) {
        names.insert(name);
    }
    return names;
}

// A configuration folder with packages and look-alikes of every kind.
void fillFolder(const QString& folder)
{
    // Empty files are enough, since the cleanups judge by name and modification time; an ASSERT
    // here only leaves this helper, and the calling test goes on.
    for (const char* name : {"2.1.0.exe", "2.1.0.EXE", ".hidden.exe", "2.1.0.tar.gz", "a.log",
                             "b.LOG", "config.ini"}) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A directory and a symbolic link that look like packages by name only.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("folder.exe")));
    ASSERT_TRUE(QFile::link(folder + "/config.ini", folder + "/link.exe"));
}

TEST(OverdueFiles, UpgradePackagesGoWhateverTheirAge)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    fillFolder(folder.path());

    MainWindow::deleteUpgradePkg(folder.path());
    // Only the visible lower-case 2.1.0.exe is expected gone; upper case, hidden, directory and
    // link all stay.
    const std::set<QString> expected = {"2.1.0.EXE", ".hidden.exe", "2.1.0.tar.gz", "a.log",
                                        "b.LOG",     "config.ini",  "folder.exe",   "link.exe"};
    EXPECT_EQ(namesIn(folder.path()), expected);
}

TEST(OverdueFiles, FreshLogsStayAndMissingFoldersAreFine)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    fillFolder(folder.path());
    const std::set<QString> before = namesIn(folder.path());

    // Called without a clock, so the files just made are fresh and nothing may go.
    MainWindow::deleteOverdueLogFile(folder.path());
    EXPECT_EQ(namesIn(folder.path()), before);
    // A folder that does not exist yields an empty list rather than an error.
    EXPECT_TRUE(filesToClean(folder.path() + "/missing", QStringLiteral("log"), false,
                             QDateTime::currentDateTime())
                    .isEmpty());
}

// Files made just now, aged through their modification time and judged
// against a fixed clock.
TEST(OverdueFiles, LogsAreAgedByTheirLastModification)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDateTime now(QDate(2026, 12, 14), QTime(9, 30));
    struct Row
    {
        const char* name;
        int daysOld;
        bool stays;
    };
    const Row rows[] = {
        {"fourteen.log", 14, true}, {"fifteen.log", 15, false}, {"today.log", 0, true},
        {"old.LOG", 40, true},      {"old.txt", 40, true},      {"year.log", 365, false},
    };
    for (const Row& row : rows) {
        QFile file(folder.path() + "/" + row.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file's modification time is set back its age in whole days from the fixed clock, at
        // the same time of day.
        ASSERT_TRUE(file.setFileTime(now.addDays(-row.daysOld), QFileDevice::FileModificationTime));
    }

    MainWindow::deleteOverdueLogFile(folder.path(), now);
    const std::set<QString> left = namesIn(folder.path());
    for (const Row& row : rows) {
        // fourteen.log stays and fifteen.log goes, while old.LOG and old.txt stay at forty days
        // because only the lower-case .log suffix counts.
        EXPECT_EQ(left.count(row.name) == 1, row.stays) << row.name;
    }
}

} // namespace

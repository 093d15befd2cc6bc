/*
 * Checks the helpers that prepare an upgrade package: the file name made from a version and a URL,
 * the owner-only folder the package is kept in, the MD5 match of a downloaded file, lookup of a
 * version in the service's list, the installer's arguments and removal of earlier packages. The
 * folder cases run in temporary folders and inspect permission bits and symbolic links directly,
 * so a link is never taken for the folder it points to.
 */
#include "upgrade_package.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One case: the version and URL given, and the file name expected.
struct NameRow
{
    const char* version;
    const char* url;
    const char* expected;
};

// Whatever the server names, the package stays one file in its folder.
TEST(UpgradePackage, FileNameIsOneSafeComponent)
{
    // The name is the version plus the URL's last extension: "setup.tar.gz" gives ".gz", while a
    // dot only in a folder or no dot gives none. Slashes and other unsafe bytes become underscores
    // and leading dots go, so "../../.bashrc" gives "_.._.bashrc"; ".." or "" leaves nothing and
    // falls back to "package". The URL is split as text, so after "?token=a/b" the last part is
    // "b", with no extension, and "x.sh?dl=1" gives ".sh_dl_1". Each UTF-8 byte counts: "版本 2" has
    // seven bytes before the 2.
    const NameRow rows[] = {
        {"2.1.0", "https://h/pkg/PelmorScan-2.1.0.run", "2.1.0.run"},
        {"2.1.0", "https://h/pkg/setup.tar.gz", "2.1.0.gz"},
        {"2.1.0", "https://h/pkg.d/setup", "2.1.0"},
        {"2.1.0", "https://h/pkg/setup", "2.1.0"},
        {"../../.bashrc", "https://h/x.run", "_.._.bashrc.run"},
        {"..", "https://h/x.run", "package.run"},
        {"", "https://h/x.run", "package.run"},
        {"2.1/../../x", "https://h/x.run", "2.1_.._.._x.run"},
        {"2.1.0", "https://h/x.run?token=a/b", "2.1.0"},
        {"2.1.0", "https://h/x.sh?dl=1", "2.1.0.sh_dl_1"},
        {"版本 2", "https://h/x.run", "_______2.run"},
        {"2.1.0", "https://h/x.r\nun", "2.1.0.r_un"},
    };
    for (const NameRow& row : rows) {
        EXPECT_EQ(
            upgrade_package::fileName(QString::fromUtf8(row.version), QString::fromUtf8(row.url)),
            QString::fromUtf8(row.expected))
            << row.version << " " << row.url;
    }
}

TEST(UpgradePackage, FileNamePartsAreBounded)
{
    // Each part is cut to 63 characters: a 200-character version and a 200-character extension
    // give 63 nines, a dot and 63 r's.
    const QString name =
        upgrade_package::fileName(QString(200, QLatin1Char('9')),
                                  QStringLiteral("https://h/x.") + QString(200, QLatin1Char('r')));
    EXPECT_EQ(name,
              QString(63, QLatin1Char('9')) + QLatin1Char('.') + QString(63, QLatin1Char('r')));
}

// The permission bits of the path itself; lstat reports on a link rather than on what it points
// to.
mode_t modeOf(const std::string& path)
{
    struct stat info = {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(UpgradePackage, PrivateFolderIsMadeForThisUserOnly)
{
    nytest::TempFolder config;
    QString error;
    const QString folder =
        upgrade_package::privateFolder(QString::fromStdString(config.path()), &error);
    // The folder comes back with a trailing slash and is created with mode 0700.
    ASSERT_EQ(folder, QString::fromStdString(config.file("upgrade/"))) << error.toStdString();
    EXPECT_EQ(modeOf(config.file("upgrade")), 0700u);

    // A folder widened to 0777 is set back to 0700 by the next call, which returns the same path.
    chmod(config.file("upgrade").c_str(), 0777);
    EXPECT_EQ(upgrade_package::privateFolder(QString::fromStdString(config.dir()), &error), folder);
    EXPECT_EQ(modeOf(config.file("upgrade")), 0700u);
}

TEST(UpgradePackage, PrivateFolderRefusesALinkOrAFile)
{
    nytest::TempFolder elsewhere;
    nytest::TempFolder linked;
    // upgrade is made a link to another folder: the call must refuse it with an error and leave
    // the target's mode as it was.
    ASSERT_EQ(symlink(elsewhere.path().c_str(), linked.file("upgrade").c_str()), 0);
    QString error;
    EXPECT_TRUE(
        upgrade_package::privateFolder(QString::fromStdString(linked.path()), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(modeOf(elsewhere.path()), 0700u) << "the link's target was left alone";

    nytest::TempFolder withFile;
    // A plain file named upgrade, and a config folder that does not exist, are refused with an
    // error too.
    std::ofstream(withFile.file("upgrade")) << "x";
    error.clear();
    EXPECT_TRUE(
        upgrade_package::privateFolder(QString::fromStdString(withFile.path()), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());

    error.clear();
    EXPECT_TRUE(
        upgrade_package::privateFolder(QStringLiteral("/nonexistent/config"), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(UpgradePackage, MatchesComparesTheWholeFilesMd5Exactly)
{
    nytest::TempFolder folder;
    const QString path = QString::fromStdString(folder.file("2.1.0.run"));
    std::ofstream(folder.file("2.1.0.run")) << "abc";
    // The MD5 of "abc". The match is exact text, so upper-case hex, an empty expected value and a
    // missing file all fail.
    const QString md5 = QStringLiteral("900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(upgrade_package::fileMd5(path), md5);
    EXPECT_TRUE(upgrade_package::matches(path, md5));
    EXPECT_FALSE(upgrade_package::matches(path, md5.toUpper()));
    EXPECT_FALSE(upgrade_package::matches(path, QString()));
    EXPECT_FALSE(upgrade_package::matches(path + QStringLiteral(".missing"), md5));
}

TEST(UpgradePackage, FindVersionTakesTheFirstExactMatch)
{
    // Two entries share 2.1.0 and the first, marked "a", wins. "2.0" is not matched as a prefix, a
    // count of 2 hides the third entry, and a null list with count 0 gives null.
    NyVersionInfo list[] = {{"2.1.0", "", "", "https://h/a", "", "a"},
                            {"2.1.0", "", "", "https://h/b", "", "b"},
                            {"2.0.0", "", "", "https://h/c", "", "c"}};
    EXPECT_STREQ(upgrade_package::findVersion(list, 3, QStringLiteral("2.1.0"))->packageMd5, "a");
    EXPECT_STREQ(upgrade_package::findVersion(list, 3, QStringLiteral("2.0.0"))->packageMd5, "c");
    EXPECT_EQ(upgrade_package::findVersion(list, 3, QStringLiteral("2.0")), nullptr);
    EXPECT_EQ(upgrade_package::findVersion(list, 2, QStringLiteral("2.0.0")), nullptr);
    EXPECT_EQ(upgrade_package::findVersion(nullptr, 0, QStringLiteral("2.0.0")), nullptr);
}

TEST(UpgradePackage, ProgramArgumentsKeepTheirOrder)
{
    // The order is fixed: app name, OEM name, package path, the upgrade type, then language.
    EXPECT_EQ(upgrade_package::programArguments(QStringLiteral("Pelmor"),
                                                QStringLiteral("/c/u/2.1.0.run"),
                                                QStringLiteral("english")),
              (QStringList{QStringLiteral("-appName=Scanner"), QStringLiteral("-oemName=Pelmor"),
                           QStringLiteral("-pkgpath=/c/u/2.1.0.run"),
                           QStringLiteral("-type=upgrade"), QStringLiteral("-language=english")}));
}

TEST(UpgradePackage, LeftOversGoButALinkedFolderIsLeftAlone)
{
    nytest::TempFolder config;
    QString error;
    const QString folder =
        upgrade_package::privateFolder(QString::fromStdString(config.path()), &error);
    // Every file inside upgrade is removed whatever its name, while the folder itself and other
    // config files stay.
    std::ofstream(config.file("upgrade/2.1.0.run")) << "x";
    std::ofstream(config.file("upgrade/DaRirozarUdo")) << "x";
    std::ofstream(config.file("keep.cfg")) << "x";
    upgrade_package::removeLeftOvers(QString::fromStdString(config.path()));
    EXPECT_EQ(config.entries(), (std::vector<std::string>{"keep.cfg", "upgrade"}));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("2.1.0.run")));

    nytest::TempFolder elsewhere;
    nytest::TempFolder linked;
    std::ofstream(elsewhere.file("precious")) << "x";
    // When upgrade is a link, nothing in the folder it points to is removed.
    ASSERT_EQ(symlink(elsewhere.path().c_str(), linked.file("upgrade").c_str()), 0);
    upgrade_package::removeLeftOvers(QString::fromStdString(linked.path()));
    EXPECT_EQ(elsewhere.entries(), std::vector<std::string>{"precious"});
}

} // namespace

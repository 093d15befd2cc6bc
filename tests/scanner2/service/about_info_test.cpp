/*
 * Tests the about-box helpers: the system name as the first word of an issue file, with a fallback
 * when the file cannot be read, the version built from system name and build date, and the help
 * manual path chosen by system name.
 */
#include "about_info.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace {

using namespace about_info;

TEST(AboutInfo, OperatingSystemIsTheFirstWordOfIssue)
{
    struct Row
    {
        const char* issue;
        const char* name;
    };
    // A leading space gives an empty name, so the word is taken from the very start of the text;
    // only the first line counts.
    const Row rows[] = {
        {"UnionTech OS Desktop 20 \\n \\l\n", "UnionTech"},
        {"Kylin V10\n", "Kylin"},
        {"Debian GNU/Linux 12 \\n \\l\n\n", "Debian"},
        {" Debian GNU/Linux\n", ""},
        {"Word\nsecond line", "Word"},
        {"", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(osNameFromIssue(row.issue).toStdString(), row.name) << row.issue;
    }
}

TEST(AboutInfo, IssueFileReadDirectlyWithLinuxWhenUnreadable)
{
    nytest::TempFolder folder;
    std::ofstream(folder.file("issue")) << "Kylin V10 SP1\n";
    EXPECT_EQ(osName(QString::fromStdString(folder.file("issue"))), QStringLiteral("Kylin"));
    // A missing file gives Linux rather than an empty name.
    EXPECT_EQ(osName(QString::fromStdString(folder.file("missing"))), QStringLiteral("Linux"));
}

TEST(AboutInfo, VersionFromSystemAndBuildDate)
{
    struct Row
    {
        const char* os;
        const char* date;
        const char* version;
    };
    // The rows fit a last part of two-digit year times 1000 plus day of year, as Mar 18 2024 gives
    // 24000 + 31 + 29 + 18 = 24078; only the exact names UnionTech and Kylin change the third
    // part, and an unparsable date gives 0.
    const Row rows[] = {
        {"Debian", "Mar 18 2024", "4.52.14510.24078"},
        {"UnionTech", "Jan  1 2025", "4.52.14520.25001"},
        {"Kylin", "Dec 31 2024", "4.52.14521.24366"},
        {"", "Dec 31 2023", "4.52.14510.23365"},
        {"Linux", "Feb 29 2000", "4.52.14510.60"},
        {"uniontech", "Mar  1 2100", "4.52.14510.60"},
        {"Debian", "not a date", "4.52.14510.0"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(appVersion(row.os, row.date).toStdString(), row.version)
            << row.os << " " << row.date;
    }
    EXPECT_TRUE(appVersion(QStringLiteral("Debian")).startsWith(QStringLiteral("4.52.14510.")));
}

TEST(AboutInfo, ManualLiesByTheSystem)
{
    EXPECT_EQ(helpManualPath(QStringLiteral("/opt/app/bin"), QStringLiteral("UnionTech")),
              QStringLiteral("/opt/app/bin/../../entries/help/PelmorScan_App_Help_manual.pdf"));
    // Only the exact name UnionTech picks the entries/help location.
    for (const char* os : {"Kylin", "", "Linux", "UnionTechOS"}) {
        EXPECT_EQ(helpManualPath(QStringLiteral("/opt/app/bin"), QString::fromUtf8(os)),
                  QStringLiteral("/opt/app/bin/../doc/PelmorScan_App_Help_manual.pdf"))
            << os;
    }
}

} // namespace

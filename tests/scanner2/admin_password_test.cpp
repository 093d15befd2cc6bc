/*
 * Checks how the administrator password is stored and compared. New passwords become salted
 * digests. Typed text is matched against either a stored digest or a stored clear text. Values in
 * the earlier column form are read back as clear text. The installation's default password is read
 * from a settings file. MainWindow's encrypt and decrypt calls are checked together with the
 * admin_password functions.
 */
#include "admin_password.h"
#include "mainwindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using admin_password::digest;
using admin_password::fromStored;
using admin_password::isDigest;
using admin_password::matches;

TEST(AdminPassword, NewPasswordsAreStoredAsSaltedDigests)
{
    const QString first = MainWindow::passwordEncrypt(QStringLiteral("tivbos12"));
    const QString second = MainWindow::passwordEncrypt(QStringLiteral("tivbos12"));
    ASSERT_TRUE(first.startsWith(QStringLiteral("$y$"))) << first.toStdString();
    // Two digests of one password differ, so a stored value cannot be checked by equality with a
    // fresh digest; matches has to be used.
    EXPECT_NE(first, second) << "each digest has its own salt";
    EXPECT_FALSE(first.contains(QStringLiteral("tivbos12")));
    EXPECT_TRUE(isDigest(first));
    EXPECT_EQ(MainWindow::passwordDecrypt(first), first) << "a digest is kept as stored";
}

TEST(AdminPassword, TypedPasswordsAreCheckedAgainstDigestAndClearText)
{
    const QString stored = digest(QStringLiteral("Secret_88"));
    const QByteArray storedText = stored.toUtf8();
    struct Row
    {
        const char* typed;
        QString current;
        bool matches;
    };
    // Comparison is exact and case-sensitive against both kinds of stored value, and the empty
    // text does not match the digest.
    const Row rows[] = {
        {"Secret_88", stored, true},
        {"secret_88", stored, false},
        {"Secret_8", stored, false},
        {"", stored, false},
        {"tivbos", QStringLiteral("tivbos"), true},
        {"TIVBOS", QStringLiteral("tivbos"), false},
        {"tivbo", QStringLiteral("tivbos"), false},
        {"tivboss", QStringLiteral("tivbos"), false},
        // A digest is never compared as text.
        {storedText.constData(), stored, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(matches(QString::fromUtf8(row.typed), row.current), row.matches)
            << row.typed << " against " << row.current.toStdString();
    }
}

TEST(AdminPassword, ValuesOfTheEarlierFormReadAsClearText)
{
    struct Row
    {
        const char* stored;
        const char* clear;
    };
    // Five columns, filled with '~', read column by column.
    const Row rows[] = {
        {"tsi~v~b~o~", "tivbos"},
        {"a~d~m~i~n~", "admin"},
        {"P!aws#so@~", "Pass@!w#o"},
        // The characters of a partial last row are ignored.
        {"tsi~v~b~o~XY", "tivbos"},
        {"abc", ""},
    };
    // Traced: "tsi~v~b~o~" has ten characters, so two rows of five columns, each column two
    // characters: ts, i~, v~, b~, o~. Taking the first character of every column, then the second,
    // gives tivbos~~~~. Dropping the '~' padding leaves tivbos. "abc" is shorter than one row and
    // gives an empty text.
    for (const Row& row : rows) {
        const QString stored = QString::fromUtf8(row.stored);
        EXPECT_FALSE(isDigest(stored)) << row.stored;
        EXPECT_EQ(MainWindow::passwordDecrypt(stored).toStdString(), row.clear) << row.stored;
    }
    // fromStored turns an earlier-form value into something matches accepts, so the clear password
    // still matches it.
    EXPECT_TRUE(matches(QStringLiteral("tivbos"), fromStored(QStringLiteral("tsi~v~b~o~"))));
}

TEST(AdminPassword, InstallationDefaultComesFromTheSettingsFile)
{
    // TMPDIR must be set in the test's environment.
    const std::string folder = std::getenv("TMPDIR");
    const std::string withKey = folder + "/first.cfg";
    // The key follows an unrelated section, so the lookup is tested past another section's keys.
    std::ofstream(withKey) << "[constraints]\nlocal_data_path=\n[login]\ndefault_password=S3cret\n";
    const std::string withoutKey = folder + "/other.cfg";
    std::ofstream(withoutKey) << "[login]\n";

    EXPECT_EQ(admin_password::installationDefault(QString::fromStdString(withKey)),
              QStringLiteral("S3cret"));
    // A file with the section but no key, and a file that does not exist, both give an empty text.
    EXPECT_TRUE(admin_password::installationDefault(QString::fromStdString(withoutKey)).isEmpty());
    EXPECT_TRUE(admin_password::installationDefault(QString::fromStdString(folder + "/none.cfg"))
                    .isEmpty());
}

} // namespace

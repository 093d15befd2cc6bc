// Profile helpers on config.ini in a private home, the file-name helpers and
// the page-cache location.
#include "cfg_value.h"
#include "page_cache_path.h"
#include "std_string.h"

#include "NyBase.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// The buffer starts zeroed, and the call's result is ignored, so if nothing is written this
// returns an empty string.
QString configDir()
{
    char path[512] = {};
    NyBase_GetConfigPath(path, sizeof path);
    return QString::fromUtf8(path);
}

QString configFile()
{
    // The name is appended with no separator, so the config path is expected to end in one.
    return configDir() + "config.ini";
}

} // namespace

class CfgValueTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void missingFileGivesDefaultsAndStaysMissing();
    void savingCreatesDirectoryAndFile();
    void textRoundTripsAsUtf8();
    void integersAndBooleans_data();
    void integersAndBooleans();
    void overlongValueReadsEmpty();
    void standardisedFileNames_data();
    void standardisedFileNames();
    void utf8Bytes();
    void cachePathDefaultAndStored();
};

// Qt Test runs init before every test slot, so each test starts without a config directory or
// file.
void CfgValueTest::init()
{
    const QString dir = configDir();
    // QVERIFY returns on failure, so the recursive delete runs only for a directory under the
    // test's home.
    QVERIFY(dir.startsWith(QDir::homePath())); // never the real home
    QDir(dir).removeRecursively();
}

// Reading a missing file returns each default as given and must not create the file.
void CfgValueTest::missingFileGivesDefaultsAndStaysMissing()
{
    QCOMPARE(getCfgValue("global", "language", QString("chinese")), QString("chinese"));
    QCOMPARE(getCfgValue("save", "quality", 85), 85);
    QCOMPARE(getCfgValue("save", "autoSave", true), true);
    QCOMPARE(getCfgValue("save", "autoSave", false), false);
    QVERIFY(!QFile::exists(configFile()));
}

void CfgValueTest::savingCreatesDirectoryAndFile()
{
    // Relies on init having removed the directory; one save must create both the directory and
    // config.ini.
    QVERIFY(!QDir(configDir()).exists());
    saveCfgValue("save", "quality", 70);
    QVERIFY(QFile::exists(configFile()));
    QCOMPARE(getCfgValue("save", "quality", 85), 70);
    // Other keys and sections still give their defaults.
    QCOMPARE(getCfgValue("save", "other", 5), 5);
    QCOMPARE(getCfgValue("export", "quality", QString("x")), QString("x"));
}

void CfgValueTest::textRoundTripsAsUtf8()
{
    const QString text = QString::fromUtf8("扫描 – é/ü");
    // The section name is used as it stands; saving and reading must use the same spelling.
    saveCfgValue("aquire", "name", text);
    QCOMPARE(getCfgValue("aquire", "name", QString()), text);
    QFile file(configFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw file must hold the UTF-8 bytes themselves, not an escaped form.
    QVERIFY(file.readAll().contains(text.toUtf8()));
}

void CfgValueTest::integersAndBooleans_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<bool>("asBool");
    // Each stored string is read once as an integer and once as a boolean; any non-zero number is
    // true, and non-numeric text reads as 0 and false, with the defaults 99 and true ignored
    // because the key exists.
    QTest::newRow("five is true") << "5" << 5 << true;
    QTest::newRow("zero is false") << "0" << 0 << false;
    QTest::newRow("negative") << "-12" << -12 << true;
    QTest::newRow("text reads as zero") << "abc" << 0 << false;
}

void CfgValueTest::integersAndBooleans()
{
    QFETCH(QString, stored);
    saveCfgValue("s", "k", stored);
    QTEST(getCfgValue("s", "k", 99), "asInt");
    QTEST(getCfgValue("s", "k", true), "asBool");

    // A saved boolean reads back as the integer 1 or 0, so the default 7 is never returned.
    saveCfgValue("s", "flag", true);
    QCOMPARE(getCfgValue("s", "flag", 7), 1);
    saveCfgValue("s", "flag", false);
    QCOMPARE(getCfgValue("s", "flag", 7), 0);
}

void CfgValueTest::overlongValueReadsEmpty()
{
    // 511 bytes is the most a value may hold; a longer one reads as an empty string, not truncated
    // and not the default "d".
    saveCfgValue("s", "fits", QString(511, 'a'));
    QCOMPARE(getCfgValue("s", "fits", QString("d")), QString(511, 'a'));
    saveCfgValue("s", "long", QString(512, 'a'));
    QCOMPARE(getCfgValue("s", "long", QString("d")), QString());
    // The limit is in bytes: 170 three-byte characters and one more byte fit.
    const QString wide = QString(170, QChar(0x626B));
    saveCfgValue("s", "wideFits", wide + "a");
    QCOMPARE(getCfgValue("s", "wideFits", QString("d")), wide + "a");
    saveCfgValue("s", "wideLong", wide + "aa");
    QCOMPARE(getCfgValue("s", "wideLong", QString("d")), QString());
}

void CfgValueTest::standardisedFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("standardised");
    // Only runs of slashes are collapsed; "." and ".." segments and a trailing slash stay, and a
    // name of 512 bytes or more becomes empty.
    QTest::newRow("runs of slashes") << "//tmp//a.png"
                                     << "/tmp/a.png";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("dots and trailing slash kept") << "/a/./b/../c//"
                                                  << "/a/./b/../c/";
    QTest::newRow("non-ASCII") << QString::fromUtf8("/home//文档/页.png")
                               << QString::fromUtf8("/home/文档/页.png");
    QTest::newRow("511 bytes fit") << "/" + QString(510, 'a') << "/" + QString(510, 'a');
    QTest::newRow("512 bytes do not") << "/" + QString(511, 'a') << "";
    // One slash plus 170 three-byte characters is 511 bytes; the next row adds one byte to reach
    // 512.
    const QString wide = "/" + QString(170, QChar(0x6587));
    QTest::newRow("511 bytes of CJK fit") << wide << wide;
    QTest::newRow("512 bytes of CJK do not") << wide + "a"
                                             << "";
}

void CfgValueTest::standardisedFileNames()
{
    QFETCH(QString, name);
    QTEST(getStdFileName(name), "standardised");
}

void CfgValueTest::utf8Bytes()
{
    // The result is the UTF-8 encoding, here two bytes for one character; a null QString gives an
    // empty string.
    QCOMPARE(getStdString(QString::fromUtf8("é")), std::string("\xc3\xa9"));
    QCOMPARE(getStdString(QString()), std::string());
}

// With no stored value the cache path is the documents path, the application name and "/Cache/",
// and asking for it must not create the directory.
void CfgValueTest::cachePathDefaultAndStored()
{
    char documents[512] = {};
    QCOMPARE(NyBase_GetDocumentsPath(documents, sizeof documents), NYBASE_ERR_OK);
    const QString expected =
        QString::fromUtf8(documents) + QCoreApplication::applicationName() + "/Cache/";
    QCOMPARE(pageCachePath(), expected);
    QVERIFY(!QDir(expected).exists()); // not created by asking

    // A stored path is returned exactly as saved: the double slash is not collapsed and no
    // trailing slash is added.
    saveCfgValue("save", "cachePath", QString("/data//scans/Cache"));
    QCOMPARE(pageCachePath(), QString("/data//scans/Cache"));
}

QTEST_MAIN(CfgValueTest)
#include "cfg_value_test.moc"

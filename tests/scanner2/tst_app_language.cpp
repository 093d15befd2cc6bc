// The language of a program start: the command line over the profile, the
// translations installed for it and the code page that goes with it.
#include "app_language.h"
#include "cfg_value.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

class TestAppLanguage : public QObject
{
    Q_OBJECT

private slots:
    void settles_data();
    void settles();
    void startupWritesTheLanguageBack();
    void translationsOfEachLanguage_data();
    void translationsOfEachLanguage();
    void shownTexts_data();
    void shownTexts();
    void thumbnailListTextsTranslated_data();
    void thumbnailListTextsTranslated();
};

namespace {

// Installs the application translation of a language for one test.
class AppTranslation
{
public:
    explicit AppTranslation(const QString& language)
    {
        m_loaded = m_translator.load(languageResources(language).appTranslation) &&
                   QCoreApplication::installTranslator(&m_translator);
    }
    ~AppTranslation() { QCoreApplication::removeTranslator(&m_translator); }
    AppTranslation(const AppTranslation&) = delete;
    AppTranslation& operator=(const AppTranslation&) = delete;

    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

const char* const kThumbnailListTexts[] = {
    "tips",
    "Question",
    "file have been loaded",
    "file have been loaded, do you want to move to end?",
    "file have been loaded, do you want to move to specified location?",
    "some files have been loaded, do you want to move to end?",
    "some files have been loaded, do you want to move to specified location?",
    "unsupported file format",
};

} // namespace

void TestAppLanguage::settles_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    const QString program = QStringLiteral("PelmorScan");
    QTest::newRow("nothing stored, no option") << QString() << QStringList{program} << "chinese";
    QTest::newRow("profile english") << "english" << QStringList{program} << "english";
    QTest::newRow("profile traditional")
        << "chinese-trad" << QStringList{program} << "chinese-trad";
    QTest::newRow("option over profile")
        << "chinese-trad" << QStringList{program, "-language=english"} << "english";
    QTest::newRow("capital letter")
        << "english" << QStringList{program, "-language=English"} << "chinese";
    QTest::newRow("nothing after the equals sign")
        << "english" << QStringList{program, "-language="} << "chinese";
    QTest::newRow("the last option wins")
        << QString() << QStringList{program, "-language=english", "-language=chinese-trad"}
        << "chinese-trad";
    QTest::newRow("two dashes are no option")
        << "english" << QStringList{program, "--language=chinese-trad"} << "english";
    QTest::newRow("a leading character is no option")
        << "english" << QStringList{program, "x-language=chinese-trad"} << "english";
    QTest::newRow("the program name is not looked at")
        << "english" << QStringList{"-language=chinese-trad"} << "english";
    QTest::newRow("unknown stored value") << "french" << QStringList{program} << "chinese";
}

void TestAppLanguage::settles()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QCOMPARE(settleLanguage(stored, arguments), expected);
}

void TestAppLanguage::startupWritesTheLanguageBack()
{
    QCOMPARE(getCfgValue("global", "language", QStringLiteral("<none>")), QStringLiteral("<none>"));
    QCOMPARE(settleStartupLanguage({"PelmorScan"}), QStringLiteral("chinese"));
    QCOMPARE(getCfgValue("global", "language", QString()), QStringLiteral("chinese"));

    QCOMPARE(settleStartupLanguage({"PelmorScan", "-language=english"}), QStringLiteral("english"));
    QCOMPARE(getCfgValue("global", "language", QString()), QStringLiteral("english"));
    QCOMPARE(settleStartupLanguage({"PelmorScan"}), QStringLiteral("english"));

    saveCfgValue("global", "language", QStringLiteral("English"));
    QCOMPARE(settleStartupLanguage({"PelmorScan"}), QStringLiteral("chinese"));
    QCOMPARE(getCfgValue("global", "language", QString()), QStringLiteral("chinese"));
}

void TestAppLanguage::translationsOfEachLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("qtInstalled");
    QTest::addColumn<unsigned>("codePage");
    QTest::addColumn<QString>("openText");
    QTest::addColumn<QString>("hintText");

    QTest::newRow("english") << "english" << false << 20127u << "Open..."
                             << "Please go to the menu bar 'Scan ->Select device source...' to "
                                "select a device";
    QTest::newRow("chinese") << "chinese" << true << 936u << "打开..."
                             << "请到菜单栏“扫描->选择设备源...”选择设备";
    QTest::newRow("chinese-trad") << "chinese-trad" << true << 950u << "開啟..."
                                  << "請到選單列「掃描->選擇裝置來源...」選擇裝置";
}

void TestAppLanguage::translationsOfEachLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, qtInstalled);
    QFETCH(unsigned, codePage);
    QFETCH(QString, openText);
    QFETCH(QString, hintText);

    const LanguageResources resources = languageResources(language);
    QCOMPARE(resources.codePage, codePage);
    QTranslator qtTranslator;
    QTranslator appTranslator;
    const InstalledTranslations installed =
        installTranslations(resources, qtTranslator, appTranslator);
    QCOMPARE(installed.qt, qtInstalled);
    QVERIFY(installed.app);
    QCOMPARE(QCoreApplication::translate("MainWindow", "act_open"), openText);
    QCOMPARE(QCoreApplication::translate("MainWindow",
                                         "Please go to 'Menu Bar ->Scan' to select a device"),
             hintText);
    if (qtInstalled) {
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != "Cancel");
    }
    QCoreApplication::removeTranslator(&qtTranslator);
    QCoreApplication::removeTranslator(&appTranslator);
}

void TestAppLanguage::shownTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    const struct
    {
        const char* language;
        const char* context;
        const char* source;
        const char* expected;
    } rows[] = {
        {"english", "NyImgThumb", "tips", "Prompt"},
        {"english", "NyImgThumb", "Question", "Ask"},
        {"english", "NyImgThumb", "unsupported file format",
         "Drag and drop only supports jpg, bmp, png, pnm, tif/tiff, gif, pdf and ofd format"},
        {"english", "NyImgThumb", "file have been loaded", "File loaded!"},
        {"english", "NyImgThumb", "file have been loaded, do you want to move to end?",
         "File loaded; move it to the end?"},
        {"english", "NyImgThumb",
         "file have been loaded, do you want to move to specified location?",
         "File loaded; move it to the specified location?"},
        {"english", "NyImgThumb", "some files have been loaded, do you want to move to end?",
         "A file is loaded; move it to the end?"},
        {"english", "NyImgThumb",
         "some files have been loaded, do you want to move to specified location?",
         "A file is loaded; move it to the specified location?"},
        {"english", "Dialog_Input", "输入：", "Enter:"},
        {"english", "Dialog_Input", "Ok", "OK"},
        {"english", "Dialog_Input", "configuration scheme name change", "Rename configuration"},
        {"english", "Dialog_Input", "tips", "Prompt"},
        {"chinese", "NyImgThumb", "tips", "提示"},
        {"chinese", "NyImgThumb", "Question", "询问"},
        {"chinese", "Dialog_Input", "Ok", "确定"},
        {"chinese-trad", "NyImgThumb", "tips", "提示"},
        {"chinese-trad", "NyImgThumb", "Question", "詢問"},
        {"chinese-trad", "Dialog_Input", "输入：", "輸入："},
    };
    for (const auto& row : rows) {
        QTest::addRow("%s %s %s", row.language, row.context, row.source)
            << QString::fromUtf8(row.language) << QString::fromUtf8(row.context)
            << QString::fromUtf8(row.source) << QString::fromUtf8(row.expected);
    }
}

void TestAppLanguage::shownTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, expected);

    const AppTranslation translation(language);
    QVERIFY(translation.loaded());
    QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()),
             expected);
}

void TestAppLanguage::thumbnailListTextsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("english") << "english";
    QTest::newRow("chinese") << "chinese";
    QTest::newRow("chinese-trad") << "chinese-trad";
}

// Every box of the thumbnail list reads in the chosen language, never in
// its source wording.
void TestAppLanguage::thumbnailListTextsTranslated()
{
    QFETCH(QString, language);

    const AppTranslation translation(language);
    QVERIFY(translation.loaded());
    for (const char* source : kThumbnailListTexts) {
        const QString shown = QCoreApplication::translate("NyImgThumb", source);
        QVERIFY2(!shown.isEmpty() && shown != QLatin1String(source), source);
    }
}

QTEST_MAIN(TestAppLanguage)
#include "tst_app_language.moc"

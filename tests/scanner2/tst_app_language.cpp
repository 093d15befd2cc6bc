// The language of a program start: the command line over the profile, the
// translations installed for it, the code page and the backends' LANGUAGE
// that go with it, and the device's settings dialog in that language.
#include "app_language.h"
#include "cfg_value.h"
#include "main_window_fixture.h"
#include "modal_answerer.h"
#include "scoped_environment.h"

#include "NyTwainUI.h"
#include "langkit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

#include <algorithm>

// Checks language settling as pure functions, then translations and code pages, and finally a full
// window that opens the simulated device's settings dialog.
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
    void settingsDialogInTheLanguage_data();
    void settingsDialogInTheLanguage();
};

namespace {

// Installs the application translation of a language for one test.
class AppTranslation
{
public:
    // m_loaded is true only when the translation file loads and installing it succeeds. The &&
    // skips installing a translator that did not load.
    explicit AppTranslation(const QString& language)
    {
        m_loaded = m_translator.load(languageResources(language).appTranslation) &&
                   QCoreApplication::installTranslator(&m_translator);
    }
    // Removing the translator here lets each data row see only its own language.
    ~AppTranslation() { QCoreApplication::removeTranslator(&m_translator); }
    AppTranslation(const AppTranslation&) = delete;
    AppTranslation& operator=(const AppTranslation&) = delete;

    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

// Source strings of the thumbnail list's boxes that every language must translate. The NyImgThumb
// rows of shownTexts_data cover the same strings with exact wording.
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

// Each row gives a stored profile value and a command line, and names the language settleLanguage
// must return.
void TestAppLanguage::settles_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    const QString program = QStringLiteral("PelmorScan");
    // With neither an option nor a profile value, the result falls back to "chinese".
    QTest::newRow("nothing stored, no option") << QString() << QStringList{program} << "chinese";
    QTest::newRow("profile english") << "english" << QStringList{program} << "english";
    QTest::newRow("profile traditional")
        << "chinese-trad" << QStringList{program} << "chinese-trad";
    QTest::newRow("option over profile")
        << "chinese-trad" << QStringList{program, "-language=english"} << "english";
    // Values are matched case-sensitively. An invalid or empty option value gives the default
    // "chinese" rather than falling back to the profile's "english".
    QTest::newRow("capital letter")
        << "english" << QStringList{program, "-language=English"} << "chinese";
    QTest::newRow("nothing after the equals sign")
        << "english" << QStringList{program, "-language="} << "chinese";
    // With two options, the later one replaces the earlier.
    QTest::newRow("the last option wins")
        << QString() << QStringList{program, "-language=english", "-language=chinese-trad"}
        << "chinese-trad";
    // Only an argument that starts exactly with "-language=" counts, and anything else leaves the
    // profile value in force.
    QTest::newRow("two dashes are no option")
        << "english" << QStringList{program, "--language=chinese-trad"} << "english";
    QTest::newRow("a leading character is no option")
        << "english" << QStringList{program, "x-language=chinese-trad"} << "english";
    // The first argument is skipped even when it looks like an option.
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
    // The settled result is written back to the profile. A later start without the option
    // therefore keeps the language that an option set earlier, as the next checks show.
    QCOMPARE(settleStartupLanguage({"PelmorScan"}), QStringLiteral("chinese"));
    QCOMPARE(getCfgValue("global", "language", QString()), QStringLiteral("chinese"));

    QCOMPARE(settleStartupLanguage({"PelmorScan", "-language=english"}), QStringLiteral("english"));
    QCOMPARE(getCfgValue("global", "language", QString()), QStringLiteral("english"));
    QCOMPARE(settleStartupLanguage({"PelmorScan"}), QStringLiteral("english"));

    // An invalid stored value is replaced by the default, and the default is written back.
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

    // English has no Qt translation, so installed.qt must be false for it.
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

    // The code page comes from languageResources alone, before anything is installed.
    const LanguageResources resources = languageResources(language);
    QCOMPARE(resources.codePage, codePage);
    QTranslator qtTranslator;
    QTranslator appTranslator;
    // The application translation must load for every language, but the Qt translation loads only
    // for the two Chinese rows.
    const InstalledTranslations installed =
        installTranslations(resources, qtTranslator, appTranslator);
    QCOMPARE(installed.qt, qtInstalled);
    QVERIFY(installed.app);
    // "act_open" is a key rather than shown text, and the translation supplies the words the menu
    // shows.
    QCOMPARE(QCoreApplication::translate("MainWindow", "act_open"), openText);
    QCOMPARE(QCoreApplication::translate("MainWindow",
                                         "Please go to 'Menu Bar ->Scan' to select a device"),
             hintText);
    // Qt's own strings change only when a Qt translation was installed.
    if (qtInstalled) {
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != "Cancel");
    }
    // The translators are locals, so they must be removed before they go out of scope, because
    // QCoreApplication keeps only pointers to them.
    QCoreApplication::removeTranslator(&qtTranslator);
    QCoreApplication::removeTranslator(&appTranslator);
}

void TestAppLanguage::shownTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    // The English rows show that the English file also rewords English sources, and one source
    // text is written in Chinese.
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
    // The row name joins language, context and source, so that every row name is unique.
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
    // Context and source are passed as UTF-8 bytes, which translate() expects for non-ASCII
    // sources such as the Chinese one.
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
        // An empty text or an unchanged source both count as untranslated, and the failure message
        // names the source.
        QVERIFY2(!shown.isEmpty() && shown != QLatin1String(source), source);
    }
}

void TestAppLanguage::settingsDialogInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    // The value that LANGUAGE must hold after applyProcessLanguage for this language.
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("modeLabel");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("english") << "english" << QByteArray("en") << "Color Mode : "
                             << "24-bit Color"
                             << QStringList{"Basic Settings", "Image Processing", "Paper Feed"}
                             << QStringList{"About...", "Help", "Restore Defaults", "OK", "Cancel"};
    QTest::newRow("chinese") << "chinese" << QByteArray("zh_CN") << "颜色模式 : "
                             << "24位彩色" << QStringList{"基本设置", "图像处理", "送纸方式设置"}
                             << QStringList{"关于...", "帮助", "恢复默认设置", "确定", "取消"};
    QTest::newRow("chinese-trad") << "chinese-trad" << QByteArray("zh_TW") << "色彩模式 : "
                                  << "24位元彩色"
                                  << QStringList{"基本設定", "影像處理", "送紙方式設定"}
                                  << QStringList{"關於...", "說明", "恢復預設設定", "確定", "取消"};
}

// Started in a language, the program tells the backends that language
// before it opens a device: the settings dialog of the simulated scanner
// reads wholly in it, the device's titles as well as the dialog's own.
void TestAppLanguage::settingsDialogInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, locale);
    QFETCH(QString, modeLabel);
    QFETCH(QString, colour);
    QFETCH(QStringList, tabs);
    QFETCH(QStringList, buttons);

    // LANGUAGE as it was comes back afterwards.
    const nytest::ScopedEnvironment environment{{"LANGUAGE", nullptr}};
    // Installs the program's own translations for the language, in addition to the backend
    // settings checked next.
    Translations translations;
    QVERIFY(translations.install(language));
    const LanguageResources resources = languageResources(language);
    // Sets LANGUAGE and the code page for the whole process, and both are checked before any
    // device is opened.
    applyProcessLanguage(resources);
    QCOMPARE(qgetenv("LANGUAGE"), locale);
    QCOMPARE(lang_get_cur_code_page(), resources.codePage);

    // No default answer is given, and the check after the block expects that no message box
    // appeared.
    ModalAnswerer answerer;
    {
        // The window lives only inside this block, so it is destroyed before the boxes are checked
        // and before close_ui runs.
        MainWindow window(language);
        MainWindowProbe probe(window);
        window.show();
        probe.action("act_scannerSettings")->trigger();
        QDialog* settings = nullptr;
        // Polls while events are processed, until the settings dialog has become the active modal
        // widget.
        QTRY_VERIFY((settings = qobject_cast<QDialog*>(QApplication::activeModalWidget())) !=
                    nullptr);

        const auto labels = settings->findChildren<QLabel*>();
        // The mode label must match exactly, trailing " : " included.
        QVERIFY(std::any_of(labels.begin(), labels.end(),
                            [&](const QLabel* label) { return label->text() == modeLabel; }));
        // The colour is checked as the current text of any combo box, that is, the selection the
        // dialog opens with.
        const auto combos = settings->findChildren<QComboBox*>();
        QVERIFY(std::any_of(combos.begin(), combos.end(), [&](const QComboBox* combo) {
            return combo->currentText() == colour;
        }));
        // findChild is not checked for null, so the dialog must have a tab widget, and its tab
        // titles are compared in order.
        const auto* tabWidget = settings->findChild<QTabWidget*>();
        QStringList shownTabs;
        for (int i = 0; i < tabWidget->count(); ++i)
            shownTabs << tabWidget->tabText(i);
        QCOMPARE(shownTabs, tabs);
        QStringList shownButtons;
        // Hidden buttons are skipped. Every expected text must be among the visible ones, other
        // visible buttons are allowed, and a failure lists what was shown.
        for (const QPushButton* button : settings->findChildren<QPushButton*>())
            if (button->isVisible())
                shownButtons << button->text();
        for (const QString& text : buttons)
            QVERIFY2(shownButtons.contains(text), qPrintable(shownButtons.join(", ")));

        // Closing the dialog and waiting means no modal dialog remains when the window is
        // destroyed.
        settings->close();
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    }
    QVERIFY(answerer.seenBoxes().isEmpty());
    // The device library takes its translations once a process; letting go
    // of its UI starts the next language afresh, as a new program start.
    close_ui(-1);
    // Puts the code page back to US ASCII after applyProcessLanguage changed it, so the next row
    // starts from that code page.
    lang_set_code_page(LANG_CODE_PAGE_US_ASCII);
}

QTEST_MAIN(TestAppLanguage)
#include "tst_app_language.moc"

// The main window as it starts on the simulated scanner: its form, tool bar,
// dock, status, hidden and unbuilt commands, view toggles, side bar and
// language menu.
#include "main_window_fixture.h"

#include "admin_password.h"
#include "cfg_value.h"
#include "debug_output_recorder.h"
#include "modal_answerer.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "widget_imgproc_sidebar.h"

#include "NyBase.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>

// Qt Test case. Each private slot is a test, and a slot ending in _data fills the rows for the
// slot of the same name without that suffix. Qt Test runs the slots in the order they are
// declared.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every test function and before every data row, not just once.
    void init();
    void startsWithTheDefaultDevice();
    void buildsWithoutConnectionWarnings();
    void printsNothingToTheTerminal();
    void toolBarAndDockAsLaidOut();
    void hiddenAndUnbuiltCommandsAreOutOfReach();
    void autoSaveStartsAsLastChosen_data();
    void autoSaveStartsAsLastChosen();
    void storedPasswordReplacesTheDefault_data();
    void storedPasswordReplacesTheDefault();
    void earlierFormIsStoredAgainAsADigestAfterSignIn_data();
    void earlierFormIsStoredAgainAsADigestAfterSignIn();
    void viewToggles_data();
    void viewToggles();
    void gridSwitchesLayoutAndDockWidth();
    void sizeFieldShowsTheBitDepth_data();
    void sizeFieldShowsTheBitDepth();
    void sideBarSlidesAndFollowsResizes();
    void languageMenuShowsTheRunningLanguage_data();
    void languageMenuShowsTheRunningLanguage();
    void languageMenuStoresTheChoiceForTheNextStart();
    void languageMenuSaysWhenTheChoiceCannotBeStored();

private:
    // Held as a member so it lives for the whole run. languageMenuShowsTheRunningLanguage installs
    // a separate local one for its own row.
    Translations m_translations;
};

void TestMainWindow::initTestCase()
{
    // A false result fails the whole test case before any test runs.
    QVERIFY(m_translations.install());
}

void TestMainWindow::init()
{
    // Clears the stored password and turns auto save off. Without this, values written by one test
    // or row, such as a stored digest or a triggered auto save, would be read back by the next
    // window that is built.
    saveCfgValue("login", "password", QString());
    saveCfgValue("save", "autoSave", false);
}

void TestMainWindow::startsWithTheDefaultDevice()
{
    // Created before the window so it exists for the whole construction. The last check requires
    // that it saw no box at all.
    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    QCOMPARE(window.windowTitle(), QStringLiteral("PELMOR scanning software"));
    // The offscreen screen is 800 x 600: the form's size stays.
    QCOMPARE(window.size(), QSize(800, 600));
    // A non-null device user and the status text together show that the default device was opened
    // during construction.
    QVERIFY(probe.deviceUser() != nullptr);
    QCOMPARE(probe.statusText(), QStringLiteral("Device TavScan-S600 1 is open"));
    QVERIFY(probe.action("act_scannerSettings")->isEnabled());
    QVERIFY(probe.action("act_selectDevice")->isEnabled());
    QVERIFY(answerer.seenBoxes().isEmpty());
}

namespace {

// Has to be a global because a QtMessageHandler is a plain function with no slot for user data.
QStringList g_warnings;

// Keeps only warnings. Debug, info, critical and fatal messages are dropped here and are not
// passed on to the previous handler.
void collectWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg) {
        g_warnings << message;
    }
}

} // namespace

// Every slot of the window is reached through one connection only; a slot
// that looks like a form slot without a form object makes Qt warn at start.
void TestMainWindow::buildsWithoutConnectionWarnings()
{
    g_warnings.clear();
    // The previous handler is saved so it can be put back right after. Without that, later tests
    // would lose their terminal output.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarning);
    {
        // The inner scope makes both construction and destruction happen while the collecting
        // handler is installed.
        MainWindow window(QStringLiteral("english"));
    }
    qInstallMessageHandler(previous);
    // qAsConst keeps the range-for from detaching the global list.
    for (const QString& warning : qAsConst(g_warnings)) {
        // On failure, the offending warning text becomes the failure message.
        QVERIFY2(!warning.contains(QLatin1String("connectSlotsByName")), qPrintable(warning));
    }
}

namespace {

// Drags the name of a file over a widget and away again.
void dragOverAndAway(QWidget* widget)
{
    // Lives on the stack until all three events are sent. sendEvent delivers them synchronously,
    // so no event outlives it.
    QMimeData data;
    // Only the URL travels with the drag. The file does not have to exist, because nothing is
    // dropped.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/page.jpg"))});
    // Enter, move, then leave imitates a drag that passes over the widget without a drop. Both
    // points lie inside the widget.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    QDragMoveEvent move(QPoint(12, 12), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(widget, &leave);
}

} // namespace

// Start, the settings command, the list's menu, drags and the end write
// nothing to the terminal.
void TestMainWindow::printsNothingToTheTerminal()
{
    ModalAnswerer answerer;
    // Its lines are compared after the window's scope ends, so output from closing the window
    // counts too.
    DebugOutputRecorder output;
    {
        MainWindow window(QStringLiteral("english"));
        MainWindowProbe probe(window);
        window.show();
        probe.action("act_scannerSettings")->trigger();
        // The settings dialog may open through the event loop. QTRY_VERIFY keeps processing events
        // until the condition holds or its timeout runs out.
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        QApplication::activeModalWidget()->close();
        // Waits until the dialog is really gone, so the popup checked next is not confused with
        // it.
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);

        // emit expands to nothing, so this calls the thumb's contextMenuEvent directly with 0. A
        // popup is then expected to appear.
        emit probe.thumb()->contextMenuEvent(0);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QApplication::activePopupWidget()->close();
        dragOverAndAway(probe.thumb());
        // Both the thumbnail list and the image view get a drag, since either could print while
        // handling one.
        dragOverAndAway(probe.view());
    }
    QCOMPARE(output.lines(), QStringList());
}

void TestMainWindow::toolBarAndDockAsLaidOut()
{
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    // actions() includes separators and widget items, so the indices below count them too.
    const QList<QAction*> items = window.findChild<QToolBar*>(QStringLiteral("toolBar"))->actions();
    // Twenty-three items in all. The page editor item sits at index 18, between previous page at
    // 17 and next page at 19, and help comes last.
    QCOMPARE(items.size(), 23);
    QCOMPARE(items.at(18), probe.pageEditorItem());
    QCOMPARE(items.at(17), probe.action("act_previousPage"));
    QCOMPARE(items.at(19), probe.action("act_nextPage"));
    QCOMPARE(items.last(), probe.action("act_help"));
    QVERIFY(items.at(3)->isSeparator());

    auto* dock = window.findChild<QDockWidget*>(QStringLiteral("dockWidget"));
    // With no features, the operator cannot close, move or float the dock.
    QCOMPARE(dock->features(), QDockWidget::NoDockWidgetFeatures);
    // A title bar widget is set and kept hidden, replacing the dock's default title bar.
    QVERIFY(dock->titleBarWidget() != nullptr);
    QVERIFY(dock->titleBarWidget()->isHidden());
    QCOMPARE(dock->widget(), static_cast<QWidget*>(probe.thumb()));
    // With NoContextMenu, right-clicking the main window opens none of QMainWindow's default tool
    // bar and dock menu.
    QCOMPARE(window.contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!window.findChild<QStatusBar*>(QStringLiteral("statusBar"))->isSizeGripEnabled());
}

void TestMainWindow::hiddenAndUnbuiltCommandsAreOutOfReach()
{
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    // Three groups: commands that are not visible at all, commands shown but disabled at start,
    // and commands usable at start.
    for (const char* name : {"act_clearRoller", "act_consume"}) {
        QVERIFY2(!probe.action(name)->isVisible(), name);
    }
    for (const char* name : {"act_save", "act_passwordChange", "act_signOut", "act_previous"}) {
        QVERIFY2(!probe.action(name)->isEnabled(), name);
    }
    for (const char* name :
         {"act_exit", "act_toolBar", "act_statusBar", "act_thumbnailBar", "act_colorInfo",
          "act_selectDevice", "act_open", "act_autoSave", "act_signIn", "act_help", "act_about"}) {
        QVERIFY2(probe.action(name)->isEnabled(), name);
    }
    // The page editor item is one of the tool bar's actions, yet starts out invisible.
    QVERIFY(!probe.pageEditorItem()->isVisible());
    QVERIFY(probe.sideBar()->isHidden());
    QVERIFY(probe.pushButton()->isHidden());
}

void TestMainWindow::autoSaveStartsAsLastChosen_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("checked");
    // -1 means config.ini is deleted and nothing is written, so the default applies. 0 and 1 are
    // stored by really triggering the command.
    QTest::newRow("nothing stored: on") << -1 << true;
    QTest::newRow("turned off") << 0 << false;
    QTest::newRow("turned on") << 1 << true;
}

void TestMainWindow::autoSaveStartsAsLastChosen()
{
    QFETCH(int, stored);
    QFETCH(bool, checked);
    char configDir[512] = {};
    NyBase_GetConfigPath(configDir, sizeof configDir);
    // "config.ini" is appended with no separator, so the returned path has to end in one. Deleting
    // the file makes every row start with nothing stored.
    QFile::remove(QString::fromUtf8(configDir) + QStringLiteral("config.ini"));
    if (stored >= 0) {
        // Stored as the command stores it: the operator's last click.
        MainWindow before(QStringLiteral("english"));
        MainWindowProbe probe(before);
        // Sets the opposite state first so that a single trigger lands on the wanted value. For
        // example, stored 1 sets false, and the trigger then writes 1.
        probe.setAutoSave(stored == 0);
        probe.action("act_autoSave")->trigger();
        // Confirms the command itself wrote the value before this window is destroyed at the end
        // of the block.
        QCOMPARE(getCfgValue("save", "autoSave", -1), stored);
    }

    // A fresh window has to pick the stored value up at construction.
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    QAction* autoSave = probe.action("act_autoSave");
    QCOMPARE(autoSave->isChecked(), checked);
    QCOMPARE(probe.autoSave(), checked);
    QCOMPARE(autoSave->text(), QStringLiteral("Auto save"));
    QVERIFY(autoSave->toolTip().startsWith(QStringLiteral("When switching pictures")));
}

void TestMainWindow::storedPasswordReplacesTheDefault_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("current");
    // With nothing stored, the installation's default is expected, as the row name says.
    QTest::newRow("nothing stored: the installation's default") << QString() << "tivbos";
    // A value in the earlier form is expected to read back as "admin".
    QTest::newRow("the earlier form") << "a~d~m~i~n~"
                                      << "admin";
    // A value already in digest form is kept exactly as stored.
    QTest::newRow("a digest") << "$y$j9T$abc$def"
                              << "$y$j9T$abc$def";
}

void TestMainWindow::storedPasswordReplacesTheDefault()
{
    QFETCH(QString, stored);
    QFETCH(QString, current);
    // Written before the window is built, since the window reads the stored password at
    // construction.
    saveCfgValue("login", "password", stored);
    MainWindow window(QStringLiteral("english"));
    QCOMPARE(MainWindowProbe(window).password(), current);
}

void TestMainWindow::earlierFormIsStoredAgainAsADigestAfterSignIn_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("restored");
    QTest::newRow("the earlier form") << "a~d~m~i~n~" << true;
    QTest::newRow("nothing stored") << QString() << false;
    // Already a digest, so this row must be left untouched, just like the empty one.
    QTest::newRow("a digest") << MainWindow::passwordEncrypt(QStringLiteral("admin")) << false;
}

void TestMainWindow::earlierFormIsStoredAgainAsADigestAfterSignIn()
{
    QFETCH(QString, stored);
    QFETCH(bool, restored);
    saveCfgValue("login", "password", stored);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    // Recorded so the rows that are not rewritten can show the in-memory password did not change
    // either.
    const QString before = probe.password();

    // Called directly with the password as typed, standing for a successful sign-in.
    window.storeDigestAfterSignIn(QStringLiteral("admin"));
    const QString now = getCfgValue("login", "password", QString());
    // For rows that are not restored, neither the stored value nor the in-memory password may
    // change.
    if (!restored) {
        QCOMPARE(now, stored);
        QCOMPARE(probe.password(), before);
        return;
    }
    // The rewritten value must be a digest and must become the in-memory password.
    QVERIFY(admin_password::isDigest(now));
    QCOMPARE(probe.password(), now);
    QVERIFY(admin_password::matches(QStringLiteral("admin"), probe.password()));
    // Rejecting "Admin" shows that the check is case-sensitive.
    QVERIFY(!admin_password::matches(QStringLiteral("Admin"), probe.password()));
}

void TestMainWindow::viewToggles_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("target");
    // The status bar messages expected after hiding and after showing.
    QTest::addColumn<QString>("hiddenText");
    QTest::addColumn<QString>("shownText");
    QTest::newRow("tool bar") << "act_toolBar"
                              << "toolBar"
                              << "Hide toolbar"
                              << "Show toolbar";
    QTest::newRow("status bar") << "act_statusBar"
                                << "statusBar"
                                << "Hide status bar"
                                << "Show status bar";
    QTest::newRow("thumbnail dock") << "act_thumbnailBar"
                                    << "dockWidget"
                                    << "Hide thumbnail bar"
                                    << "Show thumbnail bar";
}

void TestMainWindow::viewToggles()
{
    QFETCH(QString, action);
    QFETCH(QString, target);
    QFETCH(QString, hiddenText);
    QFETCH(QString, shownText);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    // isVisible is false for any widget whose window is hidden, so the window is shown first.
    window.show();
    QWidget* widget = window.findChild<QWidget*>(target);
    // The QByteArray from toLatin1() lasts only until the end of this statement.
    QAction* toggle = probe.action(action.toLatin1().constData());

    // Each target starts shown: the first trigger hides it and the second shows it again.
    toggle->trigger();
    QVERIFY(widget->isHidden());
    QCOMPARE(probe.statusText(), hiddenText);
    toggle->trigger();
    QVERIFY(widget->isVisible());
    QCOMPARE(probe.statusText(), shownText);
}

void TestMainWindow::gridSwitchesLayoutAndDockWidth()
{
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    // Waits for the window to be exposed so layout has run and the dock width is real.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* dock = window.findChild<QDockWidget*>(QStringLiteral("dockWidget"));
    QCOMPARE(probe.thumb()->type(), NyImgThumb::ThumbType_Column);

    probe.thumbGrid()->trigger();
    QCOMPARE(probe.thumb()->type(), NyImgThumb::ThumbType_Grid);
    // The width may change later through the event loop, so it is polled. It is 300 in the grid
    // view and 200 in the column view.
    QTRY_COMPARE(dock->width(), 300);
    probe.thumbGrid()->trigger();
    QCOMPARE(probe.thumb()->type(), NyImgThumb::ThumbType_Column);
    QTRY_COMPARE(dock->width(), 200);
}

void TestMainWindow::sizeFieldShowsTheBitDepth_data()
{
    QTest::addColumn<NyUInt>("type");
    QTest::addColumn<QString>("shown");
    // The field reads width*height*bits. Each row uses a 17 by 9 image: line art has 1 bit, gray
    // 8, both three-channel orders 24, and BGRA 32.
    QTest::newRow("line art") << NyUInt(NYBASE_IMGTYPE_BINARY) << "17*9*1";
    QTest::newRow("gray") << NyUInt(NYBASE_IMGTYPE_GRAY) << "17*9*8";
    QTest::newRow("bgr") << NyUInt(NYBASE_IMGTYPE_BGR) << "17*9*24";
    QTest::newRow("rgb") << NyUInt(NYBASE_IMGTYPE_RGB) << "17*9*24";
    QTest::newRow("bgra") << NyUInt(NYBASE_IMGTYPE_BGRA) << "17*9*32";
}

void TestMainWindow::sizeFieldShowsTheBitDepth()
{
    QFETCH(NyUInt, type);
    QFETCH(QString, shown);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    QLabel* size = window.findChild<QLabel*>(QStringLiteral("lbl_size"));

    window.updateStatusBarPixelInfo();
    // Before any image is added, all three numbers are 0.
    QCOMPARE(size->text(), QStringLiteral("0*0*0"));
    NyImage image = nullptr;
    QCOMPARE(NyBase_CreateImage(17, 9, type, 1, &image), NyResult(NYBASE_ERR_OK));
    NyByte* data = nullptr;
    NyBase_GetImageData(image, &data);
    NyImageInfo info{};
    NyBase_GetImageInfo(image, &info);
    // widthStep is the row stride, so stride times height covers every row, including any padding
    // past the visible pixels. 0x80 gives the pixels a defined value.
    std::fill_n(data, info.widthStep * info.height, NyByte(0x80));
    QCOMPARE(probe.view()->addImage(image), NyResult(NYBASE_ERR_OK));
    // Destroyed right after adding, so the size read next comes from the view alone.
    NyBase_DestroyImage(image);
    window.updateStatusBarPixelInfo();
    QCOMPARE(size->text(), shown);
}

void TestMainWindow::sideBarSlidesAndFollowsResizes()
{
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Widget_Imgproc_SideBar* bar = probe.sideBar();
    QPushButton* push = probe.pushButton();
    // Centres a widget vertically. For example, a 100-pixel-high widget in a 500-pixel-high window
    // gets a top of 250 - 50 = 200.
    const auto top = [&window](const QWidget* w) { return window.height() / 2 - w->height() / 2; };

    // When closed, the bar sits just past the right edge and the button sits flush against it.
    QCOMPARE(bar->pos(), QPoint(window.width(), top(bar)));
    QCOMPARE(push->pos(), QPoint(window.width() - push->width(), top(push)));

    // The text changes at once, but the bar slides in over time, so its positions are polled.
    push->click();
    QCOMPARE(push->text(), QStringLiteral(">>"));
    QTRY_COMPARE(bar->pos(), QPoint(window.width() - bar->width(), top(bar)));
    // When open, the button sits immediately to the left of the bar.
    QTRY_COMPARE(push->pos(), QPoint(window.width() - bar->width() - push->width(), top(push)));

    // Only the window size is polled. Once it is reached, both widgets must already have followed,
    // so plain compares are used.
    window.resize(700, 500);
    QTRY_COMPARE(window.size(), QSize(700, 500));
    QCOMPARE(bar->pos(), QPoint(700 - bar->width(), top(bar)));
    QCOMPARE(push->pos(), QPoint(700 - bar->width() - push->width(), top(push)));

    // Closing flips the text back and slides the bar out until its left edge meets the window's
    // right edge at 700.
    push->click();
    QCOMPARE(push->text(), QStringLiteral("<<"));
    QTRY_COMPARE(bar->pos(), QPoint(700, top(bar)));
    // A resize while closed keeps the bar just past the new edge at 760 and the button flush with
    // it.
    window.resize(760, 560);
    QTRY_COMPARE(bar->pos(), QPoint(760, top(bar)));
    QCOMPARE(push->pos(), QPoint(760 - push->width(), top(push)));
}

namespace {

QMenu* languageMenu(MainWindow& window)
{
    // Returns nullptr if no menu has this object name. The test checks for that before using it.
    return window.findChild<QMenu*>(QStringLiteral("menu_language"));
}

// The language items in menu order, each as its text and whether it is checked.
QStringList languageItems(MainWindow& window)
{
    QStringList items;
    const QList<QAction*> actions = languageMenu(window)->actions();
    for (const QAction* item : actions) {
        // The check mark prefix lets one QStringList compare test the texts, the checks and the
        // order together.
        items << (item->isChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) +
                     item->text();
    }
    return items;
}

// Opens the language menu from the menu bar and clicks the item of the text.
void clickLanguageItem(MainWindow& window, const QString& text)
{
    QMenu* menu = languageMenu(window);
    QMenuBar* bar = window.menuBar();
    // Clicks the centre of the menu's title on the bar, so a real menu opens instead of an action
    // being triggered.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    const QList<QAction*> actions = menu->actions();
    const auto item = std::find_if(actions.begin(), actions.end(),
                                   [&](const QAction* action) { return action->text() == text; });
    // If this fails, QVERIFY returns only from this helper. The calling test keeps running,
    // already marked failed.
    QVERIFY(item != actions.end());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*item).center());
    // The menu closing shows that the click reached an item.
    QTRY_VERIFY(!menu->isVisible());
}

} // namespace

// Each language is named in its own script whatever the running one is; the
// menu's title is translated and the running language is checked.
void TestMainWindow::languageMenuShowsTheRunningLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    // Only the check mark and the menu title follow the running language. The three item texts are
    // the same in every row.
    QTest::newRow("english") << "english"
                             << "Language"
                             << QStringList{"[ ] 简体中文", "[ ] 繁體中文", "[x] English"};
    QTest::newRow("chinese") << "chinese"
                             << "语言"
                             << QStringList{"[x] 简体中文", "[ ] 繁體中文", "[ ] English"};
    QTest::newRow("chinese-trad") << "chinese-trad"
                                  << "語言"
                                  << QStringList{"[ ] 简体中文", "[x] 繁體中文", "[ ] English"};
}

void TestMainWindow::languageMenuShowsTheRunningLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    Translations translations;
    // A false result fails this row before any window is built.
    QVERIFY(translations.install(language));
    ModalAnswerer answerer;
    MainWindow window(language);
    QVERIFY(languageMenu(window) != nullptr);
    // The menu must hang on the menu bar, not just exist as a child of the window.
    QVERIFY(window.menuBar()->actions().contains(languageMenu(window)->menuAction()));
    QCOMPARE(languageMenu(window)->title(), title);
    QCOMPARE(languageItems(window), items);
}

// A click stores the other language for the next start and says so; the
// running language's item stores nothing and says nothing.
void TestMainWindow::languageMenuStoresTheChoiceForTheNextStart()
{
    // Starts from a known stored language, so clicking English is a click on the language in use.
    saveCfgValue("global", "language", QStringLiteral("english"));
    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    clickLanguageItem(window, QStringLiteral("English"));
    // Nothing can be polled for a box that should never appear, so a short wait gives one a chance
    // to show before the check.
    QTest::qWait(50);
    QVERIFY(answerer.seenBoxes().isEmpty());
    QCOMPARE(languageItems(window), (QStringList{"[ ] 简体中文", "[ ] 繁體中文", "[x] English"}));

    clickLanguageItem(window, QStringLiteral("简体中文"));
    // Simplified Chinese differs from the language in use, so exactly one tips box must appear.
    QTRY_COMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).title, QStringLiteral("Tips"));
    QVERIFY(answerer.seenBoxes().at(0).text.contains(QStringLiteral("next time")));
    // Both the stored value and the window's own record now name the choice, and the check mark
    // moves to it.
    QCOMPARE(getCfgValue("global", "language", QString()), QStringLiteral("chinese"));
    QCOMPARE(probe.language(), QStringLiteral("chinese"));
    QCOMPARE(languageItems(window), (QStringList{"[x] 简体中文", "[ ] 繁體中文", "[ ] English"}));
    // The running texts stay in the language the process started with.
    QCOMPARE(languageMenu(window)->title(), QStringLiteral("Language"));

    // A second change shows another box, making two in all, and overwrites the stored value again.
    clickLanguageItem(window, QStringLiteral("繁體中文"));
    QTRY_COMPARE(answerer.seenBoxes().size(), 2);
    QCOMPARE(getCfgValue("global", "language", QString()), QStringLiteral("chinese-trad"));
    QCOMPARE(languageItems(window), (QStringList{"[ ] 简体中文", "[x] 繁體中文", "[ ] English"}));
}

// A choice that cannot be stored is not told as a switch: the box says so,
// and the menu keeps the language the next start will use.
void TestMainWindow::languageMenuSaysWhenTheChoiceCannotBeStored()
{
    saveCfgValue("global", "language", QStringLiteral("english"));
    char configDir[512] = {};
    QCOMPARE(NyBase_GetConfigPath(configDir, sizeof configDir), NYBASE_ERR_OK);
    const QString configFile = QString::fromUtf8(configDir) + QStringLiteral("config.ini");
    // A folder where config.ini belongs: nothing can be renamed over it.
    QVERIFY(QFile::remove(configFile));
    // mkpath creates the folder named like config.ini together with a "kept" folder inside it, so
    // the folder is not empty.
    QVERIFY(QDir().mkpath(configFile + QStringLiteral("/kept")));
    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    clickLanguageItem(window, QStringLiteral("简体中文"));
    QTRY_COMPARE(answerer.seenBoxes().size(), 1);
    const QString text = answerer.seenBoxes().at(0).text;
    // The box has to say the choice could not be stored, and must not claim a switch.
    QVERIFY2(text.contains(QStringLiteral("could not be")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("switched")), qPrintable(text));
    // Neither the window's language nor the check marks move, because the next start will still
    // use English.
    QCOMPARE(probe.language(), QStringLiteral("english"));
    QCOMPARE(languageItems(window), (QStringList{"[ ] 简体中文", "[ ] 繁體中文", "[x] English"}));
    // Removes the folder and its contents so the config path can be used by a file again.
    QVERIFY(QDir(configFile).removeRecursively());
}

// QTEST_MAIN supplies main, creates the application object and runs the slots. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"

// The full-screen viewer as an operator uses it from the main window: it
// opens on the window's current page, walks files with Left and Right and
// pages with Ctrl+Left and Ctrl+Right or the buttons, fades its controls
// while the mouse rests, and returns with Escape or its exit button to the
// main window, which keeps its page; so does a close by the window manager,
// which never ends the program while its main window is hidden.
#include "main_window_fixture.h"

#include "dialog_fullscreen.h"
#include "modal_answerer.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "page_loader.h"

#include "NyImgFmt.h"

#include <QGraphicsOpacityEffect>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

NyImage blankPage(int width)
{
    NyImage page = nullptr;
    NyBase_CreateImage(static_cast<NyUInt>(width), 30, NYBASE_IMGTYPE_BGR, NYBASE_IMGORIGIN_TOP,
                       &page);
    return page;
}

// A file whose pages are as wide as the widths given, so that the shown
// page can be told by its width.
bool writePages(const QString& path, const QList<int>& widths)
{
    const QByteArray name = path.toUtf8();
    if (widths.size() == 1) {
        NyImage page = blankPage(widths.first());
        const bool saved = NyImgFmt_SaveImage(page, 0, nullptr, name.constData()) == NYBASE_ERR_OK;
        NyBase_DestroyImage(page);
        return saved;
    }
    NyImgFmtWriter writer = nullptr;
    if (NyImgFmt_OpenImageWriter(name.constData(), 0, &writer) != NYBASE_ERR_OK) {
        return false;
    }
    bool saved = true;
    for (int width : widths) {
        NyImage page = blankPage(width);
        saved = saved && NyImgFmt_SaveImageToWriter(writer, page, nullptr) == NYBASE_ERR_OK;
        NyBase_DestroyImage(page);
    }
    return NyImgFmt_CloseImageWriter(writer) == NYBASE_ERR_OK && saved;
}

// The width of the page the viewer shows, 0 for an empty view.
int shownWidth(Dialog_FullScreen* viewer)
{
    NyImage shown = nullptr;
    viewer->findChild<NyImgView*>(QStringLiteral("view"))->getImage(&shown);
    NyImageInfo info{};
    return shown != nullptr && NyBase_GetImageInfo(shown, &info) == NYBASE_ERR_OK
               ? static_cast<int>(info.width)
               : 0;
}

QPushButton* button(Dialog_FullScreen* viewer, const char* name)
{
    return viewer->findChild<QPushButton*>(QLatin1String(name));
}

// The viewer reads its pages off the GUI thread; false when one did not come.
bool pageCame(Dialog_FullScreen* viewer)
{
    const auto* loader = viewer->findChild<PageLoader*>();
    return loader != nullptr && QTest::qWaitFor([loader] { return !loader->isLoading(); }, 20000);
}

bool clickAndWait(Dialog_FullScreen* viewer, const char* name)
{
    QTest::mouseClick(button(viewer, name), Qt::LeftButton);
    return pageCame(viewer);
}

// Enabled state of previous file, previous page, next page, next file.
QString buttonStates(Dialog_FullScreen* viewer)
{
    QString states;
    for (const char* name : {"btn_prePage", "btn_pre", "btn_next", "btn_nextPage"}) {
        states += button(viewer, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return states;
}

double opacityOf(QWidget* widget)
{
    return static_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect())->opacity();
}

} // namespace

class TestFullScreenFromWindow : public QObject, private MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void walksFilesAndPagesWithKeys();
    void walksWithTheButtons();
    void unreadableFileShowsAnEmptyViewAndStillWalks();
    void aFileAwayForAMomentCostsOnlyThePageAskedFor();
    void nothingHappensWithoutACurrentPage();
    void controlsFadeWhileTheMouseRests();
    void everyWayOutReturnsToTheWindow_data();
    void everyWayOutReturnsToTheWindow();

private:
    Dialog_FullScreen* openViewer(int currIndex, int multiIndex);
    void pressKey(Dialog_FullScreen* viewer, Qt::Key key,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    Translations m_translations;
    QTemporaryDir m_files;
    QStringList m_names;
};

void TestFullScreenFromWindow::initTestCase()
{
    QVERIFY(m_translations.install());
    QVERIFY(m_files.isValid());
    // Widths: file i page p is 100 + 10 * i + p pixels wide.
    const QList<QPair<QString, QList<int>>> files = {
        {"a.png", {100}}, {"b.jpg", {110}},      {"c.tif", {120, 121, 122}},
        {"d.bmp", {130}}, {"e.pdf", {140, 141}},
    };
    for (const auto& file : files) {
        const QString path = m_files.filePath(file.first);
        QVERIFY2(writePages(path, file.second), qPrintable(path));
        m_names << path;
    }
}

void TestFullScreenFromWindow::init()
{
    QVERIFY(openWindow());
    QCOMPARE(probe()->thumb()->addItems(m_names, true), NyResult(NYBASE_ERR_OK));
}

void TestFullScreenFromWindow::cleanup()
{
    closeWindow();
}

Dialog_FullScreen* TestFullScreenFromWindow::openViewer(int currIndex, int multiIndex)
{
    probe()->showListedPage(currIndex);
    probe()->setShownPage(multiIndex);
    probe()->action("act_fullscreen")->trigger();
    Dialog_FullScreen* viewer = probe()->fullScreen();
    if (viewer != nullptr && !pageCame(viewer)) {
        qWarning("the full-screen viewer's page did not come");
    }
    // The keys reach the buttons' shortcuts only in the active window.
    if (viewer != nullptr) {
        viewer->activateWindow();
        if (!QTest::qWaitForWindowActive(viewer)) {
            qWarning("the full-screen viewer did not become active");
        }
    }
    return viewer;
}

void TestFullScreenFromWindow::pressKey(Dialog_FullScreen* viewer, Qt::Key key,
                                        Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(viewer->findChild<NyImgView*>(QStringLiteral("view")), key, modifiers);
    // A button's shortcut clicks it after a short animation.
    QTest::qWait(200);
    QVERIFY(pageCame(viewer));
}

void TestFullScreenFromWindow::walksFilesAndPagesWithKeys()
{
    Dialog_FullScreen* viewer = openViewer(2, 1);
    QVERIFY(viewer != nullptr);
    QVERIFY(viewer->isFullScreen());
    QVERIFY(!window()->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Fullscreen display"));
    QCOMPARE(shownWidth(viewer), 121);
    QCOMPARE(buttonStates(viewer), QStringLiteral("1111"));

    pressKey(viewer, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(shownWidth(viewer), 122);
    QCOMPARE(buttonStates(viewer), QStringLiteral("1101"));
    pressKey(viewer, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(shownWidth(viewer), 122);
    pressKey(viewer, Qt::Key_Left, Qt::ControlModifier);
    pressKey(viewer, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(shownWidth(viewer), 120);
    QCOMPARE(buttonStates(viewer), QStringLiteral("1011"));

    // A file always opens on its first page.
    pressKey(viewer, Qt::Key_Right);
    QCOMPARE(shownWidth(viewer), 130);
    QCOMPARE(buttonStates(viewer), QStringLiteral("1001"));
    pressKey(viewer, Qt::Key_Right);
    QCOMPARE(shownWidth(viewer), 140);
    QCOMPARE(buttonStates(viewer), QStringLiteral("1010"));
    pressKey(viewer, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(shownWidth(viewer), 141);
    pressKey(viewer, Qt::Key_Right);
    QCOMPARE(shownWidth(viewer), 141);
    for (int i = 0; i < 5; ++i) {
        pressKey(viewer, Qt::Key_Left);
    }
    QCOMPARE(shownWidth(viewer), 100);
    QCOMPARE(buttonStates(viewer), QStringLiteral("0001"));
}

void TestFullScreenFromWindow::walksWithTheButtons()
{
    Dialog_FullScreen* viewer = openViewer(0, 0);
    QVERIFY(viewer != nullptr);
    QVERIFY(clickAndWait(viewer, "btn_nextPage"));
    QVERIFY(clickAndWait(viewer, "btn_nextPage"));
    QCOMPARE(shownWidth(viewer), 120);
    QVERIFY(clickAndWait(viewer, "btn_next"));
    QCOMPARE(shownWidth(viewer), 121);
    QVERIFY(clickAndWait(viewer, "btn_pre"));
    QCOMPARE(shownWidth(viewer), 120);
    QVERIFY(clickAndWait(viewer, "btn_prePage"));
    QCOMPARE(shownWidth(viewer), 110);
    // The viewer reads the files itself; the window's page stays.
    QCOMPARE(probe()->currIndex(), 0);
}

void TestFullScreenFromWindow::unreadableFileShowsAnEmptyViewAndStillWalks()
{
    const QString broken = m_files.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    QCOMPARE(probe()->thumb()->addItem(broken, true), NyResult(NYBASE_ERR_OK));

    Dialog_FullScreen* viewer = openViewer(4, 0);
    QVERIFY(viewer != nullptr);
    pressKey(viewer, Qt::Key_Right);
    QCOMPARE(shownWidth(viewer), 0);
    QCOMPARE(buttonStates(viewer), QStringLiteral("1000"));
    const QImage painted = viewer->findChild<NyImgView*>(QStringLiteral("view"))->grab().toImage();
    QCOMPARE(painted.pixelColor(painted.width() / 2, painted.height() / 3), QColor(Qt::black));
    pressKey(viewer, Qt::Key_Left);
    QCOMPARE(shownWidth(viewer), 140);
}

// A file moved away while its second page is asked for, and back: that
// page stays black, and the page buttons reach the file's other pages.
void TestFullScreenFromWindow::aFileAwayForAMomentCostsOnlyThePageAskedFor()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString document = folder.filePath(QStringLiteral("c.tif"));
    const QString away = document + QStringLiteral(".away");
    QVERIFY(QFile::copy(m_names[2], document));
    QCOMPARE(probe()->thumb()->addItem(document, true), NyResult(NYBASE_ERR_OK));

    Dialog_FullScreen* viewer = openViewer(m_names.size(), 0);
    QVERIFY(viewer != nullptr);
    QCOMPARE(shownWidth(viewer), 120);
    QVERIFY(QFile::rename(document, away));
    QVERIFY(clickAndWait(viewer, "btn_next"));
    QCOMPARE(shownWidth(viewer), 0);
    QCOMPARE(buttonStates(viewer), QStringLiteral("1110"));

    QVERIFY(QFile::rename(away, document));
    QVERIFY(clickAndWait(viewer, "btn_next"));
    QCOMPARE(shownWidth(viewer), 122);
    QCOMPARE(buttonStates(viewer), QStringLiteral("1100"));
    QVERIFY(clickAndWait(viewer, "btn_pre"));
    QCOMPARE(shownWidth(viewer), 121);
}

void TestFullScreenFromWindow::nothingHappensWithoutACurrentPage()
{
    probe()->showListedPage(0);
    probe()->setShownPage(-1);
    QVERIFY(!probe()->action("act_fullscreen")->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(window(), "on_act_fullscreen_triggered"));
    QVERIFY(probe()->fullScreen() == nullptr);
    QVERIFY(window()->isVisible());

    probe()->thumb()->removeAllItems(NyImgThumb::ThumbRemoveFlag_Default);
    QVERIFY(QMetaObject::invokeMethod(window(), "on_act_fullscreen_triggered"));
    QVERIFY(probe()->fullScreen() == nullptr);
}

void TestFullScreenFromWindow::controlsFadeWhileTheMouseRests()
{
    Dialog_FullScreen* viewer = openViewer(0, 0);
    QVERIFY(viewer != nullptr);
    QWidget* panel = viewer->findChild<QWidget*>(QStringLiteral("contrlWidget"));
    QWidget* exit = button(viewer, "btn_exit");
    QCOMPARE(opacityOf(panel), 0.7);
    QCOMPARE(opacityOf(exit), 0.7);
    QTest::qWait(1500);
    QVERIFY(opacityOf(panel) < 0.7);
    QTRY_COMPARE_WITH_TIMEOUT(opacityOf(panel), 0.0, 6000);
    QCOMPARE(opacityOf(exit), 0.0);

    // Moving the mouse over the view shows them again.
    auto* view = viewer->findChild<NyImgView*>(QStringLiteral("view"));
    QTest::mouseMove(view, view->rect().center());
    QTest::mouseMove(view, view->rect().center() + QPoint(5, 5));
    QCOMPARE(opacityOf(panel), 0.7);
    QCOMPARE(opacityOf(exit), 0.7);
    // Faded, they stay clickable.
    QTRY_COMPARE_WITH_TIMEOUT(opacityOf(panel), 0.0, 6000);
    QVERIFY(clickAndWait(viewer, "btn_nextPage"));
    QCOMPARE(shownWidth(viewer), 110);
}

void TestFullScreenFromWindow::everyWayOutReturnsToTheWindow_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("exit button") << QStringLiteral("exit button");
    QTest::newRow("Escape") << QStringLiteral("Escape");
    QTest::newRow("window manager (Alt+F4)") << QStringLiteral("window manager");
    QTest::newRow("close()") << QStringLiteral("close");
}

// Left inside the program's event loop, as the operator leaves it: a close
// that ended the loop would skip the main window's close question and
// clean-up, and lose unsaved pages.
void TestFullScreenFromWindow::everyWayOutReturnsToTheWindow()
{
    QFETCH(QString, way);
    ModalAnswerer answerer(QMessageBox::No);
    Dialog_FullScreen* viewer = openViewer(2, 1);
    QVERIFY(viewer != nullptr);
    QCOMPARE(button(viewer, "btn_exit")->text(), QStringLiteral("Press ESC to exit full screen"));
    pressKey(viewer, Qt::Key_Right);
    QPointer<Dialog_FullScreen> watched(viewer);

    constexpr int kReturned = 7;
    constexpr int kStuck = 9;
    QTimer::singleShot(0, viewer, [&] {
        if (way == QLatin1String("window manager")) {
            viewer->windowHandle()->close();
        } else if (way == QLatin1String("close")) {
            viewer->close();
        } else if (way == QLatin1String("Escape")) {
            QTest::keyClick(viewer->findChild<NyImgView*>(QStringLiteral("view")), Qt::Key_Escape);
        } else {
            QTest::mouseClick(button(viewer, "btn_exit"), Qt::LeftButton);
        }
    });
    QTimer gone;
    connect(&gone, &QTimer::timeout, this, [&] {
        if (watched.isNull()) {
            QCoreApplication::exit(kReturned);
        }
    });
    gone.start(20);
    QTimer::singleShot(10000, this, [] { QCoreApplication::exit(kStuck); });
    QCOMPARE(QCoreApplication::exec(), kReturned);

    QVERIFY(probe()->fullScreen() == nullptr);
    QVERIFY(window()->isVisible());
    QCOMPARE(probe()->currIndex(), 2);
    QCOMPARE(probe()->multiIndex(), 1);
    QVERIFY(answerer.seenBoxes().isEmpty());
}

QTEST_MAIN(TestFullScreenFromWindow)
#include "tst_fullscreen_from_window.moc"

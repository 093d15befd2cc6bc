// Annotating the shown page from the real main window: every tool drawn in
// the editor with the mouse and keys, the page saved automatically or by
// hand, and the file read back where the shapes were drawn.
#include "main_window_fixture.h"

#include "canvas_driving.h"
#include "dialog_clrcache.h"
#include "dialog_imageeditor.h"
#include "modal_answerer.h"
#include "save_fixture.h"

#include <QDir>
#include <QGraphicsView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace canvas_driving;

namespace {

// Red is the drawing colour the editor is expected to use unless changed, so ink is found by
// looking for it.
const QColor kRed(255, 0, 0);
const QSize kPageSize(200, 150);

// Where each tool leaves ink on the page, and what it is drawn with.
struct Stroke
{
    // The object name of the tool button that is clicked before drawing.
    const char* tool;
    // The points that are dragged through, in view coordinates.
    QVector<QPointF> path;
    // A small page rectangle that must contain some red after saving. It is placed on the stroke's
    // path, near its middle point or, for the arrow, near its end.
    QRectF inked;
};

const QVector<Stroke>& strokes()
{
    // Built once on first use; verifyAnnotated walks the same list that annotate drew from.
    static const QVector<Stroke> all = {
        {"btn_mask", {{10, 10}, {25, 20}, {40, 30}}, {22, 18, 5, 5}},
        {"btn_rect", {{60, 10}, {80, 25}, {100, 40}}, {78, 8, 5, 4}},
        {"btn_ellipse", {{120, 10}, {140, 25}, {160, 40}}, {138, 8, 5, 4}},
        {"btn_line", {{10, 60}, {50, 60}, {90, 60}}, {48, 58, 5, 5}},
        {"btn_arrow", {{110, 60}, {150, 60}, {190, 60}}, {176, 56, 6, 9}},
        {"btn_pen", {{10, 80}, {40, 110}, {70, 80}}, {23, 93, 5, 5}},
    };
    return all;
}
const QRectF kText(100, 90, 80, 50);
// Spots no tool touches: inside the rectangle and the ellipse, and a corner.
const QVector<QPoint> kUntouched = {{80, 28}, {140, 26}, {195, 145}, {5, 145}};

// Draws with every tool, types a text and leaves it open for Ok to commit.
void annotate(Dialog_ImageEditor& editor)
{
    // Waits for an active window because the text is typed with key events.
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto& view = *editor.findChild<QGraphicsView*>(QStringLiteral("graphicsView"));
    const auto choose = [&editor](const char* tool) {
        QTest::mouseClick(editor.findChild<QPushButton*>(QLatin1String(tool)), Qt::LeftButton);
    };
    for (const Stroke& stroke : strokes()) {
        choose(stroke.tool);
        drag(view, stroke.path);
    }
    choose("btn_text");
    click(view, kText.topLeft());
    type(view, QStringLiteral("AB"));
}

QImage readBack(const QString& fileName)
{
    // Converting to RGB888 lets pixel and whole-image comparisons work the same whether the saved
    // file was colour or grey, PNG or BMP.
    return QImage(fileName).convertToFormat(QImage::Format_RGB888);
}

} // namespace

// The fixture is inherited privately for openWindow, closeWindow and probe.
class TestMainWindowAnnotate : public QObject, private MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyToolIsSavedAndReadBack_data();
    void everyToolIsSavedAndReadBack();
    void aCancelledEditorChangesNothing();

private:
    // Answers the editor with handle and clicks its button named closeWith.
    void runEditor(const std::function<void(Dialog_ImageEditor&)>& handle, const char* closeWith);
    void verifyAnnotated(const QImage& page);

    Translations m_translations;
    std::unique_ptr<QTemporaryDir> m_out;
    std::unique_ptr<ModalAnswerer> m_answerer;
    bool m_editorSeen = false;
};

void TestMainWindowAnnotate::initTestCase()
{
    QVERIFY(m_translations.install());
}

void TestMainWindowAnnotate::init()
{
    // Each test gets a fresh temporary folder, so one row's page never meets the next.
    m_out = std::make_unique<QTemporaryDir>();
    QVERIFY(m_out->isValid());
    QVERIFY(openWindow());
    m_answerer = std::make_unique<ModalAnswerer>(QMessageBox::Ok);
    m_editorSeen = false;
}

void TestMainWindowAnnotate::cleanup()
{
    // The answerer is dropped before the window closes. The scan cache folder is then removed so
    // cached pages from a scanned row do not carry over.
    m_answerer.reset();
    closeWindow();
    QDir(Dialog_ClrCache::getCachePath()).removeRecursively();
}

void TestMainWindowAnnotate::runEditor(const std::function<void(Dialog_ImageEditor&)>& handle,
                                       const char* closeWith)
{
    m_answerer->setHandler([this, handle, closeWith](QWidget* modal) {
        // The answerer sees every modal, so anything other than the editor is left alone.
        auto* editor = qobject_cast<Dialog_ImageEditor*>(modal);
        if (editor == nullptr) {
            return;
        }
        m_editorSeen = true;
        handle(*editor);
        QTest::mouseClick(editor->findChild<QPushButton*>(QLatin1String(closeWith)),
                          Qt::LeftButton);
    });
    QAction* edit = probe()->action("act_imageEdit");
    QVERIFY(edit->isEnabled());
    edit->trigger();
    // trigger returns only after the modal editor has closed, so this checks that the handler
    // really ran and the editor was answered.
    QVERIFY(m_editorSeen);
}

void TestMainWindowAnnotate::verifyAnnotated(const QImage& page)
{
    QCOMPARE(page.size(), kPageSize);
    for (const Stroke& stroke : strokes()) {
        QVERIFY2(anyNear(page, stroke.inked, kRed), stroke.tool);
    }
    QVERIFY2(anyNear(page, kText, kRed), "text");
    for (const QPoint& spot : kUntouched) {
        QVERIFY2(!near(page.pixelColor(spot), kRed),
                 qPrintable(QStringLiteral("at %1,%2").arg(spot.x()).arg(spot.y())));
    }
}

void TestMainWindowAnnotate::everyToolIsSavedAndReadBack_data()
{
    QTest::addColumn<bool>("scanned");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("autoSave");
    QTest::newRow("opened colour page, saved automatically")
        << false << int(NYBASE_IMGTYPE_RGB) << true;
    QTest::newRow("scanned grey page, saved automatically")
        << true << int(NYBASE_IMGTYPE_GRAY) << true;
    QTest::newRow("opened grey page, saved by hand") << false << int(NYBASE_IMGTYPE_GRAY) << false;
}

void TestMainWindowAnnotate::everyToolIsSavedAndReadBack()
{
    QFETCH(bool, scanned);
    QFETCH(int, type);
    QFETCH(bool, autoSave);
    // Scanned pages live in the cache folder under the run's id, named like a scan; opened pages
    // live in the temporary folder.
    const QString folder =
        scanned ? Dialog_ClrCache::getCachePath() + probe()->runId() + "/" : m_out->path() + "/";
    QVERIFY(QDir().mkpath(folder));
    const QString page =
        save_fixture::writePage(folder + (scanned ? "p1.bmp" : "page.png"), kPageSize.width(),
                                kPageSize.height(), NyUInt(type));
    QVERIFY(!page.isEmpty());
    QCOMPARE(probe()->thumb()->addItem(page, false), NyResult(NYBASE_ERR_OK));
    probe()->showListedPage(0);
    probe()->switchAutoSave(autoSave);
    QCOMPARE(probe()->autoSave(), autoSave);
    NyImage shown = nullptr;
    probe()->view()->getImage(&shown);
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    // The resolution is recorded before editing so the page can be checked for keeping it
    // afterwards.
    NyBase_GetImageDpi(shown, &xDpi, &yDpi);

    runEditor(annotate, "btn_ok");

    probe()->view()->getImage(&shown);
    NyImageInfo info{};
    NyBase_GetImageInfo(shown, &info);
    // Even a grey page is shown as RGB after editing, since the red ink needs colour.
    QCOMPARE(info.type, NyUInt(NYBASE_IMGTYPE_RGB));
    NyUInt newXDpi = 0;
    NyUInt newYDpi = 0;
    NyBase_GetImageDpi(shown, &newXDpi, &newYDpi);
    QCOMPARE(newXDpi, xDpi);
    QCOMPARE(newYDpi, yDpi);

    if (!autoSave) {
        QVERIFY(probe()->modified());
        // Without auto-save, the page is marked modified and the file on disk still lacks the
        // mask's ink until Save is triggered.
        QVERIFY(!anyNear(readBack(page), strokes().first().inked, kRed));
        probe()->action("act_save")->trigger();
    }
    QVERIFY(!probe()->modified());
    verifyAnnotated(readBack(page));
}

void TestMainWindowAnnotate::aCancelledEditorChangesNothing()
{
    const QString page = save_fixture::writePage(m_out->filePath("page.png"), kPageSize.width(),
                                                 kPageSize.height(), NYBASE_IMGTYPE_RGB);
    QCOMPARE(probe()->thumb()->addItem(page, false), NyResult(NYBASE_ERR_OK));
    probe()->showListedPage(0);
    const QImage before = readBack(page);

    // The same drawing is done, including the mask over (25, 20), but the editor is cancelled.
    runEditor(annotate, "btn_cancel");

    QVERIFY(!probe()->modified());
    QCOMPARE(readBack(page), before);
    // Expects no message box to have been shown during the cancelled edit.
    QVERIFY(m_answerer->seenBoxes().isEmpty());
    NyImage shown = nullptr;
    probe()->view()->getImage(&shown);
    NyImagePixel pixel{};
    NyBase_GetImagePixel(shown, 25, 20, &pixel);
    // (25, 20) lies under the cancelled mask stroke, so the shown image must still match the file
    // there.
    QCOMPARE(QColor(pixel.r, pixel.g, pixel.b), before.pixelColor(25, 20));
}

QTEST_MAIN(TestMainWindowAnnotate)
#include "tst_main_window_annotate.moc"

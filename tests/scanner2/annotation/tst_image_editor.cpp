// The annotation editor as an operator works it: tools, colour, line width
// and text size, the history buttons and their keys, the zoom steps, and the
// page it gives back.
#include "canvas_driving.h"
#include "dialog_imageeditor.h"
#include "editor_zoom.h"
#include "graphicsscene.h"
#include "modal_answerer.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace canvas_driving;

namespace {

// The pure red that the tests expect the editor to draw with by default, as the colour button's
// stylesheet shows at startup.
const QColor kRed(255, 0, 0);
// Y is set to half of this in patternPage, so an export that swapped or dropped either axis's
// resolution would fail the DPI checks.
constexpr int kDotsPerMeter = 11811; // 300 dpi

// A page whose every pixel tells where it stands.
QImage patternPage(int width, int height)
{
    // Each pixel is (x % 256, y % 256, 128), so any spot can be checked against its position. On
    // the 300-wide default page, x wraps past 255 (x = 299 gives red 43), while y never wraps at
    // height 200.
    QImage page(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            page.setPixelColor(x, y, QColor(x % 256, y % 256, 128));
        }
    }
    page.setDotsPerMeterX(kDotsPerMeter);
    page.setDotsPerMeterY(kDotsPerMeter / 2);
    return page;
}

// Opens a real editor dialog on a page and finds its widgets by object name; every accessor
// dereferences or returns what findChild gives, so a renamed widget shows up as a null pointer in
// the test.
class Editor
{
public:
    // The default page is built anew for each Editor. The page size is kept apart from the dialog
    // so fitted() can compute the fit scale for the original page whatever the view now shows.
    explicit Editor(const QImage& page = patternPage(300, 200)) : m_pageSize(page.size())
    {
        dialog.setImage(page);
        dialog.show();
        dialog.activateWindow();
    }

    QPushButton* button(const char* name) const
    {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }
    QComboBox* combo(const char* name) const
    {
        return dialog.findChild<QComboBox*>(QLatin1String(name));
    }
    QGraphicsView& view() const
    {
        return *dialog.findChild<QGraphicsView*>(QStringLiteral("graphicsView"));
    }
    GraphicsScene& scene() const { return *static_cast<GraphicsScene*>(view().scene()); }
    // Reads only the horizontal factor of the view transform, which the zoom tests treat as the
    // single zoom level.
    qreal scale() const { return view().transform().m11(); }
    // Returns float, which is why every scale comparison casts the qreal scale to float first;
    // otherwise QCOMPARE would see two different types.
    float fitted() const { return editor_zoom::fitScale(view().size(), m_pageSize); }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Treats exactly one scene item as not a drawing, so a scene holding just that item counts as
    // 0 drawings.
    int drawings() const { return scene().items().size() - 1; }

    Dialog_ImageEditor dialog{nullptr};

private:
    QSize m_pageSize;
};

} // namespace

class TestImageEditor : public QObject
{
    Q_OBJECT

private slots:
    void opensFittedWithNoToolChosen();
    void oneToolButtonAtATime();
    void historyButtonsAndTheirKeys();
    void resizingRefitsUntilAZoomStep();
    void zoomStepsEndAtTheLadder();
    void aFitAboveTheLadderStepsOutToItsTop();
    void oneToOneKeepsTheZoomPosition();
    void theColourChooserSetsTheDrawingColour();
    void lineWidthAndTextSizeFromTheLists();
    void okCommitsTheOpenTextBox();
    void cancelRejects();
    void theExportIsThePagePixelForPixel();
    void transparentPartsExportWhite();
    void aGreyPageExportsAsRgb();
};

void TestImageEditor::opensFittedWithNoToolChosen()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowExposed(&editor.dialog));
    for (const char* tool :
         {"btn_rect", "btn_ellipse", "btn_line", "btn_arrow", "btn_pen", "btn_text", "btn_mask"}) {
        QVERIFY2(editor.button(tool)->isCheckable() && !editor.button(tool)->isChecked(), tool);
    }
    QVERIFY(!editor.button("btn_undo")->isEnabled());
    QVERIFY(!editor.button("btn_redo")->isEnabled());
    // The defaults that the later tests rely on: text size index 2 is 36, and line width starts at
    // 1. Index 3 of the line widths (8) and index 8 of the text sizes (200) are checked here
    // because lineWidthAndTextSizeFromTheLists picks entries by index.
    QCOMPARE(editor.combo("comboBox_textSize")->currentIndex(), 2);
    QCOMPARE(editor.combo("comboBox_textSize")->currentData().toInt(), 36);
    QCOMPARE(editor.combo("comboBox_lineWidth")->currentData().toInt(), 1);
    QCOMPARE(editor.combo("comboBox_lineWidth")->itemData(3).toInt(), 8);
    QCOMPARE(editor.combo("comboBox_textSize")->itemData(8).toInt(), 200);
    QVERIFY(
        editor.button("btn_color")->styleSheet().contains(QStringLiteral("background-color:red")));
    QVERIFY(editor.dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(editor.dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // The dialog opens at the fit scale before any resize happens.
    QCOMPARE(float(editor.scale()), editor.fitted());

    // With no tool checked, a drag over the page must add nothing.
    drag(editor.view(), QPointF(20, 20), QPointF(80, 80));
    QCOMPARE(editor.drawings(), 0);
}

void TestImageEditor::oneToolButtonAtATime()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowExposed(&editor.dialog));
    editor.click("btn_rect");
    editor.click("btn_ellipse");
    QVERIFY(!editor.button("btn_rect")->isChecked());
    QVERIFY(editor.button("btn_ellipse")->isChecked());
    drag(editor.view(), QPointF(20, 20), QPointF(80, 80));
    QCOMPARE(editor.drawings(), 1);
    // items() lists the topmost item first, so the newly drawn ellipse comes before the item under
    // it.
    QVERIFY(qgraphicsitem_cast<QGraphicsEllipseItem*>(editor.scene().items().first()) != nullptr);

    // Clicking the checked tool again unchecks it, leaving no tool, so the second drag adds
    // nothing and the count stays at 1.
    editor.click("btn_ellipse");
    QVERIFY(!editor.button("btn_ellipse")->isChecked());
    drag(editor.view(), QPointF(100, 100), QPointF(150, 150));
    QCOMPARE(editor.drawings(), 1);
}

void TestImageEditor::historyButtonsAndTheirKeys()
{
    Editor editor;
    // Waits for an active window, not just an exposed one, because the shortcuts below are sent to
    // the window handle and need it focused.
    QVERIFY(QTest::qWaitForWindowActive(&editor.dialog));
    editor.click("btn_mask");
    drag(editor.view(), QPointF(20, 20), QPointF(80, 80));
    QVERIFY(editor.button("btn_undo")->isEnabled());
    QVERIFY(!editor.button("btn_redo")->isEnabled());

    // A button's shortcut clicks it after a short animation.
    QTest::keyClick(editor.dialog.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(editor.drawings(), 0);
    QVERIFY(!editor.button("btn_undo")->isEnabled());
    QVERIFY(editor.button("btn_redo")->isEnabled());
    QTest::keyClick(editor.dialog.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QTRY_COMPARE(editor.drawings(), 1);
    QVERIFY(!editor.button("btn_redo")->isEnabled());

    // Clear removes every drawing but is itself an undoable step: undo brings the mask back (1),
    // and redo clears it again (0).
    editor.click("btn_clear");
    QCOMPARE(editor.drawings(), 0);
    QVERIFY(editor.button("btn_undo")->isEnabled());
    editor.click("btn_undo");
    QCOMPARE(editor.drawings(), 1);
    editor.click("btn_redo");
    QCOMPARE(editor.drawings(), 0);
}

void TestImageEditor::resizingRefitsUntilAZoomStep()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowExposed(&editor.dialog));
    // The refit after a resize is not immediate, so the QTRY forms poll until the scale matches
    // the new fit.
    editor.dialog.resize(700, 500);
    QTRY_COMPARE(float(editor.scale()), editor.fitted());
    const qreal small = editor.scale();
    editor.dialog.resize(1200, 900);
    QTRY_COMPARE(float(editor.scale()), editor.fitted());
    QVERIFY(editor.scale() > small);
    // The test expects one zoom-in from the fit to land on the ladder factor at position + 1, with
    // position taken from the fit.
    const int position = editor_zoom::positionAbove(editor.fitted());

    editor.click("btn_zoomIn");
    QCOMPARE(float(editor.scale()), editor_zoom::factorAt(position + 1));
    editor.dialog.resize(700, 500);
    // Gives a refit the chance to happen before checking that it did not: once a zoom step is
    // taken, resizing keeps the stepped factor.
    QTest::qWait(50);
    QCOMPARE(float(editor.scale()), editor_zoom::factorAt(position + 1));

    // Fit restores the fit scale and makes later resizes refit again.
    editor.click("btn_fit");
    QCOMPARE(float(editor.scale()), editor.fitted());
    editor.dialog.resize(1100, 800);
    QTRY_COMPARE(float(editor.scale()), editor.fitted());
}

void TestImageEditor::zoomStepsEndAtTheLadder()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowExposed(&editor.dialog));
    // Capped at 20 clicks so a button that never disables ends the loop instead of hanging the
    // test.
    for (int i = 0; i < 20 && editor.button("btn_zoomOut")->isEnabled(); ++i) {
        editor.click("btn_zoomOut");
    }
    QVERIFY(!editor.button("btn_zoomOut")->isEnabled());
    // 0.1 and 6.0 are the two ends of the zoom ladder; at the top, zoom-in is disabled but
    // zoom-out stays enabled.
    QCOMPARE(float(editor.scale()), 0.1f);
    for (int i = 0; i < 20 && editor.button("btn_zoomIn")->isEnabled(); ++i) {
        editor.click("btn_zoomIn");
    }
    QVERIFY(!editor.button("btn_zoomIn")->isEnabled());
    QVERIFY(editor.button("btn_zoomOut")->isEnabled());
    QCOMPARE(float(editor.scale()), 6.0f);
}

void TestImageEditor::aFitAboveTheLadderStepsOutToItsTop()
{
    // A 20×10 page fits at more than 6×, above the ladder's top, so zoom-in is already disabled
    // and one zoom-out lands exactly on 6.0.
    QImage tiny(20, 10, QImage::Format_RGB888);
    tiny.fill(Qt::white);
    Editor editor(tiny);
    QVERIFY(QTest::qWaitForWindowExposed(&editor.dialog));
    QVERIFY(editor.fitted() > 6.0f);
    QCOMPARE(float(editor.scale()), editor.fitted());
    QVERIFY(!editor.button("btn_zoomIn")->isEnabled());
    QVERIFY(editor.button("btn_zoomOut")->isEnabled());
    editor.click("btn_zoomOut");
    QCOMPARE(float(editor.scale()), 6.0f);
}

void TestImageEditor::oneToOneKeepsTheZoomPosition()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowExposed(&editor.dialog));
    // The position is taken from the fit before 1:1 is pressed. The zoom-in after the identity
    // transform still steps from that position rather than from 1.0.
    const int position = editor_zoom::positionAbove(editor.fitted());
    editor.click("btn_zoom");
    QVERIFY(editor.view().transform().isIdentity());
    editor.click("btn_zoomIn");
    QCOMPARE(float(editor.scale()), editor_zoom::factorAt(position + 1));
}

void TestImageEditor::theColourChooserSetsTheDrawingColour()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowExposed(&editor.dialog));
    QColor openedAt;
    bool accept = true;
    ModalAnswerer answerer;
    // Runs when the colour chooser opens modally. It records the colour the chooser opened at,
    // picks blue, and accepts or rejects according to accept.
    answerer.setHandler([&](QWidget* modal) {
        auto* chooser = qobject_cast<QColorDialog*>(modal);
        QVERIFY(chooser != nullptr);
        openedAt = chooser->currentColor();
        chooser->setCurrentColor(QColor(0, 0, 255));
        if (accept) {
            chooser->accept();
        } else {
            chooser->reject();
        }
    });
    editor.click("btn_color");
    QVERIFY(openedAt.isValid());
    // The chooser is expected not to open at the default red.
    QVERIFY(openedAt != kRed);
    // The accepted blue shows in the button's stylesheet as a hex colour.
    QVERIFY(editor.button("btn_color")->styleSheet().contains(QStringLiteral("#0000ff")));

    accept = false;
    // A chooser rejected after picking green must leave the blue in place.
    answerer.setHandler([&](QWidget* modal) {
        auto* chooser = qobject_cast<QColorDialog*>(modal);
        chooser->setCurrentColor(QColor(0, 255, 0));
        chooser->reject();
    });
    editor.click("btn_color");
    QVERIFY(editor.button("btn_color")->styleSheet().contains(QStringLiteral("#0000ff")));

    editor.click("btn_mask");
    drag(editor.view(), QPointF(20, 20), QPointF(80, 80));
    const QImage page = editor.dialog.exportImage();
    // A mask drag fills its rectangle with the chosen colour, both in its middle (50, 50) and one
    // pixel inside its corner (21, 21).
    QCOMPARE(page.pixelColor(50, 50), QColor(0, 0, 255));
    QCOMPARE(page.pixelColor(21, 21), QColor(0, 0, 255));
}

void TestImageEditor::lineWidthAndTextSizeFromTheLists()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowActive(&editor.dialog));
    editor.click("btn_line");
    // Index 3 is width 8. The horizontal line at y = 100 is therefore expected to be red 3 pixels
    // below its centre (y = 103) and not red 6 pixels below (y = 106).
    editor.combo("comboBox_lineWidth")->setCurrentIndex(3);
    drag(editor.view(), QPointF(20, 100), QPointF(280, 100));
    const QImage page = editor.dialog.exportImage();
    QVERIFY(near(page.pixelColor(150, 103), kRed, 0));
    QVERIFY(!near(page.pixelColor(150, 106), kRed));

    // Index 4 of the text sizes is 72 points. The open text box is the topmost scene item: a proxy
    // whose widget carries that font.
    editor.combo("comboBox_textSize")->setCurrentIndex(4);
    editor.click("btn_text");
    click(editor.view(), QPointF(20, 20));
    auto* box = qobject_cast<GraphicsTextEdit*>(
        qgraphicsitem_cast<QGraphicsProxyWidget*>(editor.scene().items().first())->widget());
    QVERIFY(box != nullptr);
    QCOMPARE(box->font().pointSize(), 72);
}

void TestImageEditor::okCommitsTheOpenTextBox()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowActive(&editor.dialog));
    editor.click("btn_text");
    click(editor.view(), QPointF(20, 20));
    type(editor.view(), QStringLiteral("MW"));
    // Ok is pressed while the text box is still being edited, so the typed "MW" must be committed
    // by Ok itself, and that commit is undoable.
    editor.click("btn_ok");
    QCOMPARE(editor.dialog.result(), int(QDialog::Accepted));
    QVERIFY(editor.scene().isCanUndo());

    const QImage page = editor.dialog.exportImage();
    // The 120×60 region starting at the click point must hold some of the red text.
    QVERIFY(anyNear(page, QRectF(20, 20, 120, 60), kRed));
    // The text went in without the box's red frame.
    QVERIFY(!anyNear(page, QRectF(20, 90, 3, 40), kRed));
}

void TestImageEditor::cancelRejects()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowExposed(&editor.dialog));
    editor.click("btn_rect");
    drag(editor.view(), QPointF(20, 20), QPointF(80, 80));
    // Cancel rejects even with an undoable rectangle on the page.
    editor.click("btn_cancel");
    QCOMPARE(editor.dialog.result(), int(QDialog::Rejected));
}

// Drawings that reach beyond the page are cut at its edges; the page itself
// keeps every pixel where it was instead of being shrunk to make room.
void TestImageEditor::theExportIsThePagePixelForPixel()
{
    Editor editor;
    QVERIFY(QTest::qWaitForWindowExposed(&editor.dialog));
    // At 1:1, view positions in the drags below are treated as page pixels.
    editor.click("btn_zoom");
    editor.click("btn_mask");
    // The mask path starts outside the page at (−30, −30). The page corner (0, 0) and (38, 28) are
    // inked, while (45, 35), just past the drag's end, keeps the pattern.
    drag(editor.view(), {{-30, -30}, {0, 0}, {40, 30}});
    editor.click("btn_arrow");
    // An arrow drawn 5 pixels above the bottom edge reaches the last row (226, 199) and is cut
    // there, leaving the page at 300×200.
    drag(editor.view(), QPointF(100, 195), QPointF(250, 195));

    const QImage page = editor.dialog.exportImage();
    QCOMPARE(page.size(), QSize(300, 200));
    QCOMPARE(page.format(), QImage::Format_RGB888);
    QCOMPARE(page.dotsPerMeterX(), kDotsPerMeter);
    QCOMPARE(page.dotsPerMeterY(), kDotsPerMeter / 2);
    QCOMPARE(page.pixelColor(0, 0), kRed);
    QCOMPARE(page.pixelColor(38, 28), kRed);
    QVERIFY(near(page.pixelColor(245, 195), kRed, 0));
    QVERIFY(near(page.pixelColor(226, 199), kRed, 0));
    // Untouched spots, including x = 299, where the pattern wraps, and the far corners, must keep
    // their exact pattern colour.
    for (const QPoint& at : {QPoint(45, 35), QPoint(299, 0), QPoint(299, 150), QPoint(150, 100),
                             QPoint(0, 199), QPoint(299, 199), QPoint(10, 60)}) {
        QVERIFY2(page.pixelColor(at) == QColor(at.x() % 256, at.y() % 256, 128),
                 qPrintable(QStringLiteral("page pixel %1,%2").arg(at.x()).arg(at.y())));
    }
}

void TestImageEditor::transparentPartsExportWhite()
{
    // The left 50 columns are fully transparent and the rest is opaque blue. (49, 59) is the last
    // transparent pixel and (50, 0) is the first blue one.
    QImage page(100, 60, QImage::Format_RGBA8888);
    page.fill(QColor(0, 0, 255));
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 50; ++x) {
            page.setPixelColor(x, y, QColor(0, 0, 0, 0));
        }
    }
    Editor editor(page);
    // The export is taken without waiting for the window to show.
    const QImage exported = editor.dialog.exportImage();
    QCOMPARE(exported.pixelColor(10, 10), QColor(Qt::white));
    QCOMPARE(exported.pixelColor(49, 59), QColor(Qt::white));
    QCOMPARE(exported.pixelColor(50, 0), QColor(0, 0, 255));
}

void TestImageEditor::aGreyPageExportsAsRgb()
{
    // A single-channel page is exported as three-channel RGB888 with the same grey, size and
    // resolution.
    QImage grey(64, 48, QImage::Format_Grayscale8);
    grey.fill(QColor(90, 90, 90));
    grey.setDotsPerMeterX(3937);
    grey.setDotsPerMeterY(3937);
    Editor editor(grey);
    const QImage exported = editor.dialog.exportImage();
    QCOMPARE(exported.format(), QImage::Format_RGB888);
    QCOMPARE(exported.size(), QSize(64, 48));
    QCOMPARE(exported.dotsPerMeterX(), 3937);
    QCOMPARE(exported.pixelColor(63, 47), QColor(90, 90, 90));
}

QTEST_MAIN(TestImageEditor)
#include "tst_image_editor.moc"

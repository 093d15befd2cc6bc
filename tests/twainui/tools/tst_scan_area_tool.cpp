// The scan-area preview and dialog offscreen: paper scales, drags and their
// limits, typed values, units and the size label.
#include "tools/cutdialog.h"
#include "tools/cutpapertool.h"

#include "mouse_input.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

struct Reported
{
    // One report's values in the order x, y, width, height, in the preview's current unit.
    double x, y, w, h;
};

// The values a preview reports at its next paint or refresh.
class ReportRecorder
{
public:
    // Each signal gets its own spy.
    explicit ReportRecorder(cutDialog* preview)
        : m_x(preview, &cutDialog::cutRectX), m_y(preview, &cutDialog::cutRectY),
          m_w(preview, &cutDialog::cutRectWidth), m_h(preview, &cutDialog::cutRectHeight)
    {}
    bool any() const { return !m_x.isEmpty(); }
    // This takes the first argument of the newest emission of each signal. It needs at least one
    // report, so check any() first, as last() on an empty spy list is not defined.
    Reported last() const
    {
        return {m_x.last().first().toDouble(), m_y.last().first().toDouble(),
                m_w.last().first().toDouble(), m_h.last().first().toDouble()};
    }

private:
    QSignalSpy m_x, m_y, m_w, m_h;
};

// Sent straight to the preview: a platform cursor move would arrive first
// as a hover without buttons and pick another grab.
void send(cutDialog* preview, QEvent::Type type, QPoint pos, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    // sendEvent delivers at once, so the preview's state is already updated when send returns.
    QMouseEvent event(type, QPointF(pos), QPointF(preview->mapToGlobal(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(preview, &event);
}

// Hover to pick what the press grabs, then drag with the left button.
void dragPreview(cutDialog* preview, QPoint from, QPoint to)
{
    // A move with no buttons pressed picks what the press grabs: an edge, a corner, the inside, or
    // nothing.
    send(preview, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    send(preview, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(preview, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    // This forces a paint while the button is still down, so the preview reports the dragged
    // values before the release.
    preview->repaint();
    send(preview, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

QLineEdit* edit(CutPaperTool& tool, const char* name)
{
    // findChild gives null when no child has that name, and the tests use the result without
    // checking.
    return tool.findChild<QLineEdit*>(name);
}

cutDialog* previewOf(CutPaperTool& tool)
{
    // The preview inside the dialog is found by its object name "widget".
    return tool.findChild<cutDialog*>("widget");
}

} // namespace

class ScanAreaToolTest : public QObject
{
    Q_OBJECT

private:
    // This keeps the shown preview alive through a test slot until cleanup resets it.
    std::unique_ptr<cutDialog> m_preview;

    // A4 at width 300, the whole paper in preview pixels selected.
    void openA4(int dpi = 200)
    {
        m_preview = std::make_unique<cutDialog>();
        m_preview->setDpiValue(dpi);
        m_preview->setPaperSize("A4", 300);
        // The whole A4 sheet, 210 × 297 mm, which at 0.7 mm per pixel spans the 300-pixel width.
        QRectF whole(0, 0, 210, 297);
        m_preview->setCutRectMM(whole);
        m_preview->show();
        // The test waits for the expose, so events and grabs reach a painted widget at its final
        // size.
        QVERIFY(QTest::qWaitForWindowExposed(m_preview.get()));
    }

private slots:
    // Runs after every slot and destroys the preview that openA4 made.
    void cleanup() { m_preview.reset(); }

    void conversionsBeforeAnyPaperAreFinite()
    {
        // A preview with no paper set must still give finite positions and a positive paper width.
        cutDialog preview;
        const QRectF rect = preview.getCutRectMM();
        QVERIFY(std::isfinite(rect.x()) && std::isfinite(rect.height()));
        QVERIFY(preview.getPaperSize().width() > 0);
        preview.setCutRectStartX(5);
        QVERIFY(std::isfinite(preview.getCutRectStartPos().x()));
    }

    void paperScales_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QSizeF>("millimetres");
        // The widget size follows from the paper at width 300. An unknown name such as "Poster"
        // keeps the starting scale, at 304 × 425 pixels and 340.54 × 478.6 mm.
        QTest::newRow("A4") << "A4" << QSize(304, 428) << QSizeF(210, 297);
        QTest::newRow("A4 landscape")
            << QString::fromUtf8("A4横向") << QSize(322, 228) << QSizeF(297, 210);
        QTest::newRow("unknown paper keeps the start scale")
            << "Poster" << QSize(304, 425) << QSizeF(340.54, 478.6);
    }

    void paperScales()
    {
        QFETCH(QString, paper);
        QFETCH(QSize, widget);
        QFETCH(QSizeF, millimetres);
        cutDialog preview;
        preview.setPaperSize(paper, 300);
        QCOMPARE(preview.size(), widget);
        // Sizes are compared after rounding to two decimals, since the unknown paper's millimetres
        // are not whole.
        QCOMPARE(std::round(preview.getPaperSize().width() * 100) / 100, millimetres.width());
        QCOMPARE(std::round(preview.getPaperSize().height() * 100) / 100, millimetres.height());
    }

    void verticalValuesUseTheHalfPixelTallerPaper()
    {
        openA4();
        ReportRecorder report(m_preview.get());
        // Dragging the top edge down 10 pixels gives 6.99 mm, not 7. Vertical values use a paper
        // height of 424.79 pixels, half a pixel over 297 / 0.7 = 424.29, so 10 × 297 / 424.79 ≈
        // 6.99. Across, 10 × 0.7 = 7.0.
        dragPreview(m_preview.get(), QPoint(150, 0), QPoint(150, 10));
        QCOMPARE(report.last().y, 6.99);
        dragPreview(m_preview.get(), QPoint(0, 200), QPoint(10, 200));
        QCOMPARE(report.last().x, 7.0);
    }

    void edgeDragsStopAtThePaperAndAtTheMinimumExtent()
    {
        openA4();
        // 70 mm at 0.7 mm per pixel puts the edges at pixels 100 and 200 both ways.
        QRectF area(70, 70, 70, 70); // preview pixels 100..200
        m_preview->setCutRectMM(area);
        const QRectF before = m_preview->getCutRectMM();

        // Moving the right edge to 108 would leave only 8 pixels, below the minimum extent, and 90
        // would cross the left edge. Both drags are refused and leave the rectangle as it was.
        dragPreview(m_preview.get(), QPoint(200, 150), QPoint(108, 150));
        QCOMPARE(m_preview->getCutRectMM(), before);
        dragPreview(m_preview.get(), QPoint(200, 150), QPoint(90, 150));
        QCOMPARE(m_preview->getCutRectMM(), before);

        // The right edge stops at the paper's 210 mm.
        dragPreview(m_preview.get(), QPoint(200, 150), QPoint(350, 150));
        QCOMPARE(m_preview->getCutRectMM().right(), 210.0);

        // Dragging the top-left corner past the paper stops it at (0, 0).
        dragPreview(m_preview.get(), QPoint(100, 100), QPoint(-30, -40));
        QCOMPARE(m_preview->getCutRectMM().topLeft(), QPointF(0, 0));
    }

    void movingAgainstTheLeftEndKeepsTheVerticalPart()
    {
        openA4();
        QRectF area(7, 70, 70, 70); // preview pixels 10..110 across, 100.. down
        m_preview->setCutRectMM(area);
        const QRectF before = m_preview->getCutRectMM();
        // The move of -20 pixels across would put the left edge at -10 pixels, so the horizontal
        // part is dropped whole, not clamped. The +20 pixels down still applies.
        dragPreview(m_preview.get(), QPoint(60, 150), QPoint(40, 170));
        const QRectF after = m_preview->getCutRectMM();
        QCOMPARE(after.x(), before.x());
        QCOMPARE(after.width(), before.width());
        QVERIFY(after.y() > before.y());
        QCOMPARE(after.height(), before.height());
    }

    void dragsOutsideMoveNothingButStillReport()
    {
        openA4();
        QRectF area(70, 70, 70, 70);
        m_preview->setCutRectMM(area);
        const QRectF before = m_preview->getCutRectMM();
        ReportRecorder report(m_preview.get());
        // A press outside the area moves nothing, but the forced paint still sends a report, with
        // a width still of 70 mm.
        dragPreview(m_preview.get(), QPoint(20, 20), QPoint(60, 60));
        QCOMPARE(m_preview->getCutRectMM(), before);
        QVERIFY(report.any());
        QCOMPARE(report.last().w, 70.0);
    }

    void wholePaperInPixelsIsTruncated()
    {
        openA4(200);
        m_preview->setSizeType(PIXEL);
        ReportRecorder report(m_preview.get());
        m_preview->refreshView();
        // 210 mm at 200 dpi is 210 / 25.4 × 200 = 1653.5 pixels, reported truncated as 1653.
        QCOMPARE(report.last().w, 1653.0);
        QCOMPARE(report.last().x, 0.0);
    }

    void typedNegativePositionsAreClamped()
    {
        openA4();
        // Negative positions typed in clamp to 0, and a negative width clamps to 0 as well.
        m_preview->setCutRectStartX(-20);
        m_preview->setCutRectStartY(-1);
        QCOMPARE(m_preview->getCutRectStartPos(), QPointF(0, 0));
        m_preview->setCutRectWidth(-5);
        QCOMPARE(m_preview->getCutRectSize().width(), 0.0);
    }

    void hoverPicksTheCursorAndWhatADragMoves_data()
    {
        QTest::addColumn<QPoint>("hover");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRectF>("pixels"); // left, top, right, bottom after the drag
        // The area covers preview pixels 100..200 both ways.
        QTest::newRow("left edge") << QPoint(101, 150) << int(Qt::SizeHorCursor) << QPoint(80, 170)
                                   << QRectF(QPointF(80, 100), QPointF(200, 200));
        QTest::newRow("bottom edge")
            << QPoint(150, 198) << int(Qt::SizeVerCursor) << QPoint(170, 230)
            << QRectF(QPointF(100, 100), QPointF(200, 230));
        QTest::newRow("top-left corner")
            << QPoint(102, 102) << int(Qt::SizeFDiagCursor) << QPoint(90, 80)
            << QRectF(QPointF(90, 80), QPointF(200, 200));
        QTest::newRow("top-right corner")
            << QPoint(199, 101) << int(Qt::SizeBDiagCursor) << QPoint(220, 90)
            << QRectF(QPointF(100, 90), QPointF(220, 200));
        QTest::newRow("inside moves all")
            << QPoint(150, 150) << int(Qt::SizeAllCursor) << QPoint(160, 140)
            << QRectF(QPointF(110, 90), QPointF(210, 190));
        QTest::newRow("outside moves nothing")
            << QPoint(20, 20) << int(Qt::ArrowCursor) << QPoint(60, 60)
            << QRectF(QPointF(100, 100), QPointF(200, 200));
    }

    void hoverPicksTheCursorAndWhatADragMoves()
    {
        QFETCH(QPoint, hover);
        QFETCH(int, cursor);
        QFETCH(QPoint, to);
        QFETCH(QRectF, pixels);
        openA4();
        QRectF area(70, 70, 70, 70);
        m_preview->setCutRectMM(area);
        send(m_preview.get(), QEvent::MouseMove, hover, Qt::NoButton, Qt::NoButton);
        // The cursor is checked before any press, so the hover alone must set it.
        QCOMPARE(int(m_preview->cursor().shape()), cursor);
        dragPreview(m_preview.get(), hover, to);
        // 0.7 mm per preview pixel on A4 at width 300, across and down alike
        // but for the half-pixel taller paper rectangle.
        const QRectF mm = m_preview->getCutRectMM();
        // The millimetres go back to pixels by dividing by 0.7. Vertical values are also scaled by
        // 424.79 / 424.29 to undo the half-pixel taller paper.
        QCOMPARE(std::round(mm.left() / 0.7), pixels.left());
        QCOMPARE(std::round(mm.right() / 0.7), pixels.right());
        QCOMPARE(std::round(mm.top() / 0.7 * 424.79 / 424.29), pixels.top());
        QCOMPARE(std::round(mm.bottom() / 0.7 * 424.79 / 424.29), pixels.bottom());
    }

    void paintsTheAreaClearAndTheRestVeiled()
    {
        openA4();
        QRectF area(70, 70, 70, 70);
        m_preview->setCutRectMM(area);
        // grab renders the preview into an image. Point (130, 170) is inside the area, (50, 300)
        // is outside, (130, 100) is on the top edge, and (100, 150) is on the left edge.
        const QImage image = m_preview->grab().toImage();
        const QColor inside = image.pixelColor(130, 170);
        const QColor veiled = image.pixelColor(50, 300);
        QVERIFY(inside.lightness() > veiled.lightness() + 40);
        QCOMPARE(image.pixelColor(130, 100), QColor(Qt::green));
        QCOMPARE(image.pixelColor(100, 150).red(), 255); // a red handle on the left edge
    }

    void dialogUnitsAndSizeLabel_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("unitText");
        QTest::addColumn<QString>("width");
        // Unit 0 is millimetres, 1 is inches and 2 is pixels at 200 dpi. In inches, 297 / 25.4 =
        // 11.69. In pixels, 297 mm gives 2338.6, shown truncated as 2338, the same way the width
        // shows 1653.
        QTest::newRow("millimetre") << 0 << "(210 * 297)"
                                    << "mm"
                                    << "210";
        QTest::newRow("inch") << 1 << "(8.27 * 11.69)"
                              << "in"
                              << "8.27";
        QTest::newRow("pixel") << 2 << "(1653 * 2338)"
                               << "px"
                               << "1653";
    }

    void dialogUnitsAndSizeLabel()
    {
        QFETCH(int, unit);
        QFETCH(QString, label);
        QFETCH(QString, unitText);
        QFETCH(QString, width);
        // The dpi of 200 and the paper name "A4" passed here show up in their own labels.
        CutPaperTool tool(200, "A4", 300, unit);
        QCOMPARE(tool.findChild<QLabel*>("sizeLabel")->text(), label);
        QCOMPARE(tool.findChild<QLabel*>("wLabel")->text(), unitText);
        QCOMPARE(tool.findChild<QLabel*>("dpiLab")->text(), QString("200"));
        QCOMPARE(tool.findChild<QLabel*>("paperLab")->text(), QString("A4"));
        QCOMPARE(edit(tool, "startXEdt")->text(), QString("0"));
        QCOMPARE(edit(tool, "rectWidth")->text(), width);
        QCOMPARE(tool.width(), 344);
        QCOMPARE(tool.getUnit(), unit == 7 ? 0 : unit);
        const QRectF whole = tool.getCutRectMM();
        // getCutRectMM is in millimetres whatever the unit shown, rounded here because converting
        // through inches or pixels may not come back exact.
        QCOMPARE(std::round(whole.width()), 210.0);
        QCOMPARE(std::round(whole.height()), 297.0);
    }

    void typedValuesWithinTheirBounds()
    {
        CutPaperTool tool(200, "A4", 300, 0);
        QRectF area(10, 20, 90, 180);
        tool.setCutRectMM(area);
        QCOMPARE(edit(tool, "startXEdt")->text(), QString("10"));
        QCOMPARE(edit(tool, "rectHeight")->text(), QString("180"));

        QLineEdit* x = edit(tool, "startXEdt");
        x->selectAll();
        // keyClicks sends one character at a time, and each change is applied. "1" and then "15"
        // are taken, while "150" would put the left edge past the right edge at 100 mm, so it is
        // refused. That leaves x at 15 while the edit still shows "150".
        QTest::keyClicks(x, "150"); // beyond the right edge at 100
        QCOMPARE(x->text(), QString("150"));
        QCOMPARE(std::round(tool.getCutRectMM().x()), 15.0); // "15" on the way was taken

        QLineEdit* w = edit(tool, "rectWidth");
        w->selectAll();
        // "9" and then "90" are taken, while "900" reaches beyond the paper and leaves the width
        // at 90.
        QTest::keyClicks(w, "900");
        QCOMPARE(std::round(tool.getCutRectMM().width()), 90.0);

        w->selectAll();
        // Empty text is read as a width of zero.
        QTest::keyClick(w, Qt::Key_Backspace);
        QCOMPARE(tool.getCutRectMM().width(), 0.0);

        QLineEdit* y = edit(tool, "startYEdt");
        y->selectAll();
        // Typing a negative start ends with y at 0, not at the 20 set before.
        QTest::keyClicks(y, "-7");
        QCOMPARE(tool.getCutRectMM().y(), 0.0);
    }

    void pointerOverThePreviewDisablesTheEdits()
    {
        CutPaperTool tool(200, "A4", 300, 0);
        cutDialog* preview = previewOf(tool);
        // While the pointer is over the preview the edits are disabled, and leaving enables them
        // again.
        mouse_input::enter(preview);
        QVERIFY(!edit(tool, "rectWidth")->isEnabled());
        mouse_input::leave(preview);
        QVERIFY(edit(tool, "rectWidth")->isEnabled());
    }

    void okGivesMillimetresWhateverTheUnitAndCancelRejects()
    {
        CutPaperTool tool(300, "A4", 300, 2);
        QRectF area(10, 20, 90, 180);
        tool.setCutRectMM(area);
        // In pixels at 300 dpi, 90 mm is 90 / 25.4 × 300 = 1062.99, shown truncated as 1062. Ok
        // still returns the 10, 20, 90 and 180 mm that were set, within 1e-9.
        QCOMPARE(edit(tool, "rectWidth")->text(), QString("1062")); // 90 mm at 300 dpi
        tool.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(tool.result(), int(QDialog::Accepted));
        const QRectF chosen = tool.getCutRectMM();
        QVERIFY(std::abs(chosen.x() - 10) < 1e-9 && std::abs(chosen.width() - 90) < 1e-9);
        QVERIFY(std::abs(chosen.y() - 20) < 1e-9 && std::abs(chosen.height() - 180) < 1e-9);

        CutPaperTool other(300, "A4", 300, 0);
        // Cancel closes the dialog as rejected.
        other.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(other.result(), int(QDialog::Rejected));
    }

    void initialiseSelectsTheWholePaperAgain()
    {
        CutPaperTool tool(200, "A5", 300, 0);
        QRectF area(10, 20, 30, 40);
        tool.setCutRectMM(area);
        // pbtn_init selects the whole paper again: for A5, 148 mm across and 210 mm down.
        tool.findChild<QPushButton*>("pbtn_init")->click();
        QCOMPARE(edit(tool, "rectWidth")->text(), QString("148"));
        QCOMPARE(std::round(tool.getCutRectMM().height()), 210.0);
    }
};

QTEST_MAIN(ScanAreaToolTest)
#include "tst_scan_area_tool.moc"

// Mouse, wheel, keys, pixel read-out and drops on the image view.
#include "mouse_input.h"
#include "nyimgview.h"
#include "test_image.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include <memory>

// Each test gets a fresh 400 x 300 view from init, and every expected column below follows from
// that size and from mousePos carrying the image column under the cursor as its first argument.
class ViewInputTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void arrowActsOnlyWhenReleasedOnIt();
    void arrowsStopAtTheEdges();
    void sliderDragMovesThePictureAgainstIt();
    void sliderOnATrackNoLongerThanItStays();
    void panFollowsTheMouseSilently();
    void otherButtonsDoNotPan();
    void wheelZoomsOverThePicture();
    void wheelScrollsOverABar_data();
    void wheelScrollsOverABar();
    void pixelReadOutAndTooltip();
    void pixelReadOutOffThePicture();
    void leaveReportsOnce();
    void dropReportsFilesInOrder();
    void escapeAndDoubleClickOnlyWhenIdle();

private:
    void showWidePage();
    // The image column under widget point (200, 100), read through mousePos.
    int columnAtProbe();

    std::unique_ptr<NyImgView> m_view;
    nytest::Image m_page;
};

void ViewInputTest::init()
{
    m_view = std::make_unique<NyImgView>();
    m_view->resize(400, 300);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    mouse_input::enter(m_view.get());
}

void ViewInputTest::cleanup()
{
    // Tooltips belong to the whole application, so one shown by pixelReadOutAndTooltip would
    // otherwise still be visible when a later test checks that none is.
    QToolTip::hideText();
    // The view is destroyed before the page image that was handed to it with addImage.
    m_view.reset();
    m_page.reset();
}

// A 4000 x 200 picture at real size with only the horizontal bar: it lies
// from x -1800 to 2200; the slider covers 181..218.
void ViewInputTest::showWidePage()
{
    QCOMPARE(m_view->enableScroll(true), NYBASE_ERR_OK);
    m_page = makeSolidImage(4000, 200, NYBASE_IMGTYPE_GRAY, qRgb(60, 60, 60));
    QCOMPARE(m_view->addImage(m_page.get()), NYBASE_ERR_OK);
    QCOMPARE(m_view->realSize(), NYBASE_ERR_OK);
}

int ViewInputTest::columnAtProbe()
{
    QSignalSpy pos(m_view.get(), &NyImgView::mousePos);
    mouse_input::move(m_view.get(), QPoint(200, 100));
    // Returns -1 when the move produced no mousePos, so a missing report fails the comparison
    // instead of calling last() on an empty spy.
    return pos.isEmpty() ? -1 : pos.last().at(0).toInt();
}

void ViewInputTest::arrowActsOnlyWhenReleasedOnIt()
{
    showWidePage();
    // The picture starts centred, so its left edge is at 400 / 2 - 4000 / 2 = -1800 and widget x
    // 200 shows column 200 + 1800 = 2000.
    QCOMPARE(columnAtProbe(), 2000);
    // Pressing the left arrow and releasing over the right arrow must move nothing, so a scroll
    // needs both the press and the release on the same arrow.
    mouse_input::press(m_view.get(), QPoint(5, 295));
    mouse_input::release(m_view.get(), QPoint(395, 295));
    QCOMPARE(columnAtProbe(), 2000);

    mouse_input::press(m_view.get(), QPoint(5, 295));
    mouse_input::release(m_view.get(), QPoint(5, 295));
    QCOMPARE(columnAtProbe(), 1600); // a tenth of the shown width towards the left end

    // The right arrow moves back by the same 400 columns, to 2000 again.
    mouse_input::press(m_view.get(), QPoint(395, 295));
    mouse_input::release(m_view.get(), QPoint(395, 295));
    QCOMPARE(columnAtProbe(), 2000);

    // A press on the track moves nothing.
    mouse_input::press(m_view.get(), QPoint(100, 295));
    mouse_input::release(m_view.get(), QPoint(100, 295));
    QCOMPARE(columnAtProbe(), 2000);
}

void ViewInputTest::arrowsStopAtTheEdges()
{
    showWidePage();
    // Each click moves 400 columns: 2000, 1600, 1200, 800, 400; a fifth step would reach 0 but
    // stops where the left edge sits at x 0, giving column 200, and the sixth click shows it stays
    // there.
    for (int i = 0; i < 6; ++i) {
        mouse_input::press(m_view.get(), QPoint(5, 295));
        mouse_input::release(m_view.get(), QPoint(5, 295));
    }
    QCOMPARE(columnAtProbe(), 200);
}

void ViewInputTest::sliderDragMovesThePictureAgainstIt()
{
    showWidePage();
    // x 200 lies inside the slider's span 181..218, and the spy is made after the press so it
    // records only the drag moves.
    mouse_input::press(m_view.get(), QPoint(200, 295));
    QSignalSpy pos(m_view.get(), &NyImgView::mousePos);
    mouse_input::move(m_view.get(), QPoint(219, 295), Qt::LeftButton);
    QVERIFY(!pos.isEmpty());
    for (const QList<QVariant>& report : qAsConst(pos)) {
        QCOMPARE(report, QList<QVariant>({0, 0})); // a pressed part reports no pixel
    }
    // Dragging the slider 19 pixels right moves the picture left by 19 * 4000 / 380 = 200 columns,
    // so the probe then reads 2000 + 200.
    mouse_input::release(m_view.get(), QPoint(219, 295));
    // 19 pixels of a 380-pixel track over 4000 pixels of picture.
    QCOMPARE(columnAtProbe(), 2200);
}

void ViewInputTest::sliderOnATrackNoLongerThanItStays()
{
    // 28 pixels wide: the track between the arrows is 8, the minimum slider.
    m_view->resize(28, 300);
    // With the 10-pixel arrows at each end, 28 - 20 leaves an 8-pixel track that a minimum-size
    // slider fills completely, so it has nowhere to move.
    QCOMPARE(m_view->enableScroll(true), NYBASE_ERR_OK);
    m_page = makeSolidImage(400, 100, NYBASE_IMGTYPE_GRAY, qRgb(60, 60, 60));
    m_view->addImage(m_page.get());
    QCOMPARE(m_view->realSize(), NYBASE_ERR_OK);
    QSignalSpy pos(m_view.get(), &NyImgView::mousePos);
    mouse_input::move(m_view.get(), QPoint(14, 100));
    // The column under x 14 before the drag is the reference; the 400-wide picture still overflows
    // the 28-pixel view, so the horizontal bar is shown.
    const int before = pos.last().at(0).toInt();
    // x 12 lies on the slider, which spans 10..17; the drag to 20 tries to push it 8 pixels right.
    mouse_input::press(m_view.get(), QPoint(12, 295));
    mouse_input::move(m_view.get(), QPoint(20, 295), Qt::LeftButton);
    mouse_input::release(m_view.get(), QPoint(20, 295));
    mouse_input::move(m_view.get(), QPoint(14, 100));
    QCOMPARE(pos.last().at(0).toInt(), before);
}

void ViewInputTest::panFollowsTheMouseSilently()
{
    showWidePage();
    // A left press on the picture rather than on the bar starts a pan and switches to the
    // closed-hand cursor.
    mouse_input::press(m_view.get(), QPoint(200, 100));
    QCOMPARE(m_view->cursor().shape(), Qt::ClosedHandCursor);
    QSignalSpy pos(m_view.get(), &NyImgView::mousePos);
    mouse_input::move(m_view.get(), QPoint(150, 100), Qt::LeftButton);
    QCOMPARE(pos.count(), 0);
    // While panning the view is busy.
    QCOMPARE(m_view->zoomIn(nullptr), NYBASE_ERR_FAIL);
    QCOMPARE(m_view->showColorInfo(true), NYBASE_ERR_FAIL);
    mouse_input::release(m_view.get(), QPoint(150, 100));
    QCOMPARE(m_view->cursor().shape(), Qt::ArrowCursor);
    // Dragging 50 pixels left shifts the picture 50 pixels left, so x 200 now shows 2000 + 50 =
    // 2050.
    QCOMPARE(columnAtProbe(), 2050);
}

void ViewInputTest::otherButtonsDoNotPan()
{
    showWidePage();
    // A right-button press, drag and release over the picture must leave the column at 2000.
    mouse_input::press(m_view.get(), QPoint(200, 100), Qt::RightButton);
    mouse_input::move(m_view.get(), QPoint(150, 100), Qt::RightButton);
    mouse_input::release(m_view.get(), QPoint(150, 100), Qt::RightButton);
    QCOMPARE(columnAtProbe(), 2000);
}

void ViewInputTest::wheelZoomsOverThePicture()
{
    m_page = makeSolidImage(100, 100, NYBASE_IMGTYPE_GRAY, qRgb(60, 60, 60));
    m_view->addImage(m_page.get());
    QSignalSpy scale(m_view.get(), &NyImgView::scaleChanged);
    // (160, 110) lies on the 100 x 100 picture centred over x 150..249 and y 100..199, so the
    // wheel zooms instead of scrolling, and one notch away from the user multiplies the scale by
    // 1.2.
    mouse_input::wheel(m_view.get(), QPoint(160, 110), 120);
    QCOMPARE(scale.count(), 1);
    // The scale is a double, so it is compared within a tolerance rather than exactly.
    QVERIFY(qAbs(scale.last().at(0).toDouble() - 1.2) < 1e-5);
    mouse_input::wheel(m_view.get(), QPoint(160, 110), -120);
    // One notch back divides by 1.2 and returns the scale to 1.0.
    QVERIFY(qAbs(scale.last().at(0).toDouble() - 1.0) < 1e-5);
    // A zero delta counts as a turn towards the user.
    mouse_input::wheel(m_view.get(), QPoint(160, 110), 0);
    QCOMPARE(scale.count(), 2);
}

void ViewInputTest::wheelScrollsOverABar_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("column");
    // One notch moves 400 columns, the same step as an arrow click, so a turn away gives 2000 -
    // 400 and a turn towards gives 2000 + 400.
    QTest::newRow("track, away: picture moves right") << QPoint(100, 295) << 120 << 1600;
    QTest::newRow("slider, towards: picture moves left") << QPoint(200, 295) << -120 << 2400;
    QTest::newRow("arrow counts as the bar") << QPoint(5, 295) << 120 << 1600;
}

void ViewInputTest::wheelScrollsOverABar()
{
    QFETCH(QPoint, point);
    QFETCH(int, delta);
    showWidePage();
    QSignalSpy scale(m_view.get(), &NyImgView::scaleChanged);
    mouse_input::wheel(m_view.get(), point, delta);
    // A wheel over any part of the bar scrolls and does not zoom, so scaleChanged stays silent.
    QCOMPARE(scale.count(), 0);
    QTEST(columnAtProbe(), "column");
}

void ViewInputTest::pixelReadOutAndTooltip()
{
    // Only pixel (10, 20) is mid-grey, so the tooltip text can be checked against one known
    // colour.
    m_page = makeImage(100, 50, NYBASE_IMGTYPE_GRAY, [](int x, int y) {
        return x == 10 && y == 20 ? qRgb(127, 127, 127) : qRgb(0, 0, 0);
    });
    m_view->addImage(m_page.get()); // shown from (150, 125)
    QCOMPARE(m_view->showColorInfo(true), NYBASE_ERR_OK);
    QSignalSpy pos(m_view.get(), &NyImgView::mousePos);
    // The 100 x 50 picture is centred at (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125, so widget
    // point (160, 145) is pixel (10, 20).
    mouse_input::move(m_view.get(), QPoint(160, 145));
    QCOMPARE(pos.last().at(0).toInt(), 10);
    QCOMPARE(pos.last().at(1).toInt(), 20);
    // QTRY_VERIFY keeps processing events and retries until the tooltip shows or the timeout runs
    // out.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("X: 10, Y: 20\nRGB(127, 127, 127)\nHTML(#7F7F7F)"));
    QCOMPARE(m_view->cursor().shape(), Qt::CrossCursor);

    // Off the picture the report falls back to (0, 0), the tooltip hides and the cursor returns to
    // the arrow.
    mouse_input::move(m_view.get(), QPoint(5, 5));
    QCOMPARE(pos.last().at(0).toInt(), 0);
    QCOMPARE(pos.last().at(1).toInt(), 0);
    QTRY_VERIFY(!QToolTip::isVisible());
    QCOMPARE(m_view->cursor().shape(), Qt::ArrowCursor);
}

void ViewInputTest::pixelReadOutOffThePicture()
{
    m_page = makeSolidImage(100, 50, NYBASE_IMGTYPE_RGB, qRgb(1, 2, 3));
    m_view->addImage(m_page.get());
    QSignalSpy pos(m_view.get(), &NyImgView::mousePos);
    // (249, 174) is the last pixel, 150 + 99 and 125 + 49; one pixel further right is off the
    // picture and reports (0, 0) like any point outside it.
    mouse_input::move(m_view.get(), QPoint(249, 174));
    QCOMPARE(pos.last().at(0).toInt(), 99);
    QCOMPARE(pos.last().at(1).toInt(), 49);
    QVERIFY(!QToolTip::isVisible()); // read-out is off
    // Without showColorInfo the cursor stays the arrow even over the picture.
    QCOMPARE(m_view->cursor().shape(), Qt::ArrowCursor);
    mouse_input::move(m_view.get(), QPoint(250, 174));
    QCOMPARE(pos.last().at(0).toInt(), 0);
    QCOMPARE(pos.last().at(1).toInt(), 0);
}

void ViewInputTest::leaveReportsOnce()
{
    m_page = makeSolidImage(100, 50, NYBASE_IMGTYPE_RGB, qRgb(1, 2, 3));
    m_view->addImage(m_page.get());
    QSignalSpy pos(m_view.get(), &NyImgView::mousePos);
    // Leaving the widget emits exactly one mousePos, with (0, 0).
    mouse_input::leave(m_view.get());
    QCOMPARE(pos.count(), 1);
    QCOMPARE(pos.last().at(0).toInt(), 0);
    QCOMPARE(pos.last().at(1).toInt(), 0);
}

void ViewInputTest::dropReportsFilesInOrder()
{
    QSignalSpy dropped(m_view.get(), &NyImgView::drop);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/b.png"), QUrl::fromLocalFile("/tmp/a.png"),
                  QUrl("http://example.invalid/c.png")});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.get(), &enter);
    // The view must accept a drag that carries URLs.
    QVERIFY(enter.isAccepted());
    // A drag over the view makes it busy.
    const QImage skin(4, 4, QImage::Format_ARGB32);
    // While the drag is in progress setNullScrollImage fails; after the drop it succeeds again, so
    // the drop ends the busy state.
    QCOMPARE(m_view->setNullScrollImage(&skin), NYBASE_ERR_FAIL);

    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.get(), &drop);
    QCOMPARE(dropped.count(), 1);
    // The paths keep the order they were given in, not sorted, and the http URL keeps its place as
    // an empty string.
    QCOMPARE(dropped.last().at(1).toStringList(),
             QStringList({"/tmp/b.png", "/tmp/a.png", QString()}));
    QCOMPARE(m_view->setNullScrollImage(&skin), NYBASE_ERR_OK);
}

void ViewInputTest::escapeAndDoubleClickOnlyWhenIdle()
{
    m_page = makeSolidImage(100, 50, NYBASE_IMGTYPE_RGB, qRgb(1, 2, 3));
    m_view->addImage(m_page.get());
    QSignalSpy escape(m_view.get(), &NyImgView::escape);
    QSignalSpy doubleClicked(m_view.get(), &NyImgView::doubleClicked);
    // While idle, Escape emits escape and a double-click emits doubleClicked, once each.
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    QCOMPARE(escape.count(), 1);
    mouse_input::doubleClick(m_view.get(), QPoint(10, 10));
    QCOMPARE(doubleClicked.count(), 1);

    mouse_input::press(m_view.get(), QPoint(200, 150)); // starts a pan
    // During a pan both are ignored, so each count stays at one.
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    mouse_input::doubleClick(m_view.get(), QPoint(200, 150));
    QCOMPARE(escape.count(), 1);
    QCOMPARE(doubleClicked.count(), 1);
    // The release ends the pan before cleanup destroys the view.
    mouse_input::release(m_view.get(), QPoint(200, 150));
}

QTEST_MAIN(ViewInputTest)
#include "view_input_test.moc"

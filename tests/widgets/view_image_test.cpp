// The image view's copy of the image, zoom steps, fits and turns.
#include "nyimgview.h"
#include "test_image.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Returns the first argument of the last scaleChanged emission, or -1 when none was recorded, so a
// missing signal cannot match any expected scale.
double lastScale(const QSignalSpy& spy)
{
    return spy.isEmpty() ? -1.0 : spy.last().at(0).toDouble();
}

} // namespace

class ViewImageTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addImageRefusesNull();
    void addImageKeepsCallersImage();
    void addImageStoresRgbTopDown_data();
    void addImageStoresRgbTopDown();
    void adoptImageTakesThePageOver_data();
    void adoptImageTakesThePageOver();
    void imagesLetGoOfGoToTheReleaser();
    void sameSizeKeepsZoomNewSizeRefits();
    void zoomInStepsUpToTwentyTimes();
    void zoomOutStopsAtTheFit();
    void zoomWithCtrlStepsByOnePercent_data();
    void zoomWithCtrlStepsByOnePercent();
    void zoomKeepsTheFixedPoint();
    void realSizeAndFits();
    void fitWidthShowsTheBarOnlyWhenNeeded_data();
    void fitWidthShowsTheBarOnlyWhenNeeded();
    void emptyViewRefusesViewCommands();
    void clearImageAlwaysSignals();
    void rotationsSwapSizeAndKeepResolution();
    void rotate180KeepsZoom();
    void resizeRefits();
    void skinAndScrollSettersRefusedWithImage();
    void highQualityChoosesSmoothScaling();
    void destructionEmitsNothing();

private:
    // A fresh 400 x 300 view is built before each test and destroyed after it, so destruction and
    // release run inside every test.
    std::unique_ptr<NyImgView> m_view;
};

void ViewImageTest::init()
{
    m_view = std::make_unique<NyImgView>();
    m_view->resize(400, 300);
    m_view->show();
    // Waiting until the window is exposed gives the widget its real size before images are fitted
    // and grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void ViewImageTest::cleanup()
{
    m_view.reset();
}

void ViewImageTest::addImageRefusesNull()
{
    QCOMPARE(m_view->addImage(nullptr), NYBASE_ERR_INVALIDARG);
    // A non-null starting value shows that getImage actually writes nullptr when the view is
    // empty.
    NyImage shown = reinterpret_cast<NyImage>(1);
    QCOMPARE(m_view->getImage(&shown), NYBASE_ERR_OK);
    QVERIFY(shown == nullptr);
    QCOMPARE(m_view->getImage(nullptr), NYBASE_ERR_INVALIDARG);
}

void ViewImageTest::addImageKeepsCallersImage()
{
    nytest::Image page = makeSolidImage(40, 30, NYBASE_IMGTYPE_GRAY, qRgb(7, 7, 7));
    QCOMPARE(m_view->addImage(page.get()), NYBASE_ERR_OK);
    NyImage shown = nullptr;
    m_view->getImage(&shown);
    QVERIFY(shown != nullptr);
    // The view shows its own copy, so the caller's image can be destroyed right away while the
    // shown one still reads correctly.
    QVERIFY(shown != page.get());
    page.reset(); // the caller may drop its own image at once
    QCOMPARE(imagePixel(shown, 39, 29), qRgb(7, 7, 7));
}

void ViewImageTest::addImageStoresRgbTopDown_data()
{
    QTest::addColumn<NyUInt>("type");
    QTest::addColumn<NyUInt>("storedType");
    QTest::newRow("BGR becomes RGB") << NyUInt{NYBASE_IMGTYPE_BGR} << NyUInt{NYBASE_IMGTYPE_RGB};
    QTest::newRow("BGRA becomes RGBA")
        << NyUInt{NYBASE_IMGTYPE_BGRA} << NyUInt{NYBASE_IMGTYPE_RGBA};
    QTest::newRow("gray stays") << NyUInt{NYBASE_IMGTYPE_GRAY} << NyUInt{NYBASE_IMGTYPE_GRAY};
    QTest::newRow("binary stays") << NyUInt{NYBASE_IMGTYPE_BINARY} << NyUInt{NYBASE_IMGTYPE_BINARY};
}

void ViewImageTest::addImageStoresRgbTopDown()
{
    QFETCH(NyUInt, type);
    // Only pixel (0, 0) differs from the rest, so a flipped or mirrored copy would not match at
    // (0, 0).
    const auto colour = [](int x, int y) {
        return x == 0 && y == 0 ? qRgb(255, 255, 255) : qRgb(10, 20, 30);
    };
    nytest::Image page = makeImage(16, 8, type, colour);
    QCOMPARE(m_view->addImage(page.get()), NYBASE_ERR_OK);
    NyImage shown = nullptr;
    m_view->getImage(&shown);
    NyImageInfo info{};
    QCOMPARE(NyBase_GetImageInfo(shown, &info), NYBASE_ERR_OK);
    // QTEST compares against the storedType column of the current row: BGR orders become RGB
    // orders, and gray and binary keep their type.
    QTEST(info.type, "storedType");
    QCOMPARE(info.origin, NyUInt{NYBASE_IMGORIGIN_TOP});
    QCOMPARE(imagePixel(shown, 0, 0), imagePixel(page.get(), 0, 0));
    QCOMPARE(imagePixel(shown, 5, 3), imagePixel(page.get(), 5, 3));
}

void ViewImageTest::adoptImageTakesThePageOver_data()
{
    QTest::addColumn<NyUInt>("type");
    QTest::addColumn<bool>("copied");
    QTest::newRow("RGB is shown as it is") << NyUInt{NYBASE_IMGTYPE_RGB} << false;
    QTest::newRow("gray is shown as it is") << NyUInt{NYBASE_IMGTYPE_GRAY} << false;
    QTest::newRow("BGR is converted") << NyUInt{NYBASE_IMGTYPE_BGR} << true;
}

// A scanned page of tens of megabytes is shown without a copy when it is
// already in the view's form; the view owns it either way.
void ViewImageTest::adoptImageTakesThePageOver()
{
    QFETCH(NyUInt, type);
    QFETCH(bool, copied);
    // The null check happens before the spy exists, so only the signal from the successful
    // adoption is counted.
    QCOMPARE(m_view->adoptImage(nullptr), NYBASE_ERR_INVALIDARG);
    QSignalSpy scale(m_view.get(), &NyImgView::scaleChanged);
    nytest::Image page = makeImage(
        16, 8, type, [](int x, int) { return x < 8 ? qRgb(200, 100, 50) : qRgb(10, 20, 30); });
    // The expected colours are read before the page is released, because the view may convert it
    // and let the original go.
    const QRgb left = imagePixel(page.get(), 0, 0);
    const QRgb right = imagePixel(page.get(), 15, 7);
    // release() hands ownership to the view; the nytest::Image wrapper no longer destroys the
    // page.
    NyImage given = page.release();
    QCOMPARE(m_view->adoptImage(given), NYBASE_ERR_OK);

    NyImage shown = nullptr;
    m_view->getImage(&shown);
    // Pointer identity shows whether the view kept the given page or made a converted copy, as
    // listed per row.
    QCOMPARE(shown != given, copied);
    NyImageInfo info{};
    QCOMPARE(NyBase_GetImageInfo(shown, &info), NYBASE_ERR_OK);
    QVERIFY(info.type != NYBASE_IMGTYPE_BGR);
    QCOMPARE(imagePixel(shown, 0, 0), left);
    QCOMPARE(imagePixel(shown, 15, 7), right);
    QCOMPARE(scale.count(), 1);
}

// Each image the view lets go of reaches the releaser once, whether a new
// page replaces it, the view is cleared or turned, or the view goes.
void ViewImageTest::imagesLetGoOfGoToTheReleaser()
{
    std::vector<NyImage> released;
    // The test frees every recorded image itself at the end, so each image passed to the releaser
    // is its to destroy.
    m_view->setImageReleaser([&released](NyImage image) { released.push_back(image); });
    const auto adopt = [this] {
        NyImage page = makeSolidImage(16, 8, NYBASE_IMGTYPE_RGB, qRgb(1, 2, 3)).release();
        m_view->adoptImage(page);
        return page;
    };
    const NyImage first = adopt();
    const NyImage second = adopt();
    // Adopting the second page lets go of the first at once, before anything else.
    QCOMPARE(released, std::vector<NyImage>({first}));
    m_view->clearImage();
    QCOMPARE(released, std::vector<NyImage>({first, second}));
    const NyImage third = adopt();
    // Turning makes a new image and lets go of the third page. The turned image is fetched before
    // the view is destroyed, so it can be expected as the last release.
    m_view->rotateLeft();
    QCOMPARE(released.size(), size_t{3});
    QCOMPARE(released.back(), third);
    NyImage turned = nullptr;
    m_view->getImage(&turned);
    m_view.reset();
    QCOMPARE(released, std::vector<NyImage>({first, second, third, turned}));
    for (NyImage image : released) {
        NyBase_DestroyImage(image);
    }
}

void ViewImageTest::sameSizeKeepsZoomNewSizeRefits()
{
    QSignalSpy scale(m_view.get(), &NyImgView::scaleChanged);
    nytest::Image first = makeSolidImage(200, 100, NYBASE_IMGTYPE_RGB, qRgb(255, 0, 0));
    m_view->addImage(first.get());
    // A 200 x 100 page fits the 400 x 300 view at natural size, so the first signal carries 1.0.
    QCOMPARE(scale.count(), 1);
    QCOMPARE(lastScale(scale), 1.0);
    QCOMPARE(m_view->zoomIn(nullptr), NYBASE_ERR_OK);
    // One zoom step multiplies the scale by 1.2.
    QVERIFY(qAbs(lastScale(scale) - 1.2) < 1e-5);

    scale.clear();
    nytest::Image second = makeSolidImage(200, 100, NYBASE_IMGTYPE_RGB, qRgb(0, 255, 0));
    QCOMPARE(m_view->addImage(second.get()), NYBASE_ERR_OK);
    // A page with the same size keeps the current zoom and emits nothing.
    QCOMPARE(scale.count(), 0);
    // The zoom was kept: one step out still leads back to the fit.
    QCOMPARE(m_view->zoomOut(nullptr), NYBASE_ERR_OK);
    QCOMPARE(scale.count(), 1);
    QVERIFY(qAbs(lastScale(scale) - 1.0) < 1e-5);

    m_view->zoomIn(nullptr);
    scale.clear();
    nytest::Image other = makeSolidImage(800, 200, NYBASE_IMGTYPE_RGB, qRgb(0, 0, 255));
    QCOMPARE(m_view->addImage(other.get()), NYBASE_ERR_OK);
    QCOMPARE(scale.count(), 1);
    // A page of another size is refitted: 800 x 200 takes min(400 / 800, 300 / 200) = 0.5.
    QCOMPARE(lastScale(scale), 0.5);
}

void ViewImageTest::zoomInStepsUpToTwentyTimes()
{
    nytest::Image page = makeSolidImage(100, 100, NYBASE_IMGTYPE_GRAY, qRgb(90, 90, 90));
    m_view->addImage(page.get());
    QSignalSpy scale(m_view.get(), &NyImgView::scaleChanged);
    double expected = 1.0;
    // From the fit at 1.0, each of 16 steps multiplies by 1.2, which gives about 18.49. The
    // tolerance grows with the scale to absorb repeated rounding.
    for (int step = 0; step < 16; ++step) {
        QCOMPARE(m_view->zoomIn(nullptr), NYBASE_ERR_OK);
        expected *= 1.2;
        QVERIFY2(qAbs(lastScale(scale) - expected) < 1e-3 * expected,
                 qPrintable(QString("step %1: %2").arg(step).arg(lastScale(scale))));
    }
    // 1.2^17 would pass twenty times: the step snaps to the bound.
    QCOMPARE(m_view->zoomIn(nullptr), NYBASE_ERR_OK);
    QVERIFY(qAbs(lastScale(scale) - 20.0) < 1e-5);
    const int signalled = scale.count();
    // At the bound a further step still succeeds but emits no signal.
    QCOMPARE(m_view->zoomIn(nullptr), NYBASE_ERR_OK);
    QCOMPARE(scale.count(), signalled);
}

void ViewImageTest::zoomOutStopsAtTheFit()
{
    // 1000 x 2000 fits at min(400 / 1000, 300 / 2000) = 0.15, which is the lower bound for zooming
    // out.
    nytest::Image page = makeSolidImage(1000, 2000, NYBASE_IMGTYPE_GRAY, qRgb(90, 90, 90));
    m_view->addImage(page.get());
    QSignalSpy scale(m_view.get(), &NyImgView::scaleChanged);
    QCOMPARE(m_view->zoomOut(nullptr), NYBASE_ERR_OK);
    QCOMPARE(scale.count(), 0);

    for (int i = 0; i < 5; ++i) {
        m_view->zoomIn(nullptr);
    }
    scale.clear();
    int steps = 0;
    // The loop ends at the first step without a signal; the cap of 20 keeps a view that never
    // stops signalling from looping forever.
    while (steps < 20) {
        const int before = scale.count();
        QCOMPARE(m_view->zoomOut(nullptr), NYBASE_ERR_OK);
        if (scale.count() == before) {
            break;
        }
        QVERIFY(lastScale(scale) >= 0.15 - 1e-6);
        ++steps;
    }
    // Five steps in are undone by exactly five steps out, ending on the fit and never going below
    // it.
    QCOMPARE(steps, 5);
    QVERIFY(qAbs(lastScale(scale) - 0.15) < 1e-6);
}

void ViewImageTest::zoomWithCtrlStepsByOnePercent_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("fitScale");
    QTest::addColumn<double>("stepScale");
    // One percent below one pixel grows by a pixel.
    QTest::newRow("50 pixels grow by 1") << 50 << 1.0 << 51.0 / 50;
    QTest::newRow("3000 pixels grow by 30") << 3000 << 0.1 << 330.0 / 3000;
}

void ViewImageTest::zoomWithCtrlStepsByOnePercent()
{
    QFETCH(int, side);
    QFETCH(double, fitScale);
    QFETCH(double, stepScale);
    nytest::Image page = makeSolidImage(side, side, NYBASE_IMGTYPE_GRAY, qRgb(90, 90, 90));
    m_view->addImage(page.get());
    QSignalSpy scale(m_view.get(), &NyImgView::scaleChanged);
    // The step size depends on Ctrl being held, so the test checks that the modifier is seen
    // before zooming. It releases the key afterwards so later tests start without it.
    QTest::keyPress(m_view->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::queryKeyboardModifiers(), Qt::ControlModifier);
    m_view->zoomIn(nullptr);
    QVERIFY(qAbs(lastScale(scale) - stepScale) < 1e-5);
    m_view->zoomOut(nullptr);
    QVERIFY(qAbs(lastScale(scale) - fitScale) < 1e-5);
    QTest::keyRelease(m_view->windowHandle(), Qt::Key_Control, Qt::NoModifier);
    QCOMPARE(QGuiApplication::queryKeyboardModifiers(), Qt::NoModifier);
}

void ViewImageTest::zoomKeepsTheFixedPoint()
{
    // Black left of image column 200; fitted at half size the edge lies at
    // widget column 100, away from the centre, and stays there.
    nytest::Image page = makeImage(800, 600, NYBASE_IMGTYPE_GRAY, [](int x, int) {
        return x < 200 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    });
    // 800 x 600 fits at 0.5, so image column 200 is shown at widget column 100. After four steps
    // about (100, 150) the black-white edge must still fall between columns 97 and 103.
    m_view->addImage(page.get());
    const NyPoint edge{100, 150};
    for (int i = 0; i < 4; ++i) {
        m_view->zoomIn(&edge);
    }
    const QImage shot = m_view->grab().toImage();
    QCOMPARE(qGray(shot.pixel(97, 150)), 0);
    QCOMPARE(qGray(shot.pixel(103, 150)), 255);
}

void ViewImageTest::realSizeAndFits()
{
    nytest::Image page = makeSolidImage(1000, 2000, NYBASE_IMGTYPE_GRAY, qRgb(90, 90, 90));
    m_view->addImage(page.get());
    QSignalSpy scale(m_view.get(), &NyImgView::scaleChanged);
    // realSize shows the page at 1.0. fitWndSize gives 0.15 for 1000 x 2000. fitWndWidth gives 400
    // / 1000 = 0.4.
    QCOMPARE(m_view->realSize(), NYBASE_ERR_OK);
    QCOMPARE(lastScale(scale), 1.0);
    QCOMPARE(m_view->fitWndSize(), NYBASE_ERR_OK);
    QVERIFY(qAbs(lastScale(scale) - 0.15) < 1e-6);
    QCOMPARE(m_view->fitWndWidth(), NYBASE_ERR_OK);
    QVERIFY(qAbs(lastScale(scale) - 0.4) < 1e-6);
}

void ViewImageTest::fitWidthShowsTheBarOnlyWhenNeeded_data()
{
    QTest::addColumn<int>("imageHeight");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRgb>("rightEdge");

    // 400 wide: 900 high needs the bar (width 390); 304 fits once 390 wide.
    QTest::newRow("tall page: bar, width W - s") << 900 << 390.0 / 400 << 0xFFDCDCDCu;
    QTest::newRow("page that fits without the bar's width: no bar") << 304 << 1.0 << 0xFF000000u;
}

void ViewImageTest::fitWidthShowsTheBarOnlyWhenNeeded()
{
    QFETCH(int, imageHeight);
    QFETCH(double, scale);
    QFETCH(QRgb, rightEdge);
    // Scroll bars are enabled before the image is added, because enableScroll is refused while an
    // image is shown.
    QCOMPARE(m_view->enableScroll(true), NYBASE_ERR_OK);
    nytest::Image page = makeSolidImage(400, imageHeight, NYBASE_IMGTYPE_GRAY, qRgb(0, 0, 0));
    m_view->addImage(page.get());
    QSignalSpy scaleSpy(m_view.get(), &NyImgView::scaleChanged);
    QCOMPARE(m_view->fitWndWidth(), NYBASE_ERR_OK);
    QVERIFY(qAbs(lastScale(scaleSpy) - scale) < 1e-6);
    // Above the slider the right edge is the vertical track, or the picture.
    QCOMPARE(m_view->grab().toImage().pixel(395, 50), rightEdge);
}

// With no image, every zoom, fit and turn command returns NYBASE_ERR_FAIL instead of acting.
void ViewImageTest::emptyViewRefusesViewCommands()
{
    const NyPoint centre{200, 150};
    QCOMPARE(m_view->realSize(), NYBASE_ERR_FAIL);
    QCOMPARE(m_view->fitWndSize(), NYBASE_ERR_FAIL);
    QCOMPARE(m_view->fitWndWidth(), NYBASE_ERR_FAIL);
    QCOMPARE(m_view->zoomIn(&centre), NYBASE_ERR_FAIL);
    QCOMPARE(m_view->zoomOut(nullptr), NYBASE_ERR_FAIL);
    QCOMPARE(m_view->rotateLeft(), NYBASE_ERR_FAIL);
    QCOMPARE(m_view->rotateRight(), NYBASE_ERR_FAIL);
    QCOMPARE(m_view->rotate180(), NYBASE_ERR_FAIL);
}

void ViewImageTest::clearImageAlwaysSignals()
{
    QSignalSpy scale(m_view.get(), &NyImgView::scaleChanged);
    // clearImage emits a scale of 0 even when the view is already empty.
    QCOMPARE(m_view->clearImage(), NYBASE_ERR_OK);
    QCOMPARE(scale.count(), 1);
    QCOMPARE(lastScale(scale), 0.0);

    nytest::Image page = makeSolidImage(10, 10, NYBASE_IMGTYPE_GRAY, qRgb(0, 0, 0));
    m_view->addImage(page.get());
    QCOMPARE(m_view->clearImage(), NYBASE_ERR_OK);
    QCOMPARE(lastScale(scale), 0.0);
    NyImage shown = reinterpret_cast<NyImage>(1);
    m_view->getImage(&shown);
    QVERIFY(shown == nullptr);
    // After clearing, the centre shows the empty-view colour instead of the old black page.
    QCOMPARE(m_view->grab().toImage().pixel(200, 150), 0xFFFAFAFAu);
}

void ViewImageTest::rotationsSwapSizeAndKeepResolution()
{
    // Each pixel's colour encodes its position.
    nytest::Image page = makeImage(300, 200, NYBASE_IMGTYPE_RGB,
                                   [](int x, int y) { return qRgb(x % 256, y % 256, x / 256); });
    NyBase_SetImageDpi(page.get(), 150, 200);
    m_view->addImage(page.get());
    QSignalSpy scale(m_view.get(), &NyImgView::scaleChanged);

    QCOMPARE(m_view->rotateLeft(), NYBASE_ERR_OK);
    NyImage shown = nullptr;
    m_view->getImage(&shown);
    NyImageInfo info{};
    NyBase_GetImageInfo(shown, &info);
    QCOMPARE(info.width, 200u);
    QCOMPARE(info.height, 300u);
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    NyBase_GetImageDpi(shown, &xDpi, &yDpi);
    // The resolution pair is kept as it was set, not swapped with the turned sides.
    QCOMPARE(xDpi, 150u);
    QCOMPARE(yDpi, 200u);
    // Counter-clockwise: the old top-right corner is now the top-left one.
    QCOMPARE(imagePixel(shown, 0, 0), imagePixel(page.get(), 299, 0));
    QCOMPARE(scale.count(), 1);
    // Each quarter turn emits scaleChanged with the new fit.
    QCOMPARE(lastScale(scale), 1.0); // 200 x 300 fits a 400 x 300 window

    QCOMPARE(m_view->rotateRight(), NYBASE_ERR_OK);
    m_view->getImage(&shown);
    NyBase_GetImageInfo(shown, &info);
    QCOMPARE(info.width, 300u);
    QCOMPARE(imagePixel(shown, 0, 0), imagePixel(page.get(), 0, 0));
    // A right turn after a left one restores the original orientation pixel for pixel.
    QCOMPARE(imagePixel(shown, 299, 199), imagePixel(page.get(), 299, 199));
    QCOMPARE(scale.count(), 2);
}

void ViewImageTest::rotate180KeepsZoom()
{
    nytest::Image page = makeImage(100, 100, NYBASE_IMGTYPE_GRAY, [](int x, int) {
        return x < 50 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    });
    m_view->addImage(page.get());
    // One step in shows the 100 x 100 page at 120 pixels, from column 140 to 260. Columns 150 and
    // 250 therefore fall in opposite halves.
    m_view->zoomIn(nullptr);
    QSignalSpy scale(m_view.get(), &NyImgView::scaleChanged);
    QCOMPARE(m_view->rotate180(), NYBASE_ERR_OK);
    // A half turn keeps the sides, so the zoom stays and nothing is emitted.
    QCOMPARE(scale.count(), 0);
    // The shown picture turned: white on the left now.
    const QImage shot = m_view->grab().toImage();
    QCOMPARE(qGray(shot.pixel(150, 150)), 255);
    QCOMPARE(qGray(shot.pixel(250, 150)), 0);
    // The zoom stayed: one step back out reaches the fit.
    m_view->zoomOut(nullptr);
    QVERIFY(qAbs(lastScale(scale) - 1.0) < 1e-5);
}

void ViewImageTest::resizeRefits()
{
    nytest::Image page = makeSolidImage(800, 600, NYBASE_IMGTYPE_GRAY, qRgb(0, 0, 0));
    m_view->addImage(page.get());
    m_view->zoomIn(nullptr);
    QSignalSpy scale(m_view.get(), &NyImgView::scaleChanged);
    m_view->resize(200, 300);
    // QTRY_COMPARE keeps processing events until the resize is handled. The refit takes min(200 /
    // 800, 300 / 600) = 0.25 and discards the earlier zoom.
    QTRY_COMPARE(scale.count(), 1);
    QCOMPARE(lastScale(scale), 0.25);
}

void ViewImageTest::skinAndScrollSettersRefusedWithImage()
{
    QImage skin(4, 4, QImage::Format_ARGB32);
    skin.fill(Qt::red);
    // 9 and 21 are refused as bar sizes and 20 is accepted, as is 65 refused as a minimum slider
    // size.
    QCOMPARE(m_view->setScrollSize(9), NYBASE_ERR_INVALIDARG);
    QCOMPARE(m_view->setScrollSize(21), NYBASE_ERR_INVALIDARG);
    QCOMPARE(m_view->setMinScrollSliderSize(65), NYBASE_ERR_INVALIDARG);
    QCOMPARE(m_view->setScrollSize(20), NYBASE_ERR_OK);
    QCOMPARE(m_view->setNullScrollImage(&skin), NYBASE_ERR_OK);

    nytest::Image page = makeSolidImage(10, 10, NYBASE_IMGTYPE_GRAY, qRgb(0, 0, 0));
    m_view->addImage(page.get());
    QCOMPARE(m_view->setScrollSize(12), NYBASE_ERR_FAIL);
    // The argument is still checked first while an image is shown: 30 gives NYBASE_ERR_INVALIDARG,
    // whereas the valid 12 gives NYBASE_ERR_FAIL.
    QCOMPARE(m_view->setScrollSize(30), NYBASE_ERR_INVALIDARG);
    QCOMPARE(m_view->setMinScrollSliderSize(8), NYBASE_ERR_FAIL);
    QCOMPARE(m_view->setNullScrollImage(&skin), NYBASE_ERR_FAIL);
    QCOMPARE(m_view->setHScrollImage(&skin, nullptr), NYBASE_ERR_FAIL);
    QCOMPARE(m_view->enableScroll(true), NYBASE_ERR_FAIL);
    // The quality switch, unlike the skin and scroll setters, works while an image is shown.
    QCOMPARE(m_view->enableHighQuality(false), NYBASE_ERR_OK);
}

// A page of one-pixel checks fitted at half size: smooth scaling averages
// them to grey, the fast scaling of a running scan keeps black and white.
void ViewImageTest::highQualityChoosesSmoothScaling()
{
    nytest::Image page = makeImage(800, 600, NYBASE_IMGTYPE_GRAY, [](int x, int y) {
        return (x + y) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    });
    m_view->addImage(page.get());
    const auto greysAtCentre = [this] {
        const QImage shot = m_view->grab().toImage();
        int greys = 0;
        // The 20 x 20 block around the centre holds 400 pixels. A level strictly between 32 and
        // 224 counts as grey.
        for (int y = 140; y < 160; ++y) {
            for (int x = 190; x < 210; ++x) {
                const int level = qGray(shot.pixel(x, y));
                greys += level > 32 && level < 224 ? 1 : 0;
            }
        }
        return greys;
    };
    QCOMPARE(greysAtCentre(), 400);
    QCOMPARE(m_view->enableHighQuality(false), NYBASE_ERR_OK);
    QCOMPARE(greysAtCentre(), 0);
    QCOMPARE(m_view->enableHighQuality(true), NYBASE_ERR_OK);
    QCOMPARE(greysAtCentre(), 400);
}

void ViewImageTest::destructionEmitsNothing()
{
    // The receiver is often the parent window that is destroying the view.
    auto* view = new NyImgView(m_view.get());
    nytest::Image page = makeSolidImage(10, 10, NYBASE_IMGTYPE_GRAY, qRgb(0, 0, 0));
    view->addImage(page.get());
    QSignalSpy scale(view, &NyImgView::scaleChanged);
    QSignalSpy pos(view, &NyImgView::mousePos);
    delete view;
    QCOMPARE(scale.count(), 0);
    QCOMPARE(pos.count(), 0);
}

// A full application is needed, because the views are shown, grabbed and sent key events.
QTEST_MAIN(ViewImageTest)
#include "view_image_test.moc"

// Painted pixels of the image view: background, picture and scroll bars.
#include "mouse_input.h"
#include "nyimgview.h"
#include "test_image.h"

#include <QtTest>

#include <memory>

namespace {

// Expected default colours: an arrow that is not hot matches the track, and a hot arrow matches
// the normal slider.
constexpr QRgb kBackground = 0xFFFAFAFA;
constexpr QRgb kTrack = 0xFFDCDCDC;
constexpr QRgb kArrowNormal = 0xFFDCDCDC;
constexpr QRgb kArrowHot = 0xFFB4B4B4;
constexpr QRgb kSliderNormal = 0xFFB4B4B4;
constexpr QRgb kSliderHot = 0xFF8C8C8C;
constexpr QRgb kSliderPush = 0xFF646464;

// A fully opaque image of one colour, used as a skin for bar parts.
QImage solid(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

class ViewPaintTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void backgroundAndPicture_data();
    void backgroundAndPicture();
    void binaryBitsShowWhiteOnSet();
    void horizontalBarLooks();
    void hotLooksLightTheWholeBar();
    void pressedSliderLooksPushed();
    void cornerIsWhiteWithoutImage();
    void skinImagesReplaceColours();

private:
    // A wide picture at real size: only the horizontal bar, the picture
    // from x -1800 to 2200, the slider from 181 to 218.
    void showWidePage();
    // Grabs the whole widget on every call, so each read reflects the repaint caused by the events
    // sent just before.
    QRgb pixel(int x, int y) { return m_view->grab().toImage().pixel(x, y); }

    std::unique_ptr<NyImgView> m_view;
    nytest::Image m_page;
};

void ViewPaintTest::init()
{
    m_view = std::make_unique<NyImgView>();
    m_view->resize(400, 300);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void ViewPaintTest::cleanup()
{
    m_view.reset();
    m_page.reset();
}

void ViewPaintTest::showWidePage()
{
    QCOMPARE(m_view->enableScroll(true), NYBASE_ERR_OK);
    m_page = makeSolidImage(4000, 200, NYBASE_IMGTYPE_RGB, qRgb(0, 0, 255));
    QCOMPARE(m_view->addImage(m_page.get()), NYBASE_ERR_OK);
    QCOMPARE(m_view->realSize(), NYBASE_ERR_OK);
}

void ViewPaintTest::backgroundAndPicture_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRgb>("colour");
    // A 100 x 50 red picture centred from (150, 125) to (250, 175).
    QTest::newRow("background") << QPoint(10, 10) << kBackground;
    QTest::newRow("picture's top-left") << QPoint(150, 125) << 0xFFFF0000u;
    QTest::newRow("picture's bottom-right") << QPoint(249, 174) << 0xFFFF0000u;
    // One pixel outside each corner, (149, 124) and (250, 175), is background, so the picture
    // covers exactly 100 x 50.
    QTest::newRow("just outside, top-left") << QPoint(149, 124) << kBackground;
    QTest::newRow("just outside, bottom-right") << QPoint(250, 175) << kBackground;
}

void ViewPaintTest::backgroundAndPicture()
{
    QFETCH(QPoint, point);
    // A BGR page made from qRgb(255, 0, 0) must still paint red, so the channel order has to be
    // honoured.
    m_page = makeSolidImage(100, 50, NYBASE_IMGTYPE_BGR, qRgb(255, 0, 0));
    m_view->addImage(m_page.get());
    QTEST(pixel(point.x(), point.y()), "colour");
}

void ViewPaintTest::binaryBitsShowWhiteOnSet()
{
    m_page = makeImage(100, 50, NYBASE_IMGTYPE_BINARY,
                       [](int x, int) { return x < 50 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); });
    m_view->addImage(m_page.get());
    // x 160 shows column 10, a set bit painted white; x 240 shows column 90, a clear bit painted
    // black.
    QCOMPARE(pixel(160, 150), 0xFFFFFFFFu);
    QCOMPARE(pixel(240, 150), 0xFF000000u);
}

void ViewPaintTest::horizontalBarLooks()
{
    showWidePage();
    // The left arrow spans x 0..9, the track 10..389 and the slider 181..218.
    QCOMPARE(pixel(5, 295), kArrowNormal);
    QCOMPARE(pixel(100, 295), kTrack);
    QCOMPARE(pixel(200, 295), kSliderNormal);
    QCOMPARE(pixel(395, 295), kArrowNormal); // the right arrow takes the corner
    QCOMPARE(pixel(395, 20), kBackground);   // no vertical bar
    // The 200-high picture is centred from y 50, so y 100 shows its blue.
    QCOMPARE(pixel(200, 100), 0xFF0000FFu);
}

void ViewPaintTest::hotLooksLightTheWholeBar()
{
    showWidePage();
    mouse_input::enter(m_view.get());
    // Hovering over the track makes both arrows and the slider hot, while the track keeps its
    // colour.
    mouse_input::move(m_view.get(), QPoint(100, 295));
    QCOMPARE(pixel(5, 295), kArrowHot);
    QCOMPARE(pixel(395, 295), kArrowHot);
    QCOMPARE(pixel(200, 295), kSliderHot);
    QCOMPARE(pixel(100, 295), kTrack);

    // Leaving the widget clears every hot look.
    mouse_input::leave(m_view.get());
    QCOMPARE(pixel(5, 295), kArrowNormal);
    QCOMPARE(pixel(200, 295), kSliderNormal);
}

void ViewPaintTest::pressedSliderLooksPushed()
{
    showWidePage();
    mouse_input::enter(m_view.get());
    mouse_input::press(m_view.get(), QPoint(200, 295));
    // The pressed slider takes the push colour, and the arrows look hot because the pointer is
    // still over the bar.
    QCOMPARE(pixel(200, 295), kSliderPush);
    QCOMPARE(pixel(5, 295), kArrowHot);
    mouse_input::release(m_view.get(), QPoint(200, 295));
}

void ViewPaintTest::cornerIsWhiteWithoutImage()
{
    // A 4000 x 4000 picture at real size shows both bars, which leaves a corner cell where they
    // meet.
    QCOMPARE(m_view->enableScroll(true), NYBASE_ERR_OK);
    m_page = makeSolidImage(4000, 4000, NYBASE_IMGTYPE_GRAY, qRgb(0, 0, 0));
    m_view->addImage(m_page.get());
    m_view->realSize();
    // With no corner image the corner is white, and the end arrow of each bar moves off it.
    QCOMPARE(pixel(395, 295), 0xFFFFFFFFu);
    QCOMPARE(pixel(385, 295), kArrowNormal); // right arrow left of the corner
    QCOMPARE(pixel(395, 285), kArrowNormal); // bottom arrow above it
    QCOMPARE(pixel(395, 5), kArrowNormal);   // top arrow
}

void ViewPaintTest::skinImagesReplaceColours()
{
    const QImage green = solid(4, 4, 0xFF00FF00);
    const QImage yellow = solid(4, 4, 0xFFFFFF00);
    // Track: two red rows above and below a blue middle that stretches.
    QImage track = solid(10, 10, 0xFFFF0000);
    for (int y = 2; y < 8; ++y) {
        for (int x = 2; x < 8; ++x) {
            track.setPixel(x, y, 0xFF0000FF);
        }
    }
    // Marks the part of the track image that stretches; outside it the two-pixel border rows are
    // kept as they are.
    const NyRect trackCentre{2, 2, 8, 8};
    // Skins are set before scrolling is enabled and the picture added, and they take effect once
    // the bars appear.
    QCOMPARE(m_view->setHScrollLeftImage(&green, nullptr, nullptr), NYBASE_ERR_OK);
    QCOMPARE(m_view->setHScrollImage(&track, &trackCentre), NYBASE_ERR_OK);
    QCOMPARE(m_view->setNullScrollImage(&yellow), NYBASE_ERR_OK);
    // A null image keeps what was stored.
    const QImage none;
    QCOMPARE(m_view->setNullScrollImage(&none), NYBASE_ERR_OK);
    QCOMPARE(m_view->enableScroll(true), NYBASE_ERR_OK);
    m_page = makeSolidImage(4000, 4000, NYBASE_IMGTYPE_GRAY, qRgb(0, 0, 0));
    m_view->addImage(m_page.get());
    m_view->realSize();

    QCOMPARE(pixel(5, 295), 0xFF00FF00u);    // left arrow image
    QCOMPARE(pixel(385, 295), kArrowNormal); // right arrow without image
    QCOMPARE(pixel(395, 295), 0xFFFFFF00u);  // corner image
    // The bar is 10 pixels high, as high as the track image, so rows map one to one: 290..291 and
    // 298..299 are border, 292..297 the blue middle.
    QCOMPARE(pixel(100, 290), 0xFFFF0000u);  // track border keeps its rows
    QCOMPARE(pixel(100, 291), 0xFFFF0000u);
    QCOMPARE(pixel(100, 292), 0xFF0000FFu); // stretched middle
    QCOMPARE(pixel(100, 297), 0xFF0000FFu);
    QCOMPARE(pixel(100, 299), 0xFFFF0000u);
}

QTEST_MAIN(ViewPaintTest)
#include "view_paint_test.moc"

// The scroll-bar arithmetic shared by the image view and the thumbnail list.
#include "scroll_geometry.h"

#include <QtTest>

Q_DECLARE_METATYPE(ScrollPart)
Q_DECLARE_METATYPE(ScrollLook)

namespace {

// A 400 x 300 view with 10-pixel bars, used by the part-rectangle and hit-test cases.
ScrollBarsLayout layout400x300(bool hScroll, bool vScroll)
{
    ScrollBarsLayout layout;
    layout.width = 400;
    layout.height = 300;
    layout.size = 10;
    layout.hScroll = hScroll;
    layout.vScroll = vScroll;
    return layout;
}

// Builds a rectangle from inclusive corners, so inclusive(0, 290, 9, 299) is 10 x 10.
QRect inclusive(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r, b));
}

// contentNear and contentFar are the content's edges relative to the window; near goes negative as
// the content scrolls.
ScrollAxis axis(int window, bool otherBar, double contentNear, double contentFar, int minSlider = 8)
{
    ScrollAxis a;
    a.windowLength = window;
    a.barSize = 10;
    a.otherBar = otherBar;
    a.contentNear = contentNear;
    a.contentFar = contentFar;
    a.minSlider = minSlider;
    return a;
}

} // namespace

class ScrollGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void sliderSpan_data();
    void sliderSpan();
    void dragShift_data();
    void dragShift();
    void partRects_data();
    void partRects();
    void hitTestOrder_data();
    void hitTestOrder();
    void looks_data();
    void looks();
    void fallbackColours();
    void stretchCentre_data();
    void stretchCentre();
    void ninePatch();
    void ninePatchTooSmall();
    void ninePatchEdgeCentre();
};

void ScrollGeometryTest::sliderSpan_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("otherBar");
    QTest::addColumn<double>("near");
    QTest::addColumn<double>("far");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("shortened");

    // Track 380 (400 less two arrows), content twice the window.
    QTest::newRow("at start") << 400 << false << 0.0 << 800.0 << 0 << 190 << false;
    // Near -400 and far 400 give start 380 * 400 / 800 = 190, so the slider ends at 380, the
    // track's end.
    QTest::newRow("at end, ends at the right arrow")
        << 400 << false << -400.0 << 400.0 << 190 << 190 << false;
    QTest::newRow("ten times wider: a tenth of the track")
        << 400 << false << 0.0 << 4000.0 << 0 << 38 << false;
    // 380 / 100 is 3.8, below the 8-pixel minimum, so the slider is set to 8 and marked shortened.
    QTest::newRow("hundred times wider: minimum slider")
        << 400 << false << 0.0 << 40000.0 << 0 << 8 << true;
    // A shortened slider travels over 380 - 8 = 372 pixels, so scrolled fully it starts at 372.
    QTest::newRow("minimum slider at the far end")
        << 400 << false << -39600.0 << 400.0 << 372 << 8 << true;
    // The crossing bar cuts the window to 390 and the track to 370: 370 * 390 / 780 = 185.
    QTest::newRow("crossing bar shortens track and view")
        << 400 << true << 0.0 << 780.0 << 0 << 185 << false;
    // Content 760 gives length 380 * 400 / 760 = 200 and start 380 * 1 / 760 = 0.5, which rounds
    // to 1.
    QTest::newRow("halves round away from zero")
        << 400 << false << -1.0 << 759.0 << 1 << 200 << false;
}

void ScrollGeometryTest::sliderSpan()
{
    QFETCH(int, window);
    QFETCH(bool, otherBar);
    QFETCH(double, near);
    QFETCH(double, far);
    const ScrollSliderSpan span = scrollSliderSpan(axis(window, otherBar, near, far));
    QTEST(span.start, "start");
    QTEST(span.length, "length");
    QTEST(span.shortened, "shortened");
}

void ScrollGeometryTest::dragShift_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<double>("far");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("shift");

    // The shift is the scroll range over the free track: 19 * (800 - 400) / (380 - 190) = 40.
    QTest::newRow("proportional") << 400 << 800.0 << 19 << 40.0;
    QTest::newRow("backwards") << 400 << 800.0 << -19 << -40.0;
    // With the minimum slider the free track is 380 - 8 = 372 for a range of 39600.
    QTest::newRow("minimum slider spreads the range") << 400 << 40000.0 << 1 << 39600.0 / 372;
    // A 28-pixel window leaves an 8-pixel track, all slider, so there is no free track; this and
    // the empty track give a shift of 0.
    QTest::newRow("track as long as the minimum slider") << 28 << 800.0 << 5 << 0.0;
    QTest::newRow("no track at all") << 20 << 800.0 << 5 << 0.0;
}

void ScrollGeometryTest::dragShift()
{
    QFETCH(int, window);
    QFETCH(double, far);
    QFETCH(int, delta);
    QFETCH(double, shift);
    const double actual = scrollSliderDragShift(axis(window, false, 0, far), delta);
    QVERIFY2(qAbs(actual - shift) < 1e-9, qPrintable(QString::number(actual)));
}

void ScrollGeometryTest::partRects_data()
{
    QTest::addColumn<bool>("hScroll");
    QTest::addColumn<bool>("vScroll");
    QTest::addColumn<ScrollPart>("part");
    QTest::addColumn<QRect>("rect");

    // The horizontal track includes both arrow squares; with one bar the arrow takes the
    // bottom-right corner, and parts that do not exist give a null rectangle.
    QTest::newRow("h only: left arrow")
        << true << false << ScrollPart_Left << inclusive(0, 290, 9, 299);
    QTest::newRow("h only: right arrow is the bottom-right square")
        << true << false << ScrollPart_Right << inclusive(390, 290, 399, 299);
    QTest::newRow("h only: track under both arrows")
        << true << false << ScrollPart_HTrack << inclusive(0, 290, 399, 299);
    QTest::newRow("h only: no corner") << true << false << ScrollPart_Corner << QRect();
    QTest::newRow("h only: no vertical track") << true << false << ScrollPart_VTrack << QRect();
    // With both bars the corner square is taken out, moving the right arrow left and shortening
    // both tracks by 10.
    QTest::newRow("both: right arrow left of the corner")
        << true << true << ScrollPart_Right << inclusive(380, 290, 389, 299);
    QTest::newRow("both: h track")
        << true << true << ScrollPart_HTrack << inclusive(0, 290, 389, 299);
    QTest::newRow("both: top arrow") << true << true << ScrollPart_Top << inclusive(390, 0, 399, 9);
    QTest::newRow("both: bottom arrow above the corner")
        << true << true << ScrollPart_Bottom << inclusive(390, 280, 399, 289);
    QTest::newRow("both: v track")
        << true << true << ScrollPart_VTrack << inclusive(390, 0, 399, 289);
    QTest::newRow("both: corner") << true << true << ScrollPart_Corner
                                  << inclusive(390, 290, 399, 299);
    QTest::newRow("v only: bottom arrow")
        << false << true << ScrollPart_Bottom << inclusive(390, 290, 399, 299);
    QTest::newRow("v only: v track")
        << false << true << ScrollPart_VTrack << inclusive(390, 0, 399, 299);
}

void ScrollGeometryTest::partRects()
{
    QFETCH(bool, hScroll);
    QFETCH(bool, vScroll);
    QFETCH(ScrollPart, part);
    QTEST(scrollPartRect(layout400x300(hScroll, vScroll), part), "rect");
}

void ScrollGeometryTest::hitTestOrder_data()
{
    QTest::addColumn<bool>("hScroll");
    QTest::addColumn<bool>("vScroll");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("part");

    // Content 800 x 600 at its top-left: horizontal slider 10..189, vertical
    // slider 10..140.
    QTest::newRow("slider over the track") << true << true << QPoint(15, 295) << 2;
    // Part numbers as used here: 0 content, 1 horizontal track, 2 its slider, 3 left, 4 right, 5
    // vertical track, 6 its slider, 7 top, 8 bottom, 9 corner; sliders and arrows win over the
    // track under them.
    QTest::newRow("left arrow over the track") << true << true << QPoint(5, 295) << 3;
    QTest::newRow("right arrow") << true << true << QPoint(385, 295) << 4;
    QTest::newRow("h track beyond the slider") << true << true << QPoint(200, 295) << 1;
    QTest::newRow("v slider") << true << true << QPoint(395, 15) << 6;
    QTest::newRow("top arrow") << true << true << QPoint(395, 5) << 7;
    QTest::newRow("bottom arrow") << true << true << QPoint(395, 285) << 8;
    QTest::newRow("v track") << true << true << QPoint(395, 200) << 5;
    QTest::newRow("corner") << true << true << QPoint(395, 295) << 9;
    QTest::newRow("content") << true << true << QPoint(100, 100) << 0;
    QTest::newRow("h only: bottom-right is the right arrow")
        << true << false << QPoint(395, 295) << 4;
    // Without a vertical bar the right edge above the horizontal bar belongs to the content.
    QTest::newRow("h only: right edge above the bar") << true << false << QPoint(395, 100) << 0;
    QTest::newRow("v only: bottom-right is the bottom arrow")
        << false << true << QPoint(395, 295) << 8;
    QTest::newRow("no bars") << false << false << QPoint(5, 295) << 0;
}

void ScrollGeometryTest::hitTestOrder()
{
    QFETCH(bool, hScroll);
    QFETCH(bool, vScroll);
    QFETCH(QPoint, point);
    // Content 800 x 600 from the origin with minimum slider 8: horizontally window 390, track 370
    // and 370 * 390 / 800 rounds to 180, giving 10..189; vertically window 290, track 270 and 270
    // * 290 / 600 rounds to 131, giving 10..140.
    ScrollContent content;
    content.right = 800;
    content.bottom = 600;
    QTEST(static_cast<int>(scrollHitTest(layout400x300(hScroll, vScroll), content, 8, point)),
          "part");
}

void ScrollGeometryTest::looks_data()
{
    QTest::addColumn<ScrollPart>("part");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("mouse");
    QTest::addColumn<ScrollLook>("look");

    // press and mouse are part numbers: a slider is Push only while pressed itself, Hot while
    // another part of its own bar is pressed or under the mouse, and Normal for the other bar.
    QTest::newRow("pressed slider") << ScrollPart_HSlider << 2 << 0 << ScrollLook::Push;
    QTest::newRow("slider while an arrow is pressed")
        << ScrollPart_HSlider << 3 << 0 << ScrollLook::Hot;
    QTest::newRow("slider with the mouse on the track")
        << ScrollPart_HSlider << 0 << 1 << ScrollLook::Hot;
    QTest::newRow("slider with the mouse on the other bar")
        << ScrollPart_HSlider << 0 << 5 << ScrollLook::Normal;
    QTest::newRow("slider while the other bar is pressed")
        << ScrollPart_HSlider << 6 << 0 << ScrollLook::Normal;
    // An arrow is Hot when another part of its own bar is pressed or hovered; the corner (9)
    // belongs to no bar and lights nothing.
    QTest::newRow("pressed left arrow") << ScrollPart_Left << 3 << 0 << ScrollLook::Push;
    QTest::newRow("left arrow, mouse on the right arrow")
        << ScrollPart_Left << 0 << 4 << ScrollLook::Hot;
    QTest::newRow("idle left arrow") << ScrollPart_Left << 0 << 0 << ScrollLook::Normal;
    QTest::newRow("pressed v slider") << ScrollPart_VSlider << 6 << 0 << ScrollLook::Push;
    QTest::newRow("top arrow, mouse on bottom arrow")
        << ScrollPart_Top << 0 << 8 << ScrollLook::Hot;
    QTest::newRow("bottom arrow while the v track is pressed")
        << ScrollPart_Bottom << 5 << 0 << ScrollLook::Hot;
    QTest::newRow("the corner lights nothing") << ScrollPart_Top << 0 << 9 << ScrollLook::Normal;
}

void ScrollGeometryTest::looks()
{
    QFETCH(ScrollPart, part);
    QFETCH(int, press);
    QFETCH(int, mouse);
    QTEST(scrollPartLook(part, press, mouse), "look");
}

void ScrollGeometryTest::fallbackColours()
{
    // Each part and look maps to a fixed colour; an arrow shares the colour of a slider one look
    // lower, and a Hot track shares the colour of a Normal arrow.
    QCOMPARE(scrollFallbackColor(ScrollPart_HSlider, ScrollLook::Push), 0xFF646464u);
    QCOMPARE(scrollFallbackColor(ScrollPart_VSlider, ScrollLook::Hot), 0xFF8C8C8Cu);
    QCOMPARE(scrollFallbackColor(ScrollPart_HSlider, ScrollLook::Normal), 0xFFB4B4B4u);
    QCOMPARE(scrollFallbackColor(ScrollPart_Left, ScrollLook::Push), 0xFF8C8C8Cu);
    QCOMPARE(scrollFallbackColor(ScrollPart_Bottom, ScrollLook::Hot), 0xFFB4B4B4u);
    QCOMPARE(scrollFallbackColor(ScrollPart_Top, ScrollLook::Normal), 0xFFDCDCDCu);
    QCOMPARE(scrollFallbackColor(ScrollPart_HTrack, ScrollLook::Hot), 0xFFDCDCDCu);
    QCOMPARE(scrollFallbackColor(ScrollPart_Corner, ScrollLook::Normal), 0xFFFFFFFFu);
}

void ScrollGeometryTest::stretchCentre_data()
{
    QTest::addColumn<bool>("given");
    // The centre's corners carry exclusive edges; the stored result is inclusive, so (2,3)-(8,7)
    // becomes inclusive(2, 3, 7, 6).
    QTest::addColumn<QRect>("centre"); // left, top, right, bottom exclusive
    QTest::addColumn<QRect>("stored");

    const QRect whole = inclusive(0, 0, 9, 9);
    QTest::newRow("inside") << true << QRect(QPoint(2, 3), QPoint(8, 7)) << inclusive(2, 3, 7, 6);
    QTest::newRow("the whole image") << true << QRect(QPoint(0, 0), QPoint(10, 10)) << whole;
    // A centre reaching outside the image, with a negative edge, with no width, or not given at
    // all falls back to the whole 10 x 10 image.
    QTest::newRow("reaching past the image") << true << QRect(QPoint(2, 2), QPoint(11, 8)) << whole;
    QTest::newRow("negative left") << true << QRect(QPoint(-1, 2), QPoint(8, 8)) << whole;
    QTest::newRow("left equal to right") << true << QRect(QPoint(4, 2), QPoint(4, 8)) << whole;
    QTest::newRow("null") << false << QRect() << whole;
}

void ScrollGeometryTest::stretchCentre()
{
    QFETCH(bool, given);
    QFETCH(QRect, centre);
    // The rectangle's corners carry the four exclusive edges.
    const NyRect rect{centre.topLeft().x(), centre.topLeft().y(), centre.bottomRight().x(),
                      centre.bottomRight().y()};
    // A null pointer stands for no centre given.
    QTEST(scrollStretchCentre(given ? &rect : nullptr, QSize(10, 10)), "stored");
}

void ScrollGeometryTest::ninePatch()
{
    // Source borders are 3 on each side of a 4-pixel centre; the 100 x 20 target keeps the
    // borders, leaving a 94 x 14 centre, so the last tile starts at 50 + 3 + 94 = 147.
    NinePatch patch;
    QVERIFY(
        splitNinePatch(QSize(10, 10), inclusive(3, 3, 6, 6), inclusive(50, 280, 149, 299), &patch));
    QCOMPARE(patch.count, 9);
    // Corners keep their size, edges stretch along one axis, the centre both.
    QCOMPARE(patch.tiles[0].source, QRect(0, 0, 3, 3));
    QCOMPARE(patch.tiles[0].target, QRect(50, 280, 3, 3));
    QCOMPARE(patch.tiles[1].source, QRect(3, 0, 4, 3));
    QCOMPARE(patch.tiles[1].target, QRect(53, 280, 94, 3));
    QCOMPARE(patch.tiles[4].source, QRect(3, 3, 4, 4));
    QCOMPARE(patch.tiles[4].target, QRect(53, 283, 94, 14));
    QCOMPARE(patch.tiles[8].source, QRect(7, 7, 3, 3));
    QCOMPARE(patch.tiles[8].target, QRect(147, 297, 3, 3));
    QRegion covered;
    // The tiles must cover the target exactly, with no gap.
    for (int i = 0; i < patch.count; ++i) {
        covered += patch.tiles[static_cast<size_t>(i)].target;
    }
    QCOMPARE(covered, QRegion(inclusive(50, 280, 149, 299)));
}

void ScrollGeometryTest::ninePatchTooSmall()
{
    NinePatch patch;
    // A 5-pixel target is narrower than the 6 pixels of fixed border, so splitting fails and no
    // tiles are left.
    QVERIFY(!splitNinePatch(QSize(10, 10), inclusive(3, 3, 6, 6), inclusive(0, 0, 4, 19), &patch));
    QCOMPARE(patch.count, 0);
    // Exactly the fixed border still splits, without a centre column.
    QVERIFY(splitNinePatch(QSize(10, 10), inclusive(3, 3, 6, 6), inclusive(0, 0, 5, 19), &patch));
    // At 6 pixels wide the centre column has no width, leaving 3 rows of 2 tiles.
    QCOMPARE(patch.count, 6);
}

void ScrollGeometryTest::ninePatchEdgeCentre()
{
    NinePatch patch;
    // A centre covering the whole image leaves no border, so one tile stretches 10 to 30 pixels.
    QVERIFY(splitNinePatch(QSize(10, 10), inclusive(0, 0, 9, 9), inclusive(0, 0, 29, 9), &patch));
    QCOMPARE(patch.count, 1);
    QCOMPARE(patch.tiles[0].source, QRect(0, 0, 10, 10));
    QCOMPARE(patch.tiles[0].target, QRect(0, 0, 30, 10));

    // Here the left border has no width and is left out; the centre fills 30 - 5 = 25 pixels, and
    // the 5-pixel right border keeps its size.
    QVERIFY(splitNinePatch(QSize(10, 10), inclusive(0, 0, 4, 9), inclusive(0, 0, 29, 9), &patch));
    QCOMPARE(patch.count, 2);
    QCOMPARE(patch.tiles[0].target, QRect(0, 0, 25, 10));
    QCOMPARE(patch.tiles[1].source, QRect(5, 0, 5, 10));
    QCOMPARE(patch.tiles[1].target, QRect(25, 0, 5, 10));
}

// The cases are pure arithmetic on rectangles and regions and create no widgets, so a core
// application is enough.
QTEST_GUILESS_MAIN(ScrollGeometryTest)
#include "scroll_geometry_test.moc"

// Fit, resize and placement arithmetic of the image view.
#include "nyimgview.h"

#include <QtTest>

// Registers NyRectF with Qt's metatype system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(NyRectF)

namespace {

// Formats a rectangle as (left, top, right, bottom) for the failure message that compareRect
// builds.
QString describe(const NyRectF& r)
{
    return QString("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

void compareRect(bool valid, const NyRectF& actual, bool expectedValid, const NyRectF& expected)
{
    // The validity flag is checked first, so a wrong flag fails the row before any coordinate is
    // compared.
    QCOMPARE(valid, expectedValid);
    // Each edge may differ by less than a thousandth, which absorbs float rounding in the computed
    // coordinates.
    const bool same = qAbs(actual.left - expected.left) < 1e-3f &&
                      qAbs(actual.top - expected.top) < 1e-3f &&
                      qAbs(actual.right - expected.right) < 1e-3f &&
                      qAbs(actual.bottom - expected.bottom) < 1e-3f;
    QVERIFY2(same, qPrintable(describe(actual) + " instead of " + describe(expected)));
}

} // namespace

class ViewGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void fit_data();
    void fit();
    void fitWithoutWindow();
    void resize_data();
    void resize();
    void placement_data();
    void placement();
};

// Each row gives a window, an image size and the expected fit: the image is scaled down only when
// it is larger, then centred. For example, 1000 x 2000 in 400 x 300 takes the smaller ratio, 300 /
// 2000 = 0.15, which gives 150 x 300 placed at left (400 - 150) / 2 = 125.
void ViewGeometryTest::fit_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<NyRectF>("rect");

    const QRect window(0, 0, 400, 300);
    // An image that fits is kept at 100 x 50 and centred: left (400 - 100) / 2 = 150, top (300 -
    // 50) / 2 = 125.
    QTest::newRow("small image at natural size, centred")
        << window << QSize(100, 50) << true << NyRectF{150, 125, 250, 175};
    QTest::newRow("tall image at full height")
        << window << QSize(1000, 2000) << true << NyRectF{125, 0, 275, 300};
    QTest::newRow("wide image at full width")
        << window << QSize(800, 300) << true << NyRectF{0, 75, 400, 225};
    QTest::newRow("exactly the window")
        << window << QSize(400, 300) << true << NyRectF{0, 0, 400, 300};
    // The window offset is added to the centred position: 150 + 10 = 160 and 125 + 20 = 145.
    QTest::newRow("window away from the origin")
        << QRect(10, 20, 400, 300) << QSize(100, 50) << true << NyRectF{160, 145, 260, 195};
    // A zero side in the window or in the image marks the result invalid and zeroes the rectangle.
    QTest::newRow("window of zero width")
        << QRect(0, 0, 0, 300) << QSize(100, 50) << false << NyRectF{0, 0, 0, 0};
    QTest::newRow("image of zero height")
        << window << QSize(100, 0) << false << NyRectF{0, 0, 0, 0};
    // The products of window and image sides, such as 60000 x 40000 and 50000 x 120000, exceed the
    // signed 32-bit range. The fit at scale 0.5 is 60000 x 20000, with top at (50000 - 20000) / 2
    // = 15000.
    QTest::newRow("products beyond 32 bits") << QRect(0, 0, 60000, 50000) << QSize(120000, 40000)
                                             << true << NyRectF{0, 15000, 60000, 35000};
}

void ViewGeometryTest::fit()
{
    QFETCH(QRect, window);
    QFETCH(QSize, image);
    QFETCH(bool, valid);
    QFETCH(NyRectF, rect);
    // NyRect takes edges, so right and bottom are left + width and top + height; QRect::right()
    // would give one less.
    const NyRect wnd{window.left(), window.top(), window.left() + window.width(),
                     window.top() + window.height()};
    // The outputs start opposite to the expected flag and at -1, so a row passes only if the call
    // writes both of them.
    bool actualValid = !valid;
    NyRectF actual{-1, -1, -1, -1};
    NyImgView::GetMinShowImageRect(&wnd, image.width(), image.height(), &actualValid, &actual);
    compareRect(actualValid, actual, valid, rect);
}

void ViewGeometryTest::fitWithoutWindow()
{
    bool valid = true;
    NyRectF rect{1, 1, 1, 1};
    // With no window the call must clear the flag and zero the rectangle, overwriting the non-zero
    // starting values.
    NyImgView::GetMinShowImageRect(nullptr, 10, 10, &valid, &rect);
    compareRect(valid, rect, false, NyRectF{0, 0, 0, 0});
}

// Rows resize a shown rectangle to a new size, either about its centre or about a point that keeps
// the same relative position inside it.
void ViewGeometryTest::resize_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<NyRectF>("rect");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("withPoint");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("expectedValid");
    QTest::addColumn<NyRectF>("expected");

    const NyRectF square{0, 0, 100, 100};
    // Without a point the centre (50, 50) stays fixed: 200 x 200 spans -50 to 150.
    QTest::newRow("around the centre") << true << square << QSizeF(200, 200) << false << QPoint()
                                       << true << NyRectF{-50, -50, 150, 150};
    QTest::newRow("around the top-left corner") << true << square << QSizeF(200, 200) << true
                                                << QPoint(0, 0) << true << NyRectF{0, 0, 200, 200};
    QTest::newRow("around the bottom-right corner")
        << true << square << QSizeF(200, 200) << true << QPoint(100, 100) << true
        << NyRectF{-100, -100, 100, 100};
    // The point lies halfway across and halfway down, since (60 - 10) / 100 = 0.5 and (45 - 20) /
    // 50 = 0.5. The new rectangle starts at 60 - 0.5 x 120 = 0 and 45 - 0.5 x 60 = 15.
    QTest::newRow("the point keeps its image position")
        << true << NyRectF{10, 20, 110, 70} << QSizeF(120, 60) << true << QPoint(60, 45) << true
        << NyRectF{0, 15, 120, 75};
    QTest::newRow("an invalid rectangle stays as it is")
        << false << NyRectF{1, 2, 3, 4} << QSizeF(200, 200) << false << QPoint() << false
        << NyRectF{1, 2, 3, 4};
    QTest::newRow("zero width invalidates")
        << true << square << QSizeF(0, 200) << false << QPoint() << false << NyRectF{0, 0, 0, 0};
    // A side below 0.001 counts as zero, so 0.0005 invalidates just as 0 does.
    QTest::newRow("below a thousandth invalidates")
        << true << square << QSizeF(0.0005, 200) << false << QPoint() << false
        << NyRectF{0, 0, 0, 0};
}

void ViewGeometryTest::resize()
{
    QFETCH(bool, valid);
    QFETCH(NyRectF, rect);
    QFETCH(QSizeF, size);
    QFETCH(bool, withPoint);
    QFETCH(QPoint, point);
    QFETCH(bool, expectedValid);
    QFETCH(NyRectF, expected);
    const NyPoint fixed{point.x(), point.y()};
    // Passing nullptr for the point selects resizing about the centre.
    NyImgView::ResizeShowImageRect(&valid, &rect, static_cast<float>(size.width()),
                                   static_cast<float>(size.height()), withPoint ? &fixed : nullptr);
    compareRect(valid, rect, expectedValid, expected);
}

void ViewGeometryTest::placement_data()
{
    QTest::addColumn<bool>("hScroll");
    QTest::addColumn<bool>("vScroll");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<NyRectF>("rect");
    QTest::addColumn<NyRectF>("expected");

    // Window 400 x 300, bars 10 thick.
    QTest::newRow("smaller than the window: centred")
        << false << false << true << NyRectF{0, 0, 100, 50} << NyRectF{150, 125, 250, 175};
    // An 800-wide rectangle ending at 300 leaves a gap on the right, so it moves 100 to the right
    // until its right edge meets 400.
    QTest::newRow("gap at the right: far edge meets the window")
        << false << false << true << NyRectF{-500, 0, 300, 300} << NyRectF{-400, 0, 400, 300};
    QTest::newRow("gap at the left: near edge at 0")
        << false << false << true << NyRectF{50, -100, 850, 500} << NyRectF{0, -100, 800, 500};
    QTest::newRow("inside the range: kept")
        << false << false << true << NyRectF{-100, -50, 700, 550} << NyRectF{-100, -50, 700, 550};
    // A vertical bar 10 thick leaves 390 columns, so the right edge stops at 390 instead and the
    // left edge at -410.
    QTest::newRow("vertical bar narrows the width")
        << false << true << true << NyRectF{-500, 0, 300, 300} << NyRectF{-410, 0, 390, 300};
    // A horizontal bar leaves 290 rows, so the centred top is (290 - 50) / 2 = 120 instead of 125.
    QTest::newRow("horizontal bar lowers the centre")
        << true << false << true << NyRectF{0, 0, 100, 50} << NyRectF{150, 120, 250, 170};
    QTest::newRow("invalid: untouched")
        << false << false << false << NyRectF{-500, 0, 300, 300} << NyRectF{-500, 0, 300, 300};
}

void ViewGeometryTest::placement()
{
    QFETCH(bool, hScroll);
    QFETCH(bool, vScroll);
    QFETCH(bool, valid);
    QFETCH(NyRectF, rect);
    QFETCH(NyRectF, expected);
    // The arguments are the window width and height, the bar thickness, and which bars are shown;
    // the rectangle is adjusted in place.
    NyImgView::recalcShowRect(400, 300, 10, hScroll, vScroll, valid, &rect);
    compareRect(valid, rect, valid, expected);
}

// A core application is enough, since only the static geometry functions are called.
QTEST_GUILESS_MAIN(ViewGeometryTest)
#include "view_geometry_test.moc"

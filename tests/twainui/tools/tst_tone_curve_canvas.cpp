// The tone-curve canvas driven with the mouse offscreen: adding, dragging
// and removing keys, the drag limits, typed edits, refused key lists and
// the painted overlays.
#include "tools/tone_curve_canvas.h"

#include "canvas_geometry.h"
#include "mouse_input.h"

#include <QSignalSpy>
#include <QtTest>

using canvas_geometry::pointerAt;

namespace {

// The end keys of an identity curve, in the order the canvas keeps them: left end, then right end.
const QList<QPoint> kIdentity = {QPoint(0, 0), QPoint(255, 255)};

// Counts pixels whose colour equals colour exactly, so edges drawn in other shades are not
// counted.
int countPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                ++count;
    return count;
}

} // namespace

class ToneCurveCanvasTest : public QObject
{
    Q_OBJECT

private:
    // A fresh canvas for each test, made in init and destroyed in cleanup.
    std::unique_ptr<Widget> m_canvas;

    // Press and release at one spot; pointerAt turns curve coordinates into a position on the
    // canvas.
    void press(int cx, int cy, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse_input::press(m_canvas.get(), pointerAt(m_canvas.get(), cx, cy), button);
        mouse_input::release(m_canvas.get(), pointerAt(m_canvas.get(), cx, cy), button);
    }

    // A single move with the left button held, so the grabbed key lands on the target in one step.
    void drag(int fromX, int fromY, int toX, int toY)
    {
        Widget* canvas = m_canvas.get();
        mouse_input::press(canvas, pointerAt(canvas, fromX, fromY));
        mouse_input::move(canvas, pointerAt(canvas, toX, toY), Qt::LeftButton);
        mouse_input::release(canvas, pointerAt(canvas, toX, toY));
    }

private slots:
    void init()
    {
        // Shown and exposed before each test so mouse events reach it and grab paints it at this
        // fixed size.
        m_canvas = std::make_unique<Widget>();
        m_canvas->resize(556, 484);
        m_canvas->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    }

    void cleanup() { m_canvas.reset(); }

    void startsWithIdentityCurvesOnRgb()
    {
        for (const QVector<int>& table :
             {m_canvas->getRgbALLPoint(), m_canvas->getRedALLPoint(), m_canvas->getGreenALLPoint(),
              m_canvas->getBlueALLPoint(), m_canvas->getGrayALLPoint()}) {
            QCOMPARE(table.size(), 256);
            for (int x = 0; x < 256; ++x)
                QCOMPARE(table[x], x);
        }
        QCOMPARE(m_canvas->getRgbKeyPoint(), kIdentity);
        // With no key selected the canvas tracks the mouse to report coordinates.
        QVERIFY(m_canvas->hasMouseTracking());
    }

    void addsDragsAndRemovesKeysAtMostFour()
    {
        QSignalSpy selected(m_canvas.get(), &Widget::dragPointChecked);
        QSignalSpy changed(m_canvas.get(), &Widget::lineChangeSig);

        // A press on the identity curve at x=100 adds a key there and the drag moves it to
        // (120,160); new keys are appended after the two ends.
        drag(100, 100, 120, 160);
        QCOMPARE(m_canvas->getRgbKeyPoint(), (kIdentity + QList<QPoint>{QPoint(120, 160)}));
        QCOMPARE(m_canvas->getRgbALLPoint()[120], 160);
        // Selecting a key emits dragPointChecked(true) and turns mouse tracking off while it is
        // held.
        QVERIFY(selected.contains(QVariantList{true}));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!m_canvas->hasMouseTracking());

        const int at200 = m_canvas->getRgbALLPoint()[200];
        // Pressing at the curve's own value at 200 lands on the curve, adding a fourth key.
        press(200, at200);
        QCOMPARE(m_canvas->getRgbKeyPoint().size(), 4);

        // A fifth key is not added, even on the curve.
        const int at40 = m_canvas->getRgbALLPoint()[40];
        press(40, at40);
        QCOMPARE(m_canvas->getRgbKeyPoint().size(), 4);

        // Ends stay; an added key goes, and the table follows it.
        press(0, 0, Qt::RightButton);
        press(255, 255, Qt::RightButton);
        QCOMPARE(m_canvas->getRgbKeyPoint().size(), 4);
        // Removes the added key; the curve is refitted through the three keys left, so at 200 it
        // still passes through that key.
        press(120, 160, Qt::RightButton);
        const QList<QPoint> left = m_canvas->getRgbKeyPoint();
        QCOMPARE(left.size(), 3);
        QVERIFY(!left.contains(QPoint(120, 160)));
        QCOMPARE(m_canvas->getRgbALLPoint()[200], at200);
        // fitAt gives the value a canvas fits for the same keys.
        QCOMPARE(m_canvas->getRgbALLPoint()[120], fitAt(left, 120));
    }

    void pressAwayFromTheCurveSelectsNothing()
    {
        QSignalSpy coords(m_canvas.get(), &Widget::mouseCoordSig);
        // (50,200) lies far from the identity curve, so no key is added or selected.
        press(50, 200);
        QCOMPARE(m_canvas->getRgbKeyPoint(), kIdentity);
        QVERIFY(m_canvas->hasMouseTracking());
        QVERIFY(!coords.isEmpty());
        // The signal reports the press in curve coordinates.
        QCOMPARE(coords.first().first().toPoint(), QPoint(50, 200));
    }

    void dragLimitsKeepTheXOrder_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<QPoint>>("expected");
        // Each row starts from the two ends plus one key at 128, held at index 2.
        const QList<QPoint> start = kIdentity + QList<QPoint>{QPoint(128, 128)};
        // A key's x stays strictly between its neighbours': the left end stops at 127, one below
        // the key at 128, while its y is taken as dragged.
        QTest::newRow("left end past the added key")
            << QPoint(0, 0) << QPoint(200, 10)
            << QList<QPoint>{QPoint(127, 10), QPoint(255, 255), QPoint(128, 128)};
        // The added key stops at 254, one short of the right end.
        QTest::newRow("added key beyond the right end")
            << QPoint(128, 128) << QPoint(255, 200)
            << QList<QPoint>{QPoint(0, 0), QPoint(255, 255), QPoint(254, 200)};
        // The added key stops at 1, one past the left end.
        QTest::newRow("added key before the left end")
            << QPoint(128, 128) << QPoint(0, 30)
            << QList<QPoint>{QPoint(0, 0), QPoint(255, 255), QPoint(1, 30)};
        // The right end stops at 129, one past the added key.
        QTest::newRow("right end before the added key")
            << QPoint(255, 255) << QPoint(20, 250)
            << QList<QPoint>{QPoint(0, 0), QPoint(129, 250), QPoint(128, 128)};
    }

    void dragLimitsKeepTheXOrder()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<QPoint>, expected);
        m_canvas->setRgbKeyPoint(kIdentity + QList<QPoint>{QPoint(128, 128)});
        drag(from.x(), from.y(), to.x(), to.y());
        QCOMPARE(m_canvas->getRgbKeyPoint(), expected);
    }

    void aPressBelowThePlotAreaReportsZero()
    {
        m_canvas->setRgbKeyPoint({QPoint(0, 0), QPoint(255, 255), QPoint(128, 0)});
        QSignalSpy coords(m_canvas.get(), &Widget::mouseCoordSig);
        // Three pixels below the point for (64,0), outside the plot area.
        const QPoint below = pointerAt(m_canvas.get(), 64, 0) + QPoint(0, 3);
        mouse_input::press(m_canvas.get(), below);
        QVERIFY(!coords.isEmpty());
        // A y below the plot is reported as 0, and no key is given a negative y.
        QCOMPARE(coords.last().first().toPoint().y(), 0);
        for (const QPoint& key : m_canvas->getRgbKeyPoint())
            QVERIFY(key.y() >= 0);
    }

    void typedXKeepsTheOrderAndTypedYIsTaken()
    {
        m_canvas->setRgbKeyPoint(
            {QPoint(0, 0), QPoint(255, 255), QPoint(60, 60), QPoint(180, 180)});
        // Selects the key at index 2.
        press(60, 60);
        // Refused, since an x equal to another key's x would break the order.
        m_canvas->setXCoorVal(180); // the other added key's x
        QCOMPARE(m_canvas->getRgbKeyPoint()[2], QPoint(60, 60));
        m_canvas->setXCoorVal(0); // the left end's x
        QCOMPARE(m_canvas->getRgbKeyPoint()[2], QPoint(60, 60));
        // 179 lies between the left end and the key at 180, so it is taken along with the new y,
        // and the table is refitted.
        m_canvas->setXCoorVal(179);
        m_canvas->setYCoorVal(20);
        QCOMPARE(m_canvas->getRgbKeyPoint()[2], QPoint(179, 20));
        QCOMPARE(m_canvas->getRgbALLPoint()[179], fitAt(m_canvas->getRgbKeyPoint(), 179));

        // Without a selection typed values do nothing.
        press(30, 220);
        m_canvas->setXCoorVal(100);
        QCOMPARE(m_canvas->getRgbKeyPoint()[2], QPoint(179, 20));
    }

    void removingAnEarlierKeyKeepsTheSelectionOnItsKey()
    {
        m_canvas->setRgbKeyPoint(
            {QPoint(0, 0), QPoint(255, 255), QPoint(60, 60), QPoint(180, 180)});
        press(180, 180); // selects the key at index 3
        // Removing the key at index 2 moves the selected key down to index 2, and the selection
        // follows it.
        press(60, 60, Qt::RightButton);
        QCOMPARE(m_canvas->getRgbKeyPoint().size(), 3);
        m_canvas->setYCoorVal(90);
        QCOMPARE(m_canvas->getRgbKeyPoint()[2], QPoint(180, 90));

        // A right press on the selected key drops the selection.
        QSignalSpy selected(m_canvas.get(), &Widget::dragPointChecked);
        press(180, 90, Qt::RightButton);
        QCOMPARE(m_canvas->getRgbKeyPoint().size(), 2);
        QVERIFY(selected.contains(QVariantList{false}));
        // With no selection the typed y changes nothing.
        m_canvas->setYCoorVal(10);
        QCOMPARE(m_canvas->getRgbKeyPoint(), kIdentity);
    }

    void leavingReportsOnlyWithoutASelection()
    {
        QSignalSpy left(m_canvas.get(), &Widget::mouseLeaveSig);
        // No key is selected, so leaving emits mouseLeaveSig once.
        mouse_input::leave(m_canvas.get());
        QCOMPARE(left.count(), 1);
        // Pressing on the left end selects it, after which leaving emits nothing.
        mouse_input::press(m_canvas.get(), pointerAt(m_canvas.get(), 0, 0));
        mouse_input::leave(m_canvas.get());
        QCOMPARE(left.count(), 1);
    }

    void unusableKeyListsAreRefused_data()
    {
        QTest::addColumn<QList<QPoint>>("keys");
        // Refused lists: no key or one, more than four, ends in reverse order, and two added keys
        // sharing an x.
        QTest::newRow("empty") << QList<QPoint>{};
        QTest::newRow("one key") << QList<QPoint>{QPoint(9, 9)};
        QTest::newRow("five keys") << QList<QPoint>{QPoint(0, 0), QPoint(255, 255), QPoint(50, 1),
                                                    QPoint(100, 2), QPoint(150, 3)};
        QTest::newRow("ends reversed") << QList<QPoint>{QPoint(255, 255), QPoint(0, 0)};
        QTest::newRow("added keys at one x")
            << QList<QPoint>{QPoint(0, 0), QPoint(255, 255), QPoint(100, 50), QPoint(100, 60)};
    }

    void unusableKeyListsAreRefused()
    {
        QFETCH(QList<QPoint>, keys);
        // An inverted curve is set first so a refusal shows as it staying.
        const QList<QPoint> kept = {QPoint(0, 255), QPoint(255, 0)};
        m_canvas->setGrayKeyPoint(kept);
        // Both setters must refuse the list.
        m_canvas->setGrayKeyPoint(keys);
        m_canvas->setLstPnt_GRAY(keys);
        QCOMPARE(m_canvas->getGrayKeyPoint(), kept);
        // The kept inverted curve maps 10 to 255 - 10 = 245.
        QCOMPARE(m_canvas->getGrayALLPoint()[10], 245);
    }

    void rgbViewOverlaysOtherChannelsThatDifferFromIdentity()
    {
        const QRgb green = QColor(Qt::green).rgb();
        const QRgb blue = QColor(Qt::blue).rgb();
        // With every channel at identity, no green is drawn.
        QCOMPARE(countPixels(m_canvas->grab().toImage(), green), 0);

        // Only green differs from identity, so the rgb view overlays green and no blue.
        m_canvas->setGreenKeyPoint({QPoint(0, 255), QPoint(255, 0)});
        const QImage image = m_canvas->grab().toImage();
        QVERIFY(countPixels(image, green) > 50);
        QCOMPARE(countPixels(image, blue), 0);
        QCOMPARE(m_canvas->getGreenALLPoint()[10], 245);
        QCOMPARE(m_canvas->getBlueALLPoint()[10], 10);
    }

    void resettingOneChannelLeavesTheOthers()
    {
        m_canvas->setLstPnt_RED({QPoint(0, 255), QPoint(255, 0)});
        m_canvas->setLstPnt_BLUE({QPoint(0, 255), QPoint(255, 0)});
        // Resets the red channel only; blue keeps its inverted curve.
        m_canvas->initSelectColLine(2);
        QCOMPARE(m_canvas->getRedKeyPoint(), kIdentity);
        QCOMPARE(m_canvas->getRedALLPoint()[10], 10);
        QCOMPARE(m_canvas->getBlueALLPoint()[10], 245);
        // The call with 0 brings blue back to identity as well.
        m_canvas->initSelectColLine(0);
        QCOMPARE(m_canvas->getBlueALLPoint()[10], 10);
    }

private:
    // Fits keys on a scratch canvas and reads its table at x, giving the expected value without
    // touching m_canvas.
    static int fitAt(const QList<QPoint>& keys, int x)
    {
        Widget scratch;
        scratch.setLstPnt_RGB(keys);
        return scratch.getRgbALLPoint()[x];
    }
};

QTEST_MAIN(ToneCurveCanvasTest)
#include "tst_tone_curve_canvas.moc"

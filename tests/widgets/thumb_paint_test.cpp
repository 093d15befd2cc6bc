// Painted pixels of the list: pictures, numbers, cache marks, selection,
// hover and current outline, and the bars over the items.
#include "mouse_input.h"
#include "page_cache_path.h"
#include "thumb_fixture.h"

#include <QDir>
#include <QtTest>

namespace {

const QRgb kBackground = qRgb(0xFA, 0xFA, 0xFA);

// Whether any pixel of the area differs from the background.
bool hasInk(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (QColor(image.pixel(x, y)).rgb() != kBackground) {
                return true;
            }
        }
    }
    return false;
}

int red(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)).red();
}

// The background under a black fill of the given alpha.
int shaded(int alpha)
{
    return 0xFA * (255 - alpha) / 255;
}

} // namespace

class ThumbPaintTest : public QObject
{
    Q_OBJECT

private slots:
    void numbersAndNames();
    void selectionHoverAndCurrent();
    void withoutNamesTheFillsCoverOnlyTheBox();
    void cachedPagesAreMarked();
    void barsAreDrawnOverTheItems();

private:
    ThumbFiles m_files;
};

// Items without pictures show their 1-based number in the box and their
// file name in the strip under it.
void ThumbPaintTest::numbersAndNames()
{
    auto list = makeShownList(600, 300, NyImgThumb::ThumbType_Row);
    list->addItems({m_files.damaged("a.png"), m_files.damaged("b.png")}, false);
    list->resetCurrItem();
    const QImage shown = list->grab().toImage();
    // The row's top is 70: boxes at y 80..199, strips at 200..219.
    QVERIFY(hasInk(shown, QRect(40, 110, 60, 60)));
    QVERIFY(hasInk(shown, QRect(170, 110, 60, 60)));
    QVERIFY(hasInk(shown, QRect(20, 200, 100, 20)));
    QVERIFY(!hasInk(shown, QRect(20, 80, 100, 20)));  // nothing else in the box
    QVERIFY(!hasInk(shown, QRect(280, 0, 320, 300))); // nor beyond the items
}

void ThumbPaintTest::selectionHoverAndCurrent()
{
    auto list = makeShownList(600, 300, NyImgThumb::ThumbType_Row);
    list->addItems({m_files.damaged("a.png"), m_files.damaged("b.png"), m_files.damaged("c.png")},
                   false);
    list->setCurrItem(0);
    list->selectItem(2, true);
    mouse_input::enter(list.get());
    mouse_input::move(list.get(), QPoint(200, 90)); // over item 1
    QImage shown = list->grab().toImage();
    // Item cells: x 10..129, 140..259, 270..389; y 80..219.
    QVERIFY(qAbs(red(shown, 12, 82) - shaded(128)) <= 1);  // selected
    QVERIFY(qAbs(red(shown, 142, 82) - shaded(64)) <= 1);  // hover
    QVERIFY(qAbs(red(shown, 272, 82) - shaded(128)) <= 1); // selected
    QCOMPARE(red(shown, 135, 82), 0xFA);                   // the gap between
    // The current item's outline darkens its border pixels further.
    QVERIFY(red(shown, 10, 80) < red(shown, 12, 82));
    QVERIFY(red(shown, 129, 219) < red(shown, 127, 217));
    QCOMPARE(red(shown, 130, 82), 0xFA);

    mouse_input::leave(list.get());
    shown = list->grab().toImage();
    QCOMPARE(red(shown, 142, 82), 0xFA);
}

void ThumbPaintTest::withoutNamesTheFillsCoverOnlyTheBox()
{
    auto list = makeShownList(600, 300, NyImgThumb::ThumbType_Row, 0);
    list->addItems({m_files.damaged("a.png")}, false);
    const QImage shown = list->grab().toImage();
    // The row of 140 pixels is centred: the box covers y 90..209.
    QVERIFY(qAbs(red(shown, 12, 207) - shaded(128)) <= 1);
    QCOMPARE(red(shown, 12, 211), 0xFA);
}

void ThumbPaintTest::cachedPagesAreMarked()
{
    const QString cache = pageCachePath();
    QVERIFY(QDir().mkpath(cache));
    ThumbFiles elsewhere;
    auto list = makeShownList(600, 300, NyImgThumb::ThumbType_Row);
    const QString cached = cache + "page.png";
    QFile page(cached);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    list->addItems({cached, elsewhere.damaged("other.png")}, false);
    list->resetCurrItem();
    const QImage shown = list->grab().toImage();
    // The mark sits in the 20 x 20 square at each cell's top-left corner.
    QVERIFY(hasInk(shown, QRect(10, 80, 20, 20)));
    QVERIFY(!hasInk(shown, QRect(140, 80, 20, 20)));
    QVERIFY(QFile::remove(cached));
}

void ThumbPaintTest::barsAreDrawnOverTheItems()
{
    auto list = makeShownList(400, 300, NyImgThumb::ThumbType_Column);
    list->addItems(m_files.pictures(5), false);
    QVERIFY(list->vScrollShown());
    const QImage shown = list->grab().toImage();
    // The track (the slider is at the bottom after the last insertion) and
    // the top arrow, in their fallback colours.
    QCOMPARE(QColor(shown.pixel(395, 50)), QColor(0xDC, 0xDC, 0xDC));
    QCOMPARE(QColor(shown.pixel(395, 5)), QColor(0xDC, 0xDC, 0xDC));
    QCOMPARE(QColor(shown.pixel(395, 270)), QColor(0xB4, 0xB4, 0xB4));
}

QTEST_MAIN(ThumbPaintTest)
#include "thumb_paint_test.moc"

// Thumbnail making: sizes, picture types and the independence of the kept
// picture from the page it was made from.
#include "nyimgthumb.h"
#include "test_image.h"

#include <QtTest>

class ThumbImageTest : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void pictureTypes_data();
    void pictureTypes();
    void smallPictureOutlivesItsPage();
    void nullPictureGivesNone();
};

void ThumbImageTest::sizes_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("side");
    QTest::addColumn<QSize>("thumbnail");

    // The longer side is scaled to the box and the other follows: 4000 x 3000 at 120 gives 120 x
    // 90.
    QTest::newRow("landscape page") << QSize(4000, 3000) << 120 << QSize(120, 90);
    // Fractions are cut off, not rounded: 2480 x 120 / 3508 = 84.8 gives 84.
    QTest::newRow("portrait page") << QSize(2480, 3508) << 120 << QSize(84, 120);
    // Pictures that already fit are kept at their own size, never enlarged.
    QTest::newRow("small picture kept") << QSize(100, 50) << 120 << QSize(100, 50);
    QTest::newRow("exactly the box") << QSize(120, 120) << 120 << QSize(120, 120);
    // 10 x 120 / 121 = 9.9 gives 9, again cut off.
    QTest::newRow("one pixel too wide") << QSize(121, 10) << 120 << QSize(120, 9);
    QTest::newRow("larger box") << QSize(4000, 3000) << 240 << QSize(240, 180);
}

void ThumbImageTest::sizes()
{
    QFETCH(QSize, picture);
    QFETCH(int, side);
    nytest::Image page =
        makeSolidImage(picture.width(), picture.height(), NYBASE_IMGTYPE_RGB, qRgb(10, 200, 30));
    QVERIFY(page != nullptr);
    std::unique_ptr<QImage> thumbnail = NyImgThumb::createItemImage(page.get(), side);
    QVERIFY(thumbnail != nullptr);
    QTEST(thumbnail->size(), "thumbnail");
    // The page is one solid colour, so the centre pixel must keep it exactly through the scaling.
    QCOMPARE(QColor(thumbnail->pixel(thumbnail->width() / 2, thumbnail->height() / 2)),
             QColor(10, 200, 30));
}

void ThumbImageTest::pictureTypes_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QRgb>("colour");

    // A dark-red picture: binary pages are black where red is below 128.
    QTest::newRow("binary") << NYBASE_IMGTYPE_BINARY << true << qRgb(0, 0, 0);
    // Gray pages take the red channel, so red 100 becomes gray 100.
    QTest::newRow("gray") << NYBASE_IMGTYPE_GRAY << true << qRgb(100, 100, 100);
    QTest::newRow("rgb") << NYBASE_IMGTYPE_RGB << true << qRgb(100, 20, 30);
    QTest::newRow("rgba") << NYBASE_IMGTYPE_RGBA << true << qRgb(100, 20, 30);
    // The BGR and BGRA types yield no thumbnail at all.
    QTest::newRow("bgr") << NYBASE_IMGTYPE_BGR << false << qRgb(0, 0, 0);
    QTest::newRow("bgra") << NYBASE_IMGTYPE_BGRA << false << qRgb(0, 0, 0);
}

void ThumbImageTest::pictureTypes()
{
    QFETCH(uint, type);
    QFETCH(bool, made);
    nytest::Image page = makeSolidImage(300, 200, type, qRgb(100, 20, 30));
    QVERIFY(page != nullptr);
    std::unique_ptr<QImage> thumbnail = NyImgThumb::createItemImage(page.get(), 120);
    QCOMPARE(thumbnail != nullptr, made);
    if (made) {
        // 300 x 200 scaled so that the longer side is 120 gives 120 x 80.
        QCOMPARE(thumbnail->size(), QSize(120, 80));
        QTEST(QColor(thumbnail->pixel(60, 40)).rgb(), "colour");
    }
}

// The kept copy must not share the page's pixels, which the loader frees
// right after.
void ThumbImageTest::smallPictureOutlivesItsPage()
{
    nytest::Image page = makeSolidImage(100, 50, NYBASE_IMGTYPE_RGB, qRgb(0, 0, 255));
    std::unique_ptr<QImage> thumbnail = NyImgThumb::createItemImage(page.get(), 120);
    QVERIFY(thumbnail != nullptr);
    NyByte* data = nullptr;
    NyImageInfo info{};
    QCOMPARE(NyBase_GetImageData(page.get(), &data), NYBASE_ERR_OK);
    QCOMPARE(NyBase_GetImageInfo(page.get(), &info), NYBASE_ERR_OK);
    // Overwrites every byte, row padding included (widthStep times height), before the page is
    // freed.
    std::fill(data, data + static_cast<size_t>(info.widthStep) * info.height, NyByte(0xFF));
    page.reset();
    // Still blue, so the thumbnail held its own pixels rather than the page's.
    QCOMPARE(QColor(thumbnail->pixel(50, 25)), QColor(0, 0, 255));
}

void ThumbImageTest::nullPictureGivesNone()
{
    // A null picture gives no thumbnail.
    QVERIFY(NyImgThumb::createItemImage(QImage(), 120) == nullptr);
    // So thin that the scaled height would be 0.
    QImage sliver(12000, 1, QImage::Format_RGB32);
    sliver.fill(Qt::black);
    QVERIFY(NyImgThumb::createItemImage(sliver, 120) == nullptr);
}

QTEST_MAIN(ThumbImageTest)
#include "thumb_image_test.moc"

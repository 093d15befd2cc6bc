// An image's pixels as a QImage: the format of each type both ways, and
// every pixel as the base library reads it, over odd widths whose rows end
// in padding.
#include "image_to_qimage.h"
#include "test_image.h"

#include <QtTest>

// Needed so OneBitImage can be a data column.
Q_DECLARE_METATYPE(OneBitImage)

namespace {

// Gives neighbouring pixels and rows different colours, so a misplaced row or stray padding byte
// shows; for example, (1,0) gives (37, 5, 3).
QRgb pattern(int x, int y)
{
    return qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 73) % 256, (x * y * 29 + 3) % 256);
}

} // namespace

class ImageToQImageTest : public QObject
{
    Q_OBJECT

private slots:
    void typesAndFormatsBothWays_data();
    void typesAndFormatsBothWays();
    void everyPixelAsTheBaseLibraryReadsIt_data();
    void everyPixelAsTheBaseLibraryReadsIt();
    void otherTypesAndNoImageGiveNull();
};

void ImageToQImageTest::typesAndFormatsBothWays_data()
{
    QTest::addColumn<NyUInt>("type");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<NyUInt>("back");
    // BGR, BGRA and type 0 have no QImage format, and formats without a type, such as RGB32 and
    // ARGB32, map back to 0.
    QTest::newRow("1-bit") << NyUInt(NYBASE_IMGTYPE_BINARY) << QImage::Format_Mono
                           << NyUInt(NYBASE_IMGTYPE_BINARY);
    QTest::newRow("grey") << NyUInt(NYBASE_IMGTYPE_GRAY) << QImage::Format_Grayscale8
                          << NyUInt(NYBASE_IMGTYPE_GRAY);
    QTest::newRow("RGB") << NyUInt(NYBASE_IMGTYPE_RGB) << QImage::Format_RGB888
                         << NyUInt(NYBASE_IMGTYPE_RGB);
    QTest::newRow("RGBA") << NyUInt(NYBASE_IMGTYPE_RGBA) << QImage::Format_RGBA8888
                          << NyUInt(NYBASE_IMGTYPE_RGBA);
    QTest::newRow("BGR") << NyUInt(NYBASE_IMGTYPE_BGR) << QImage::Format_Invalid << NyUInt(0);
    QTest::newRow("BGRA") << NyUInt(NYBASE_IMGTYPE_BGRA) << QImage::Format_Invalid << NyUInt(0);
    QTest::newRow("none") << NyUInt(0) << QImage::Format_Invalid << NyUInt(0);
}

void ImageToQImageTest::typesAndFormatsBothWays()
{
    QFETCH(NyUInt, type);
    QFETCH(QImage::Format, format);
    QFETCH(NyUInt, back);
    QCOMPARE(qImageFormatOf(type), format);
    QCOMPARE(imageTypeOf(format), back);
    QCOMPARE(imageTypeOf(QImage::Format_RGB32), NyUInt(0));
    QCOMPARE(imageTypeOf(QImage::Format_ARGB32), NyUInt(0));
}

void ImageToQImageTest::everyPixelAsTheBaseLibraryReadsIt_data()
{
    QTest::addColumn<NyUInt>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<OneBitImage>("oneBit");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<bool>("wrapped");
    // wrapped means the QImage must share the image's own pixel buffer rather than a copy.
    struct Kind
    {
        const char* name;
        NyUInt type;
        OneBitImage oneBit;
        QImage::Format format;
        bool wrapped;
    };
    const Kind kinds[] = {
        // Giving the 1-bit picture its colours copies it.
        {"1-bit kept", NYBASE_IMGTYPE_BINARY, OneBitImage::AsOneBit, QImage::Format_Mono, false},
        {"1-bit as grey", NYBASE_IMGTYPE_BINARY, OneBitImage::AsGray, QImage::Format_Grayscale8,
         false},
        {"grey", NYBASE_IMGTYPE_GRAY, OneBitImage::AsOneBit, QImage::Format_Grayscale8, true},
        {"grey, 1-bit as grey", NYBASE_IMGTYPE_GRAY, OneBitImage::AsGray, QImage::Format_Grayscale8,
         true},
        {"RGB", NYBASE_IMGTYPE_RGB, OneBitImage::AsGray, QImage::Format_RGB888, true},
        {"RGBA", NYBASE_IMGTYPE_RGBA, OneBitImage::AsGray, QImage::Format_RGBA8888, true},
    };
    for (const Kind& kind : kinds) {
        // Each kind runs at widths 1, 5, 13 and 33, making 24 rows; odd widths leave padding at
        // the end of each row.
        for (const int width : {1, 5, 13, 33}) {
            QTest::addRow("%s, %d wide", kind.name, width)
                << kind.type << width << kind.oneBit << kind.format << kind.wrapped;
        }
    }
}

void ImageToQImageTest::everyPixelAsTheBaseLibraryReadsIt()
{
    QFETCH(NyUInt, type);
    QFETCH(int, width);
    QFETCH(OneBitImage, oneBit);
    QFETCH(QImage::Format, format);
    QFETCH(bool, wrapped);
    // Three rows are enough to expose a wrong row stride.
    constexpr int height = 3;
    const nytest::Image image = makeImage(width, height, type, pattern);
    QVERIFY(image != nullptr);
    NyImageInfo info{};
    NyByte* data = nullptr;
    NyBase_GetImageInfo(image.get(), &info);
    NyBase_GetImageData(image.get(), &data);
    // Rows are padded to multiples of 4 bytes, which is what lets a wrapped QImage use widthStep
    // as its bytes per line.
    QVERIFY(info.widthStep % 4 == 0);

    const QImage shown = imageToQImage(image.get(), oneBit);
    QCOMPARE(shown.format(), format);
    QCOMPARE(shown.size(), QSize(width, height));
    // A shared buffer is proven by identical data pointers, and a copy by different ones.
    QCOMPARE(shown.constBits() == data, wrapped);
    if (wrapped) {
        QCOMPARE(shown.bytesPerLine(), static_cast<int>(info.widthStep));
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = shown.pixel(x, y);
            const QRgb expected = imagePixel(image.get(), x, y);
            // Alpha is cleared from the shown pixel so RGBA rows are compared on colour alone.
            QVERIFY2(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) == expected,
                     qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void ImageToQImageTest::otherTypesAndNoImageGiveNull()
{
    // BGR and BGRA give a null QImage in both 1-bit modes, as does a null image.
    for (const NyUInt type : {NYBASE_IMGTYPE_BGR, NYBASE_IMGTYPE_BGRA}) {
        const nytest::Image image = makeSolidImage(4, 4, type, qRgb(1, 2, 3));
        QVERIFY(imageToQImage(image.get(), OneBitImage::AsOneBit).isNull());
        QVERIFY(imageToQImage(image.get(), OneBitImage::AsGray).isNull());
    }
    QVERIFY(imageToQImage(nullptr, OneBitImage::AsOneBit).isNull());
}

QTEST_MAIN(ImageToQImageTest)
#include "image_to_qimage_test.moc"

// The loader threads end to end: thumbnails reach their items, a JPEG page
// read at a reduced size gives the thumbnail of the full page, damaged files
// keep the default picture, zoom reads the files again, the destructor
// ends the loaders promptly and a PDF page nobody wants a thumbnail of any
// more stops being drawn.
#include "thumb_fixture.h"

#include "NyImgFmt.h"
#include "pdf_files.h"
#include "pdf_renderers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

class ThumbLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void thumbnailsReachTheirItems();
    void reducedJpegGivesTheFullPagesThumbnail();
    void damagedFileKeepsTheDefaultPicture();
    void zoomMakesThumbnailsAgain();
    void renameWithRefreshReadsTheNewFile();
    void destructorEndsTheLoaderPromptly();
    void destructorEmitsNothing();
    void aThumbnailNobodyWantsIsNoLongerDrawn_data();
    void aThumbnailNobodyWantsIsNoLongerDrawn();

private:
    ThumbFiles m_files;
};

void ThumbLoaderTest::thumbnailsReachTheirItems()
{
    auto list = makeShownList(400, 300);
    const QString large = m_files.picture("large.png", 1000, 750, Qt::blue);
    const QString small = m_files.picture("small.png", 100, 50, Qt::red);
    QCOMPARE(list->addItems({large, small}, false), NYBASE_ERR_OK);
    list->resetCurrItem(); // no selection shade over the pictures
    QVERIFY(waitForThumbnail(*list, 0));
    QVERIFY(waitForThumbnail(*list, 1));

    QSize size;
    QImage thumbnail;
    QCOMPARE(list->getItemPicture(0, &size, &thumbnail), NYBASE_ERR_OK);
    QCOMPARE(size, QSize(1000, 750));
    QCOMPARE(thumbnail.size(), QSize(120, 90));
    QCOMPARE(list->getItemPicture(1, &size, &thumbnail), NYBASE_ERR_OK);
    QCOMPARE(size, QSize(100, 50));
    QCOMPARE(thumbnail.size(), QSize(100, 50));

    // The small picture is drawn centred in its box, unscaled: the box
    // 140..259 x 10..129 holds it at 150..249 x 45..94.
    QTRY_COMPARE(QColor(list->grab().toImage().pixel(150, 45)), QColor(Qt::red));
    const QImage shown = list->grab().toImage();
    QCOMPARE(QColor(shown.pixel(249, 94)), QColor(Qt::red));
    QCOMPARE(QColor(shown.pixel(149, 45)), QColor(0xFA, 0xFA, 0xFA));
    QCOMPARE(QColor(shown.pixel(150, 44)), QColor(0xFA, 0xFA, 0xFA));
}

// A page of stripes and a gradient, four times the item size and more: the
// loader decodes it at a quarter size, the reference scales the full page.
void ThumbLoaderTest::reducedJpegGivesTheFullPagesThumbnail()
{
    QImage page(1000, 600, QImage::Format_RGB888);
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const int level = (x / 25 + y / 40) % 3 == 0 ? 30 : 220;
            page.setPixel(x, y, qRgb(level, x * 255 / page.width(), 255 - level));
        }
    }
    const QString file = m_files.path("page.jpg");
    QVERIFY(page.save(file, "JPEG", 90));
    auto list = makeShownList(400, 300);
    QCOMPARE(list->addItems({file}, false), NYBASE_ERR_OK);
    QVERIFY(waitForThumbnail(*list, 0));
    QSize size;
    QImage thumbnail;
    QCOMPARE(list->getItemPicture(0, &size, &thumbnail), NYBASE_ERR_OK);
    QCOMPARE(size, QSize(1000, 600));

    NyImage full = nullptr;
    QCOMPARE(NyImgFmt_LoadImage(file.toUtf8().constData(), 0, nullptr, NYBASE_IMGTYPE_RGB,
                                NYBASE_IMGORIGIN_TOP, &full),
             NYBASE_ERR_OK);
    const std::unique_ptr<QImage> reference = NyImgThumb::createItemImage(full, 120);
    NyBase_DestroyImage(full);
    QVERIFY(reference != nullptr);
    QCOMPARE(thumbnail.size(), reference->size());
    double difference = 0;
    for (int y = 0; y < thumbnail.height(); ++y) {
        for (int x = 0; x < thumbnail.width(); ++x) {
            const QRgb a = thumbnail.pixel(x, y);
            const QRgb b = reference->pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                          std::abs(qBlue(a) - qBlue(b));
        }
    }
    QVERIFY2(
        difference / (3.0 * thumbnail.width() * thumbnail.height()) < 3.0,
        qPrintable(QString::number(difference / (3.0 * thumbnail.width() * thumbnail.height()))));
}

void ThumbLoaderTest::damagedFileKeepsTheDefaultPicture()
{
    auto list = std::make_unique<NyImgThumb>();
    QImage fallback(60, 60, QImage::Format_RGB32);
    fallback.fill(Qt::magenta);
    QCOMPARE(list->setDefItemImage(&fallback), NYBASE_ERR_OK);
    list->resize(400, 300);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));

    const QString damaged = m_files.damaged("damaged.png");
    const QString good = m_files.picture("good.png");
    list->addItems({damaged, good}, false);
    list->resetCurrItem();
    QVERIFY(waitForThumbnail(*list, 1)); // the damaged file was read first
    QSize size;
    QImage thumbnail;
    QCOMPARE(list->getItemPicture(0, &size, &thumbnail), NYBASE_ERR_OK);
    QVERIFY(thumbnail.isNull());
    QCOMPARE(size, QSize(0, 0));
    // The default picture, 60 x 60, centred in the box 10..129.
    QCOMPARE(QColor(list->grab().toImage().pixel(40, 40)), QColor(Qt::magenta));

    // Mended on disk, the file is read again on request.
    QVERIFY(QFile::remove(damaged));
    m_files.picture("damaged.png", 50, 50, Qt::cyan);
    QCOMPARE(list->refreshItem(damaged), NYBASE_ERR_OK);
    QVERIFY(waitForThumbnail(*list, 0));
    QTRY_COMPARE(QColor(list->grab().toImage().pixel(50, 50)), QColor(Qt::cyan));
}

void ThumbLoaderTest::zoomMakesThumbnailsAgain()
{
    auto list = makeShownList(400, 300);
    list->addItem(m_files.picture("page.png", 1000, 750), false);
    QVERIFY(waitForThumbnail(*list, 0));
    QCOMPARE(list->zoomIn(), NYBASE_ERR_OK);
    QCOMPARE(list->itemSize(), 144);
    QTRY_VERIFY([&] {
        QSize size;
        QImage thumbnail;
        list->getItemPicture(0, &size, &thumbnail);
        return thumbnail.size() == QSize(144, 108);
    }());
}

void ThumbLoaderTest::renameWithRefreshReadsTheNewFile()
{
    auto list = makeShownList(400, 300);
    const QString first = m_files.picture("first.png", 30, 30, Qt::red);
    const QString second = m_files.picture("second.png", 20, 20, Qt::green);
    list->addItem(first, false);
    QVERIFY(waitForThumbnail(*list, 0));
    QCOMPARE(list->updateItem(first, second, true), NYBASE_ERR_OK);
    QString name;
    list->getItemFileName(0, name);
    QCOMPARE(name, second);
    QTRY_VERIFY([&] {
        QSize size;
        QImage thumbnail;
        list->getItemPicture(0, &size, &thumbnail);
        return size == QSize(20, 20);
    }());
}

void ThumbLoaderTest::destructorEndsTheLoaderPromptly()
{
    // Each page takes the loader a while; a hundred of them are queued.
    const QString page = m_files.picture("page.png", 2000, 2000, Qt::gray);
    QStringList names;
    for (int i = 0; i < 100; ++i) {
        const QString copy = m_files.path(QStringLiteral("copy%1.png").arg(i));
        QVERIFY(QFile::copy(page, copy));
        names.append(copy);
    }
    // At most the load in progress is waited for, not the hundred queued.
    auto list = std::make_unique<NyImgThumb>();
    QElapsedTimer timer;
    timer.start();
    list->addItems(names, false);
    QVERIFY(waitForThumbnail(*list, 0));
    const qint64 oneLoad = timer.elapsed();
    timer.restart();
    list.reset();
    QVERIFY2(
        timer.elapsed() < 5 * oneLoad + 500,
        qPrintable(
            QStringLiteral("%1 ms after %2 ms for one load").arg(timer.elapsed()).arg(oneLoad)));
}

void ThumbLoaderTest::destructorEmitsNothing()
{
    auto list = std::make_unique<NyImgThumb>();
    list->addItems(m_files.pictures(3), true);
    QSignalSpy counts(list.get(), &NyImgThumb::itemCountChanged);
    QSignalSpy current(list.get(), &NyImgThumb::currItemChanged);
    QSignalSpy selection(list.get(), &NyImgThumb::itemSelectingChanged);
    list.reset();
    QVERIFY(counts.isEmpty());
    QVERIFY(current.isEmpty());
    QVERIFY(selection.isEmpty());
}

void ThumbLoaderTest::aThumbnailNobodyWantsIsNoLongerDrawn_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("its item removed") << "remove";
    QTest::newRow("every item removed") << "remove all";
    QTest::newRow("the list gone") << "destroy";
}

// A page that would take the renderer minutes: once nobody wants its
// thumbnail, its drawing ends at once, and the pictures left still come.
void ThumbLoaderTest::aThumbnailNobodyWantsIsNoLongerDrawn()
{
    QFETCH(QString, change);
    const QString bomb = m_files.path("bomb.pdf");
    const std::string pdf = nytest::pdfWithFormBomb(10, 8);
    QFile file(bomb);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(pdf.data(), qint64(pdf.size())), qint64(pdf.size()));
    file.close();
    auto list = makeShownList(400, 300);
    QCOMPARE(list->addItems({bomb}, false), NYBASE_ERR_OK);
    QTRY_VERIFY(!nytest::pdfRenderers().empty());
    QTest::qWait(200);
    QVERIFY(!nytest::pdfRenderers().empty());
    if (change == QLatin1String("remove")) {
        QCOMPARE(list->removeItem(0, NyImgThumb::ThumbRemoveFlag_Default), NYBASE_ERR_OK);
    } else if (change == QLatin1String("remove all")) {
        QCOMPARE(list->removeAllItems(NyImgThumb::ThumbRemoveFlag_Default), NYBASE_ERR_OK);
    } else {
        list.reset();
    }
    QVERIFY(nytest::noPdfRendererLeft(1000));
    if (list) {
        list->addItems({m_files.picture("after.png", 40, 30, Qt::red)}, false);
        QVERIFY(waitForThumbnail(*list, 0));
    }
}

QTEST_MAIN(ThumbLoaderTest)
#include "thumb_loader_test.moc"

// The view's page loader: what it delivers for every kind of file, that
// only the newest request is answered, and that a slow page nobody waits for
// any more holds up neither a newer request nor the loader's end.
#include "page_loader.h"

#include "NyImgFmt.h"
#include "crafted_pdf.h"
#include "pdf_renderers.h"
#include "save_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

using save_fixture::writeDocument;
using save_fixture::writePage;

namespace {

// Collects what a loader delivers, and on which thread.
struct Deliveries
{
    std::vector<LoadedPage> pages;
    std::vector<QThread*> threads;

    std::unique_ptr<PageLoader> makeLoader()
    {
        return std::make_unique<PageLoader>([this](LoadedPage& page) {
            pages.push_back(std::move(page));
            threads.push_back(QThread::currentThread());
        });
    }
};

} // namespace

class TestPageLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deliversThePageAndTheCount_data();
    void deliversThePageAndTheCount();
    void aNewerRequestSupersedesAnOlder();
    void aSlowReadIsNotWaitedFor_data();
    void aSlowReadIsNotWaitedFor();
    void goingDuringASlowReadDoesNotWaitForIt();

private:
    QTemporaryDir m_dir;
    QString m_bigPdf;
    QString m_slowPdf;
    QString m_smallPng;
    qint64 m_slowReadMs = 0;
};

namespace {

// Long enough after a request that its read has surely begun.
constexpr int kReadUnderWayMs = 300;
// What a newer request or the loader's end may wait for a read that is no
// longer wanted, with room for a busy machine.
constexpr qint64 kNoLongerWantedMs = 1000;
constexpr qint64 kSlowReadTargetMs = 3000;

// How long reading the first page of the file takes, in milliseconds.
qint64 readTime(const QString& file)
{
    QElapsedTimer timer;
    timer.start();
    NyImage page = nullptr;
    NyImgFmt_LoadImage(file.toUtf8().constData(), 0, nullptr, 0, 0, &page);
    NyBase_DestroyImage(page);
    return timer.elapsed();
}

} // namespace

void TestPageLoader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Large enough that a read is still going when the next request comes.
    m_bigPdf =
        writeDocument(m_dir.filePath(QStringLiteral("big.pdf")), 6, 2480, 3508, NYBASE_IMGTYPE_RGB);
    QVERIFY(!m_bigPdf.isEmpty());
    m_smallPng = writePage(m_dir.filePath(QStringLiteral("small.png")), 40, 30, NYBASE_IMGTYPE_RGB);
    QVERIFY(!m_smallPng.isEmpty());

    // Sized to take about three seconds here, whatever the build and the
    // machine: grown from a small sample by the time each size took.
    m_slowPdf = m_dir.filePath(QStringLiteral("slow.pdf"));
    qint64 squares = 4000;
    for (int round = 0; round < 4 && m_slowReadMs < kSlowReadTargetMs; ++round) {
        if (m_slowReadMs > 0) {
            squares =
                std::min<qint64>(squares * kSlowReadTargetMs * 5 / 4 / m_slowReadMs, squares * 20);
        }
        QVERIFY(crafted_pdf::write(m_slowPdf, {crafted_pdf::slowContent(int(squares))}, 1));
        m_slowReadMs = std::max<qint64>(readTime(m_slowPdf), 1);
    }
    QVERIFY2(m_slowReadMs >= 2 * kNoLongerWantedMs,
             qPrintable(QStringLiteral("the slow page took %1 ms").arg(m_slowReadMs)));
}

void TestPageLoader::deliversThePageAndTheCount_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("width"); // 0: no page

    const auto path = [this](const char* name) { return m_dir.filePath(QLatin1String(name)); };
    QVERIFY(!writePage(path("one.png"), 120, 80, NYBASE_IMGTYPE_RGB).isEmpty());
    QVERIFY(!writeDocument(path("three.tif"), 3, 90, 60, NYBASE_IMGTYPE_GRAY).isEmpty());
    QVERIFY(!writeDocument(path("four.pdf"), 4, 100, 70, NYBASE_IMGTYPE_RGB).isEmpty());
    QVERIFY(!writeDocument(path("two.ofd"), 2, 110, 75, NYBASE_IMGTYPE_RGB).isEmpty());
    QFile text(path("text.pdf"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a document\n");
    text.close();

    QTest::newRow("png") << path("one.png") << 0 << 1 << 120;
    QTest::newRow("last page of a tiff") << path("three.tif") << 2 << 3 << 90;
    QTest::newRow("last page of a pdf") << path("four.pdf") << 3 << 4 << 100;
    QTest::newRow("second page of an ofd") << path("two.ofd") << 1 << 2 << 110;
    QTest::newRow("past the last page") << path("three.tif") << 3 << 3 << 0;
    QTest::newRow("missing file") << path("gone.png") << 0 << 0 << 0;
    QTest::newRow("text named pdf") << path("text.pdf") << 0 << 0 << 0;
}

void TestPageLoader::deliversThePageAndTheCount()
{
    QFETCH(QString, file);
    QFETCH(int, index);
    QFETCH(int, pageCount);
    QFETCH(int, width);

    Deliveries got;
    const auto loader = got.makeLoader();
    loader->request(file, index);
    QVERIFY(loader->isLoading());
    QTRY_COMPARE_WITH_TIMEOUT(got.pages.size(), size_t(1), 20000);
    QVERIFY(!loader->isLoading());
    const LoadedPage& page = got.pages.front();
    QCOMPARE(got.threads.front(), QThread::currentThread());
    QCOMPARE(page.path, file);
    QCOMPARE(page.index, index);
    QCOMPARE(page.pageCount, pageCount);
    QCOMPARE(page.image != nullptr, width != 0);
    if (page.image != nullptr) {
        NyImageInfo info{};
        QCOMPARE(NyBase_GetImageInfo(page.image.get(), &info), NYBASE_ERR_OK);
        QCOMPARE(int(info.width), width);
    }
}

void TestPageLoader::aNewerRequestSupersedesAnOlder()
{
    const QString& small = m_smallPng;
    Deliveries got;
    const auto loader = got.makeLoader();
    // The operator walks quickly: the big pages are asked for and passed.
    for (int page = 0; page < 6; ++page) {
        loader->request(m_bigPdf, page);
    }
    loader->request(small, 0);
    QTRY_COMPARE_WITH_TIMEOUT(got.pages.size(), size_t(1), 30000);
    // Whatever of the big pages was still being read must not follow.
    QTest::qWait(1500);
    QCOMPARE(got.pages.size(), size_t(1));
    QCOMPARE(got.pages.front().path, small);
    QVERIFY(got.pages.front().image != nullptr);
}

void TestPageLoader::aSlowReadIsNotWaitedFor_data()
{
    QTest::addColumn<bool>("newer"); // false: cancelled
    QTest::newRow("a newer request") << true;
    QTest::newRow("a cancel") << false;
}

// Made while the slow page is surely being read: the newer page comes at
// once, the slow one's drawing ends at once and it never comes, nor anything
// after a cancel.
void TestPageLoader::aSlowReadIsNotWaitedFor()
{
    QFETCH(bool, newer);
    Deliveries got;
    const auto loader = got.makeLoader();
    loader->request(m_slowPdf, 0);
    QTest::qWait(kReadUnderWayMs);
    QTRY_VERIFY_WITH_TIMEOUT(!nytest::pdfRenderers().empty(), 5000);
    QElapsedTimer timer;
    timer.start();
    if (newer) {
        loader->request(m_smallPng, 0);
        QTRY_COMPARE_WITH_TIMEOUT(got.pages.size(), size_t(1), int(m_slowReadMs));
        QVERIFY2(timer.elapsed() < kNoLongerWantedMs,
                 qPrintable(QStringLiteral("the newer page took %1 ms").arg(timer.elapsed())));
        QCOMPARE(got.pages.front().path, m_smallPng);
        QVERIFY(got.pages.front().image != nullptr);
        QVERIFY(!loader->isLoading());
    } else {
        loader->cancel();
        QVERIFY(!loader->isLoading());
    }
    QVERIFY(nytest::noPdfRendererLeft(int(kNoLongerWantedMs)));
    // Nothing of the slow read comes later.
    QTest::qWait(int(m_slowReadMs * 3 / 2));
    QCOMPARE(got.pages.size(), size_t(newer ? 1 : 0));
    if (!newer) {
        // It still answers what comes after.
        loader->request(m_bigPdf, 0);
        QTRY_COMPARE_WITH_TIMEOUT(got.pages.size(), size_t(1), 20000);
        QCOMPARE(got.pages.front().pageCount, 6);
    }
}

// The window may close while a page is read: it goes at once, the page's
// drawing ends at once, the read ends on its own and frees what it holds (the
// sanitizer build checks the freeing), and nothing is delivered to a window
// that is gone.
void TestPageLoader::goingDuringASlowReadDoesNotWaitForIt()
{
    Deliveries got;
    auto loader = got.makeLoader();
    loader->request(m_slowPdf, 0);
    QTest::qWait(kReadUnderWayMs);
    QElapsedTimer timer;
    timer.start();
    loader.reset();
    QVERIFY2(timer.elapsed() < kNoLongerWantedMs,
             qPrintable(QStringLiteral("going took %1 ms").arg(timer.elapsed())));
    QVERIFY(nytest::noPdfRendererLeft(int(kNoLongerWantedMs)));
    QTest::qWait(int(m_slowReadMs * 3 / 2));
    QVERIFY(got.pages.empty());
}

QTEST_MAIN(TestPageLoader)
#include "tst_page_loader.moc"

// The view's page loader: what it delivers for every kind of file, and that
// only the newest request is answered.
#include "page_loader.h"

#include "save_fixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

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
    void aCancelledRequestDeliversNothing();
    void goingWhileReadingLosesNothingAndHangsNothing();

private:
    QTemporaryDir m_dir;
    QString m_bigPdf;
};

void TestPageLoader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Large enough that a read is still going when the next request comes.
    m_bigPdf =
        writeDocument(m_dir.filePath(QStringLiteral("big.pdf")), 6, 2480, 3508, NYBASE_IMGTYPE_RGB);
    QVERIFY(!m_bigPdf.isEmpty());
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
    const QString small =
        writePage(m_dir.filePath(QStringLiteral("small.png")), 40, 30, NYBASE_IMGTYPE_RGB);
    QVERIFY(!small.isEmpty());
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

void TestPageLoader::aCancelledRequestDeliversNothing()
{
    Deliveries got;
    const auto loader = got.makeLoader();
    loader->request(m_bigPdf, 5);
    loader->cancel();
    QVERIFY(!loader->isLoading());
    QTest::qWait(1500);
    QVERIFY(got.pages.empty());
    // It still answers what comes after.
    loader->request(m_bigPdf, 0);
    QTRY_COMPARE_WITH_TIMEOUT(got.pages.size(), size_t(1), 20000);
    QCOMPARE(got.pages.front().pageCount, 6);
}

// The window may close with a read under way and a page queued for it: the
// loader waits for the read and frees the page (the sanitizer build checks
// the freeing), and nothing is delivered to a window that is gone.
void TestPageLoader::goingWhileReadingLosesNothingAndHangsNothing()
{
    Deliveries got;
    {
        const auto loader = got.makeLoader();
        loader->request(m_bigPdf, 2);
        QThread::msleep(50);
    }
    QCoreApplication::processEvents();
    QVERIFY(got.pages.empty());
}

QTEST_MAIN(TestPageLoader)
#include "tst_page_loader.moc"

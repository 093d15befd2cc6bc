// Changes to the list while the loader is reading a file. The image-file
// library's loading is interposed by this executable's own definition, which
// holds each load until the test lets it go and keeps count of the pages
// that are still alive.
#include "thumb_fixture.h"

#include "NyImgFmt.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace {

std::mutex g_mutex;
std::condition_variable g_changed;
bool g_holding = false;
int g_started = 0;
int g_finished = 0;
std::set<NyImage> g_livePages;

using LoadFunction = NyResult (*)(NyImgFmtReader, NyUInt, NyUInt, NyImgFmtLoadInfo*, NyUInt, NyUInt,
                                  NyImage*);
using DestroyFunction = NyResult (*)(NyImage);

void hold(bool on)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_holding = on;
    g_changed.notify_all();
}

bool waitForLoads(int started, int finished)
{
    std::unique_lock<std::mutex> lock(g_mutex);
    return g_changed.wait_for(lock, std::chrono::seconds(5),
                              [&] { return g_started >= started && g_finished >= finished; });
}

// Loaders run side by side: one may still hold its page while another's
// load is counted.
bool waitForNoLivePages()
{
    std::unique_lock<std::mutex> lock(g_mutex);
    return g_changed.wait_for(lock, std::chrono::seconds(5), [] { return g_livePages.empty(); });
}

} // namespace

extern "C" NyResult NyImgFmt_LoadReducedImageFromReader(NyImgFmtReader reader, NyUInt page,
                                                        NyUInt minSide, NyImgFmtLoadInfo* loadInfo,
                                                        NyUInt imageType, NyUInt origin,
                                                        NyImage* image)
{
    {
        std::unique_lock<std::mutex> lock(g_mutex);
        ++g_started;
        g_changed.notify_all();
        g_changed.wait(lock, [] { return !g_holding; });
    }
    auto load =
        reinterpret_cast<LoadFunction>(dlsym(RTLD_NEXT, "NyImgFmt_LoadReducedImageFromReader"));
    const NyResult result = load(reader, page, minSide, loadInfo, imageType, origin, image);
    std::lock_guard<std::mutex> lock(g_mutex);
    if (result == NYBASE_ERR_OK && image != nullptr && *image != nullptr) {
        g_livePages.insert(*image);
    }
    ++g_finished;
    g_changed.notify_all();
    return result;
}

extern "C" NyResult NyBase_DestroyImage(NyImage image)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_livePages.erase(image);
        g_changed.notify_all();
    }
    auto destroy = reinterpret_cast<DestroyFunction>(dlsym(RTLD_NEXT, "NyBase_DestroyImage"));
    return destroy(image);
}

class ThumbLoaderHoldTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void itemRemovedDuringItsLoadGetsNothing();
    void itemRenamedDuringItsLoadGetsItsThumbnail_data();
    void itemRenamedDuringItsLoadGetsItsThumbnail();
    void goingDuringALoadDoesNotWaitForIt();

private:
    std::unique_ptr<ThumbFiles> m_files;
};

void ThumbLoaderHoldTest::init()
{
    m_files = std::make_unique<ThumbFiles>();
    std::lock_guard<std::mutex> lock(g_mutex);
    g_holding = false;
    g_started = 0;
    g_finished = 0;
}

void ThumbLoaderHoldTest::cleanup()
{
    hold(false);
    m_files.reset();
}

void ThumbLoaderHoldTest::itemRemovedDuringItsLoadGetsNothing()
{
    auto list = makeShownList(400, 300);
    hold(true);
    list->addItem(m_files->picture("gone.png", 300, 200, Qt::red), false);
    QVERIFY(waitForLoads(1, 0));
    QCOMPARE(list->removeItem(0, NyImgThumb::ThumbRemoveFlag_Default), NYBASE_ERR_OK);
    const QString next = m_files->picture("next.png", 30, 20, Qt::blue);
    list->addItem(next, false);
    hold(false);
    QVERIFY(waitForThumbnail(*list, 0));

    // The removed file's picture reached no item, and no page stays alive.
    QSize size;
    QImage thumbnail;
    QCOMPARE(list->getItemPicture(0, &size, &thumbnail), NYBASE_ERR_OK);
    QCOMPARE(size, QSize(30, 20));
    QVERIFY(waitForLoads(2, 2));
    QVERIFY(waitForNoLivePages());
    std::lock_guard<std::mutex> lock(g_mutex);
    QCOMPARE(g_started, 2);
}

void ThumbLoaderHoldTest::itemRenamedDuringItsLoadGetsItsThumbnail_data()
{
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("readFirst");
    QTest::newRow("kept in place, before the read") << false << false;
    QTest::newRow("read again, before the read") << true << false;
    // The read is over but the list has not taken its result yet.
    QTest::newRow("kept in place, after the read") << false << true;
    QTest::newRow("read again, after the read") << true << true;
}

void ThumbLoaderHoldTest::itemRenamedDuringItsLoadGetsItsThumbnail()
{
    QFETCH(bool, refresh);
    QFETCH(bool, readFirst);
    auto list = makeShownList(400, 300);
    const QString before = m_files->picture("scan.png", 300, 200, Qt::red);
    const QString after = m_files->path("page 1.png");
    hold(!readFirst);
    list->addItem(before, false);
    QVERIFY(waitForLoads(1, readFirst ? 1 : 0));
    // Renamed on disk and in the list with no turn of the event loop since.
    QVERIFY(QFile::rename(before, after));
    QCOMPARE(list->updateItem(0, after, refresh), NYBASE_ERR_OK);
    hold(false);
    QVERIFY(waitForThumbnail(*list, 0));
    QSize size;
    QImage thumbnail;
    QCOMPARE(list->getItemPicture(0, &size, &thumbnail), NYBASE_ERR_OK);
    QCOMPARE(size, QSize(300, 200));
    QCOMPARE(thumbnail.size(), QSize(120, 80));
    QVERIFY(waitForLoads(2, 2));
    QVERIFY(waitForNoLivePages());
    std::lock_guard<std::mutex> lock(g_mutex);
    QCOMPARE(g_started, 2); // the old name once, the new one once
}

// The list may go while a file is still being read (a crafted page can take
// a minute to draw): it goes at once, and the read, let go later, frees its
// page on its own.
void ThumbLoaderHoldTest::goingDuringALoadDoesNotWaitForIt()
{
    auto list = makeShownList(400, 300);
    hold(true);
    list->addItem(m_files->picture("slow.png", 300, 200, Qt::red), false);
    QVERIFY(waitForLoads(1, 0));
    // Lets the read go in any case, so that a list that waits for it ends.
    std::thread letGo([] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        hold(false);
    });
    QElapsedTimer timer;
    timer.start();
    list.reset();
    const qint64 goingMs = timer.elapsed();
    letGo.join();
    QVERIFY2(goingMs < 500, qPrintable(QStringLiteral("going took %1 ms").arg(goingMs)));
    QVERIFY(waitForLoads(1, 1));
    QVERIFY(waitForNoLivePages());
}

QTEST_MAIN(ThumbLoaderHoldTest)
#include "thumb_loader_hold_test.moc"

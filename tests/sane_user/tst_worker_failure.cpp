// A scan thread that cannot be created fails the start: the progress dialog
// is closed, the options are restored, and no finished event is awaited.
// The test's own pthread_create stands in for the C library's and refuses
// while asked to.
#include "NySaneImpl.h"
#include "progress_dialog_probe.h"
#include "sim_session.h"

#include <QTest>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<bool> g_refuseThreads{false};

using CreateFunc = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*routine)(void*), void* argument)
{
    if (g_refuseThreads) {
        return EAGAIN;
    }
    static const auto next = reinterpret_cast<CreateFunc>(dlsym(RTLD_NEXT, "pthread_create"));
    return next(thread, attributes, routine, argument);
}

class WorkerFailureTest : public QObject
{
    Q_OBJECT

private slots:
    void startFailsAndUndoesItself();
};

void WorkerFailureTest::startFailsAndUndoesItself()
{
    SimScenario scenario(R"({"sheets": 1})");
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    QVERIFY(session.options().setNamedInt("scan-count", 4));
    ScanRecorder recorder;

    g_refuseThreads = true;
    const NyResult refused = startRun(session, recorder, /*singleSheet=*/true);
    g_refuseThreads = false;
    QCOMPARE(refused, NYSANE_ERR_FAIL);
    QTRY_VERIFY(visibleProgressDialog() == nullptr);
    std::string mode;
    QVERIFY(session.options().getNamedText("scan-mode", mode));
    QCOMPARE(mode, std::string("连续扫描"));
    int count = 0;
    QVERIFY(session.options().getNamedInt("scan-count", count));
    QCOMPARE(count, 4);
    QTest::qWait(2000); // no close report arrives from the closed dialog
    QVERIFY(recorder.events().empty());

    // The device is idle again: the next start runs to its end.
    QCOMPARE(startRun(session, recorder), NYBASE_ERR_OK);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, 20000);
    QCOMPARE(recorder.pages().size(), size_t{2});
}

QTEST_MAIN(WorkerFailureTest)
#include "tst_worker_failure.moc"

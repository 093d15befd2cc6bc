// Closing a device while its run is open stops the run first: the worker is
// cancelled and joined, the options are restored, the dialog goes and the
// caller hears of the end once; only then is the handle closed. The source
// and the manager refuse to go while the device is open. A close report that
// arrives while a run starts waits for the worker and stops it.
#include "NySaneImpl.h"
#include "progress_dialog_probe.h"
#include "sim_session.h"

#include <QApplication>
#include <QTest>

#include <chrono>
#include <future>
#include <thread>

namespace {

constexpr int kRunTimeoutMs = 20000;
constexpr char kRunningScenario[] = R"({"sheets": 3, "read_delay_ms": 5})";

// Sends the dialog's close report from a thread of its own when the progress
// dialog is shown, that is while the run is starting, and gives it time to
// be handled before the start goes on.
class CloseReportOnShow : public QObject
{
public:
    CloseReportOnShow() { qApp->installEventFilter(this); }
    ~CloseReportOnShow() override
    {
        qApp->removeEventFilter(this);
        if (m_reporter.joinable()) {
            m_reporter.join();
        }
    }

    bool sent() const { return m_reporter.joinable(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !sent() &&
            qstrcmp(watched->metaObject()->className(), "Dialog_progress_ui") == 0) {
            std::promise<void> handled;
            std::future<void> done = handled.get_future();
            m_reporter = std::thread([promise = std::move(handled)]() mutable {
                NySaneDeviceImpl::UIResultCallback(UI_RESULT_CLOSE_NORMAL);
                promise.set_value();
            });
            done.wait_for(std::chrono::milliseconds(300));
        }
        return false;
    }

private:
    std::thread m_reporter;
};

} // namespace

class DeviceCloseTest : public QObject
{
    Q_OBJECT

private slots:
    void closingDuringARunStopsItFirst_data();
    void closingDuringARunStopsItFirst();
    void closingWhileTheCloseReportIsInFlight();
    void closeReportDuringTheStartStopsTheRun();
};

void DeviceCloseTest::closingDuringARunStopsItFirst_data()
{
    QTest::addColumn<QByteArray>("scenario");
    QTest::addColumn<bool>("singleSheet");
    QTest::addColumn<bool>("waitForTheEnd");
    QTest::newRow("mid-page") << QByteArray(kRunningScenario) << false << false;
    QTest::newRow("single sheet, mid-page") << QByteArray(kRunningScenario) << true << false;
    // The worker has ended with an error and the dialog waits for the
    // operator: the run is finished but not closed.
    QTest::newRow("finished, dialog waiting")
        << QByteArray(R"({"start_statuses": [{"call": 1, "status": "NO_DOCS"}]})") << false << true;
}

void DeviceCloseTest::closingDuringARunStopsItFirst()
{
    QFETCH(QByteArray, scenario);
    QFETCH(bool, singleSheet);
    QFETCH(bool, waitForTheEnd);

    SimScenario simScenario(scenario.toStdString());
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    ScanRecorder recorder;
    QCOMPARE(startRun(session, recorder, singleSheet), NYBASE_ERR_OK);
    if (waitForTheEnd) {
        QTRY_VERIFY_WITH_TIMEOUT(progressButtonVisible("pbtn_close"), kRunTimeoutMs);
    } else {
        QTest::qWait(300);
    }

    // The source and the manager stay while their device is open; the run
    // goes on.
    QCOMPARE(NySane_CloseSource(session.source), NYBASE_ERR_FAIL);
    QCOMPARE(NySane_DestroyManager(session.manager), NYBASE_ERR_FAIL);
    QCOMPARE(recorder.finishCount(), 0);

    QCOMPARE(NySane_CloseDevice(session.device), NYBASE_ERR_OK);
    session.device = nullptr;
    QCOMPARE(recorder.finishCount(), 1);
    QVERIFY(NySaneDeviceImpl::m_curDevice == nullptr);
    const size_t pages = recorder.pages().size();
    QTRY_VERIFY(visibleProgressDialog() == nullptr);
    QTest::qWait(700); // a late close report would come by now
    QCOMPARE(recorder.pages().size(), pages);
    QCOMPARE(recorder.finishCount(), 1);

    QCOMPARE(NySane_CloseSource(session.source), NYBASE_ERR_OK);
    session.source = nullptr;
    QCOMPARE(NySane_DestroyManager(session.manager), NYBASE_ERR_OK);
    session.manager = nullptr;
}

void DeviceCloseTest::closingWhileTheCloseReportIsInFlight()
{
    SimScenario scenario(R"({"start_statuses": [{"call": 1, "status": "NO_DOCS"}]})");
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    ScanRecorder recorder;
    QCOMPARE(startRun(session, recorder), NYBASE_ERR_OK);
    QTRY_VERIFY_WITH_TIMEOUT(progressButtonVisible("pbtn_close"), kRunTimeoutMs);

    // The dialog reports its close half a second later, from a thread of
    // its own; the device goes meanwhile.
    QVERIFY(clickProgressButton("pbtn_close"));
    session.closeDevice();
    QCOMPARE(recorder.finishCount(), 1);
    QTest::qWait(700);
    QCOMPARE(recorder.finishCount(), 1);
    QVERIFY(visibleProgressDialog() == nullptr);
}

void DeviceCloseTest::closeReportDuringTheStartStopsTheRun()
{
    SimScenario scenario(R"({"sheets": 1, "read_delay_ms": 5})");
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    ScanRecorder recorder;
    {
        CloseReportOnShow reporter;
        QCOMPARE(startRun(session, recorder), NYBASE_ERR_OK);
        QVERIFY(reporter.sent());
    }
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);
    QTRY_VERIFY(visibleProgressDialog() == nullptr);

    // The run is closed: the device takes the next one.
    ScanRecorder next;
    QCOMPARE(startRun(session, next), NYBASE_ERR_OK);
    QTRY_COMPARE_WITH_TIMEOUT(next.finishCount(), 1, kRunTimeoutMs);
    QCOMPARE(next.pages().size(), size_t{2});
}

QTEST_MAIN(DeviceCloseTest)
#include "tst_device_close.moc"

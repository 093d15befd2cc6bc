// Scan runs end to end in a host that runs its own Qt application: the real
// settings library shows the progress dialog, the simulated backend feeds the
// sheets, and the test works the dialog as the operator would.
#include "NySaneImpl.h"
#include "progress_dialog_probe.h"
#include "sim_session.h"

#include <QApplication>
#include <QTest>

#include <thread>

// Lets QTest::addColumn and QFETCH carry std::vector<NyUInt> columns, which the double-feed rows
// use for answers and page types; without it those columns would not compile.
Q_DECLARE_METATYPE(std::vector<NyUInt>)

namespace {

constexpr int kRunTimeoutMs = 20000;
// Texts the "scan-mode" option holds: the first while a single-sheet run is open, the second once
// a run has ended.
constexpr char kCountScanMode[] = "扫描指定张数";
constexpr char kContinuousScanMode[] = "连续扫描";

// Returns whatever getNamedText left in value; its own result is ignored, so the comparisons in
// the tests decide whether the read worked.
std::string namedText(const SimSession& session, const char* name)
{
    std::string value;
    session.options().getNamedText(name, value);
    return value;
}

int namedInt(const SimSession& session, const char* name)
{
    // Starts at -1 so that, if the getter writes nothing, no count a test expects (1 or 3) can
    // match by accident.
    int value = -1;
    session.options().getNamedInt(name, value);
    return value;
}

// Takes the text from the source's own backend API through strstatus, so the expected dialog text
// is the backend's wording for the status and is not written out here.
QString statusText(const SimSession& session, SANE_Int status)
{
    return QString::fromUtf8(
        reinterpret_cast<NySaneSourceImpl*>(session.source)->api()->strstatus(status));
}

// True if a line starting with prefix comes after the first line starting with marker. The test
// runs before seen is updated, so the marker line itself never counts. For lines "start",
// "cancel", "read", a marker of "cancel" and a prefix of "read", the answer is true; with a prefix
// of "start" it is false.
bool anyLineAfter(const std::vector<std::string>& lines, const std::string& marker,
                  const std::string& prefix)
{
    bool seen = false;
    for (const std::string& line : lines) {
        // rfind(prefix, 0) == 0 is a starts-with test: the search may begin only at position 0.
        if (seen && line.rfind(prefix, 0) == 0) {
            return true;
        }
        seen = seen || line.rfind(marker, 0) == 0;
    }
    return false;
}

// True if any line starts with prefix. The cancel test uses it to wait until the backend has
// logged its cancel.
bool hasLine(const std::vector<std::string>& lines, const std::string& prefix)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

// What the library tells of the device's last run.
std::pair<int, QString> runStatusOf(const SimSession& session)
{
    // On failure the pair is -1 and an empty text, which no test expects. The zeroed buffer leaves
    // the text empty if the library writes none, and sizeof passes its full capacity.
    int status = -1;
    char text[256] = {};
    if (NySane_GetDeviceRunStatus(session.device, &status, text, sizeof(text)) != NYBASE_ERR_OK) {
        return {-1, QString()};
    }
    return {status, QString::fromUtf8(text)};
}

} // namespace

// Each test declares its SimScenario before its SimSession, so the session, and with it the
// device, is destroyed before the scenario.
class ScanRunTest : public QObject
{
    Q_OBJECT

private slots:
    void normalRunDeliversEveryPageOnTheWorker();
    void singleSheetRunSetsAndRestoresTheCountMode();
    void doubleFeedsInVerifyMode_data();
    void doubleFeedsInVerifyMode();
    void doubleFeedInStopModeEndsTheRun();
    void cancelDuringAPage();
    void cancelBetweenPages();
    void firstStartWithoutPaperLeavesTheDialogOpen();
    void deviceVanishingMidPageEndsTheRun();
    void nextRunStartsWhenTheFinishArrives();
    void deviceClosedOnFinishIsNoLongerCurrent();
    void lineArtPagesCarryWhiteAsOne();
};

void ScanRunTest::normalRunDeliversEveryPageOnTheWorker()
{
    SimScenario scenario(R"({"sheets": 3})");
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    ScanRecorder recorder;

    QCOMPARE(startRun(session, recorder), NYBASE_ERR_OK);
    QVERIFY(visibleProgressDialog() != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);

    // A clean run reports exactly one WORKING and then one FINISH, with nothing else between them
    // and nothing after.
    QCOMPARE(recorder.events(), (std::vector<NyUInt>{NYSANE_EVENT_WORKING, NYSANE_EVENT_FINISH}));
    // After a clean run the last-run status is 0 and its text is empty.
    QCOMPARE(runStatusOf(session), std::make_pair(0, QString()));
    QCOMPARE(NySane_CheckDeviceOnline(session.device), NyResult(NYBASE_ERR_OK));
    const std::vector<RecordedPage> pages = recorder.pages();
    QCOMPARE(pages.size(), size_t{6}); // three sheets, both sides
    for (const RecordedPage& page : pages) {
        QCOMPARE(page.type, NYSANE_IMAGE_TYPE_NORMAL);
        QCOMPARE(page.info.type, NYBASE_IMGTYPE_RGB);
        QCOMPARE(page.info.width, 1654u); // A4 at 200 dpi
        QCOMPARE(page.info.height, 2339u);
        QCOMPARE(page.info.origin, NYBASE_IMGORIGIN_TOP);
        QCOMPARE(page.xDpi, 200u);
        QCOMPARE(page.yDpi, 200u);
        // Pages arrive on the worker thread, never on the GUI thread; the finish comes on a third
        // thread, distinct from both.
        QVERIFY(page.thread != std::this_thread::get_id());
        QVERIFY(page.thread == recorder.workingThread());
    }
    QVERIFY(recorder.finishThread() != std::this_thread::get_id());
    QVERIFY(recorder.finishThread() != recorder.workingThread());
    // A normal end closes the dialog by itself, later than the finish, so the check polls.
    QTRY_VERIFY(visibleProgressDialog() == nullptr);
}

void ScanRunTest::singleSheetRunSetsAndRestoresTheCountMode()
{
    SimScenario scenario(R"({"sheets": 4})");
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    // A count of 3, unlike the 1 the single-sheet run forces, shows whether the old value comes
    // back afterwards.
    QVERIFY(session.options().setNamedInt("scan-count", 3));
    ScanRecorder recorder;
    // Pauses the run inside the page callback, so the options can be read while the run is still
    // open; release() lets it go on.
    recorder.holdPage(1);

    QCOMPARE(startRun(session, recorder, true), NYBASE_ERR_OK);
    QVERIFY(recorder.waitUntilHeld(kRunTimeoutMs));
    QCOMPARE(namedText(session, "scan-mode"), std::string(kCountScanMode));
    QCOMPARE(namedInt(session, "scan-count"), 1);
    recorder.release();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);

    QCOMPARE(recorder.pages().size(), size_t{2}); // one sheet, both sides
    QCOMPARE(namedText(session, "scan-mode"), std::string(kContinuousScanMode));
    QCOMPARE(namedInt(session, "scan-count"), 3);
}

void ScanRunTest::doubleFeedsInVerifyMode_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("doubleFedSheets");
    QTest::addColumn<std::vector<NyUInt>>("answers");
    QTest::addColumn<std::vector<NyUInt>>("types");
    QTest::addColumn<bool>("endsWithNoPaper");

    // Row trace, "both sides, kept": sheet 2 is doubled, so its front comes typed 1 and its back
    // 0, and the six types are 0,0,1,0,0,0. The answers list has one entry per question the run is
    // expected to ask.
    const NyUInt keep = NYSANE_IMAGE_KEEP;
    const NyUInt discard = NYSANE_IMAGE_DISCARD;
    // Three sheets; the page types the callback sees, in order.
    QTest::newRow("both sides, kept: the back passes as normal")
        << "双面"
        << "[2]" << std::vector<NyUInt>{keep} << std::vector<NyUInt>{0, 0, 1, 0, 0, 0} << false;
    // A discard after sheet 2's front stops the run there: three pages, the last one typed 1.
    QTest::newRow("both sides, discarded: the run stops at the front")
        << "双面"
        << "[2]" << std::vector<NyUInt>{discard} << std::vector<NyUInt>{0, 0, 1} << false;
    QTest::newRow("both sides, two doubled sheets: each is asked about")
        << "双面"
        << "[1, 3]" << std::vector<NyUInt>{keep, keep} << std::vector<NyUInt>{1, 0, 0, 0, 1, 0}
        << true;
    // Folded pages give one page per sheet, so three sheets give three types.
    QTest::newRow("folded, kept") << "对折"
                                  << "[2]" << std::vector<NyUInt>{keep}
                                  << std::vector<NyUInt>{0, 1, 0} << false;
    QTest::newRow("single side, every doubled sheet asked")
        << "单面"
        << "[2, 3]" << std::vector<NyUInt>{keep, keep} << std::vector<NyUInt>{0, 1, 1} << true;
    // The discard at sheet 2 ends the run before sheet 3 is asked about, so one answer is enough.
    QTest::newRow("single side, discarded")
        << "单面"
        << "[2, 3]" << std::vector<NyUInt>{discard} << std::vector<NyUInt>{0, 1} << false;
}

void ScanRunTest::doubleFeedsInVerifyMode()
{
    QFETCH(QString, page);
    QFETCH(QString, doubleFedSheets);
    QFETCH(std::vector<NyUInt>, answers);
    QFETCH(std::vector<NyUInt>, types);
    QFETCH(bool, endsWithNoPaper);

    // %1 takes the list text, so "[2]" gives {"sheets": 3, "double_feed_sheets": [2]}.
    SimScenario scenario(
        QString(R"({"sheets": 3, "double_feed_sheets": %1})").arg(doubleFedSheets).toStdString());
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    QVERIFY(session.options().setNamedText("page", page.toStdString()));
    ScanRecorder recorder;
    recorder.answerDoubleFeeds({answers.begin(), answers.end()});

    QCOMPARE(startRun(session, recorder), NYBASE_ERR_OK);
    if (endsWithNoPaper) {
        // A kept double feed on the last sheet is reported with the empty
        // feeder's text, and the dialog waits for the operator.
        QTRY_COMPARE_WITH_TIMEOUT(progressStatusText(), statusText(session, SANE_STATUS_NO_DOCS),
                                  kRunTimeoutMs);
        QCOMPARE(recorder.finishCount(), 0);
        QVERIFY(clickProgressButton("pbtn_close"));
    }
    // Rows that end with no paper reach this only after the close click; the others end by
    // themselves.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);
    QCOMPARE(recorder.pageTypes(), types);
}

void ScanRunTest::doubleFeedInStopModeEndsTheRun()
{
    SimScenario scenario(R"({"sheets": 3, "double_feed_sheets": [2]})");
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    // In this mode the doubled sheet ends the run: only sheet one's two pages arrive, both normal,
    // and the dialog shows DOUBLE_FEED_STATUS until it is closed.
    QVERIFY(session.options().setNamedText("double-feed", "上传图像并停止扫描"));
    ScanRecorder recorder;

    QCOMPARE(startRun(session, recorder), NYBASE_ERR_OK);
    QTRY_COMPARE_WITH_TIMEOUT(progressStatusText(), statusText(session, DOUBLE_FEED_STATUS),
                              kRunTimeoutMs);
    QCOMPARE(recorder.pageTypes(), (std::vector<NyUInt>{0, 0}));
    QVERIFY(clickProgressButton("pbtn_close"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);
    QCOMPARE(runStatusOf(session).first, static_cast<int>(DOUBLE_FEED_STATUS));
    // A double feed leaves the device online, unlike a vanished device.
    QCOMPARE(NySane_CheckDeviceOnline(session.device), NyResult(NYBASE_ERR_OK));
}

void ScanRunTest::cancelDuringAPage()
{
    // The long read delay makes the cancel land inside the first page, so no page is delivered.
    SimScenario scenario(R"({"read_delay_ms": 5000})");
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    ScanRecorder recorder;

    QCOMPARE(startRun(session, recorder), NYBASE_ERR_OK);
    QTRY_VERIFY(progressButtonVisible("pbtn_cancelScan"));
    QVERIFY(clickProgressButton("pbtn_cancelScan"));
    QTRY_COMPARE_WITH_TIMEOUT(progressStatusText(), statusText(session, SANE_STATUS_CANCELLED),
                              kRunTimeoutMs);
    QVERIFY(recorder.pages().empty());
    // A cancelled run does not finish until the dialog is closed.
    QCOMPARE(recorder.finishCount(), 0);

    QVERIFY(clickProgressButton("pbtn_close"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);
}

void ScanRunTest::cancelBetweenPages()
{
    SimScenario scenario(R"({"call_log": "$DIR/calls.log"})");
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    ScanRecorder recorder;
    recorder.holdPage(1);

    QCOMPARE(startRun(session, recorder), NYBASE_ERR_OK);
    // The worker is held in page 1 while the cancel is clicked. Waiting for "cancel" in the
    // backend's log before release() makes sure the cancel is issued before the worker can ask for
    // another frame.
    QVERIFY(recorder.waitUntilHeld(kRunTimeoutMs));
    QTRY_VERIFY(progressButtonVisible("pbtn_cancelScan"));
    QVERIFY(clickProgressButton("pbtn_cancelScan"));
    QTRY_VERIFY(hasLine(scenario.callLog(), "cancel"));
    recorder.release();

    QTRY_COMPARE_WITH_TIMEOUT(progressStatusText(), statusText(session, SANE_STATUS_CANCELLED),
                              kRunTimeoutMs);
    QCOMPARE(recorder.pages().size(), size_t{1});
    // The cancelled run asks the backend for no further frame.
    QVERIFY(!anyLineAfter(scenario.callLog(), "cancel", "start"));
    QVERIFY(!anyLineAfter(scenario.callLog(), "cancel", "read"));
    QVERIFY(clickProgressButton("pbtn_close"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);
}

void ScanRunTest::firstStartWithoutPaperLeavesTheDialogOpen()
{
    SimScenario scenario(R"({"start_statuses": [{"call": 1, "status": "NO_DOCS"}]})");
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    ScanRecorder recorder;

    QCOMPARE(startRun(session, recorder), NYBASE_ERR_OK);
    QTRY_COMPARE_WITH_TIMEOUT(progressStatusText(), statusText(session, SANE_STATUS_NO_DOCS),
                              kRunTimeoutMs);
    // The run is not closed while its dialog is open.
    ScanRecorder second;
    // Both a normal and a single-sheet start are refused while the first run's dialog is still
    // open, and the refused recorder never hears an event.
    QCOMPARE(startRun(session, second), NYSANE_ERR_FAIL);
    QCOMPARE(startRun(session, second, true), NYSANE_ERR_FAIL);
    QTest::qWait(1600); // longer than a normal end's self-closing
    QVERIFY(visibleProgressDialog() != nullptr);
    QCOMPARE(recorder.finishCount(), 0);

    QVERIFY(clickProgressButton("pbtn_close"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);
    // The wait leaves room for a second finish, which must not come.
    QTest::qWait(700);
    QCOMPARE(recorder.finishCount(), 1);
    QVERIFY(second.events().empty());
    QVERIFY(recorder.pages().empty());
}

void ScanRunTest::deviceVanishingMidPageEndsTheRun()
{
    SimScenario scenario(R"({"vanish": {"frame": 2, "after_rows": 40}})");
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    ScanRecorder recorder;

    QCOMPARE(startRun(session, recorder), NYBASE_ERR_OK);
    QTRY_COMPARE_WITH_TIMEOUT(progressStatusText(), statusText(session, SANE_STATUS_IO_ERROR),
                              kRunTimeoutMs);
    // The vanish hits frame 2 after 40 rows: frame 1 becomes a page and the partly read frame 2
    // does not.
    QCOMPARE(recorder.pages().size(), size_t{1}); // the part-read page is dropped
    QVERIFY(clickProgressButton("pbtn_close"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);
    // The caller learns what ended the run, and that the device is gone.
    QCOMPARE(runStatusOf(session), std::make_pair(static_cast<int>(SANE_STATUS_IO_ERROR),
                                                  statusText(session, SANE_STATUS_IO_ERROR)));
    // The run's end leaves the device reported offline, yet closing it still succeeds.
    QCOMPARE(NySane_CheckDeviceOnline(session.device), NyResult(NYSANE_ERR_DEVICEOFFLINE));
    QCOMPARE(NySane_CloseDevice(session.device), NYBASE_ERR_OK);
    session.device = nullptr;
}

void ScanRunTest::nextRunStartsWhenTheFinishArrives()
{
    SimScenario scenario(R"({"sheets": 2})");
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    ScanRecorder first;
    ScanRecorder second;
    // Starts as FAIL, so the QTRY below waits until the queued start has actually run.
    NyResult secondStart = NYBASE_ERR_FAIL;
    // As the application does: the finish reaches the GUI thread queued, and
    // the next run starts there at once.
    first.onFinish = [&](NySaneDevice) {
        // The lambda captures session, second and secondStart by reference. They outlive it
        // because the test waits for its result before returning.
        QMetaObject::invokeMethod(
            qApp, [&] { secondStart = startRun(session, second, true); }, Qt::QueuedConnection);
    };

    QCOMPARE(startRun(session, first), NYBASE_ERR_OK);
    QTRY_COMPARE_WITH_TIMEOUT(first.finishCount(), 1, kRunTimeoutMs);
    QTRY_COMPARE(secondStart, NYBASE_ERR_OK);
    QTRY_COMPARE_WITH_TIMEOUT(second.finishCount(), 1, kRunTimeoutMs);
    // Two sheets on both sides give four pages; the single-sheet second run gives one sheet's two.
    QCOMPARE(first.pages().size(), size_t{4});
    QCOMPARE(second.pages().size(), size_t{2});
    // The single-sheet run triggered from inside the finish still restores the scan mode when it
    // ends.
    QCOMPARE(namedText(session, "scan-mode"), std::string(kContinuousScanMode));
    QTRY_VERIFY(visibleProgressDialog() == nullptr);
}

void ScanRunTest::deviceClosedOnFinishIsNoLongerCurrent()
{
    SimScenario scenario(R"({"sheets": 1})");
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    ScanRecorder recorder;
    NyResult closed = NYBASE_ERR_FAIL;
    recorder.onFinish = [&](NySaneDevice device) {
        QMetaObject::invokeMethod(
            qApp, [&, device] { closed = NySane_CloseDevice(device); }, Qt::QueuedConnection);
    };

    QCOMPARE(startRun(session, recorder), NYBASE_ERR_OK);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);
    QTRY_COMPARE(closed, NYBASE_ERR_OK);
    session.device = nullptr;
    // A device closed from its own finish is no longer the current device.
    QVERIFY(NySaneDeviceImpl::m_curDevice == nullptr);
    // A late outcome finds no device and only closes the UI.
    NySaneDeviceImpl::UIResultCallback(UI_RESULT_CLOSE_NORMAL);
    NySaneDeviceImpl::UIResultCallback(UI_RESULT_CLOSE_CANCEL);
    // CloseSource succeeds here, which shows the source no longer counts its device as open.
    QCOMPARE(NySane_CloseSource(session.source), NYBASE_ERR_OK);
    session.source = nullptr;
}

void ScanRunTest::lineArtPagesCarryWhiteAsOne()
{
    SimScenario scenario(R"({"sheets": 1})");
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);
    QVERIFY(session.options().setNamedText("mode", "黑白"));
    ScanRecorder recorder;

    QCOMPARE(startRun(session, recorder), NYBASE_ERR_OK);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.finishCount(), 1, kRunTimeoutMs);
    const std::vector<RecordedPage> pages = recorder.pages();
    QCOMPARE(pages.size(), size_t{2});
    for (const RecordedPage& page : pages) {
        QCOMPARE(page.info.type, NYBASE_IMGTYPE_BINARY);
        // __builtin_popcount counts the set bits of each byte, after promotion to unsigned int.
        size_t ones = 0;
        for (NyByte byte : page.pixels) {
            ones += static_cast<size_t>(__builtin_popcount(byte));
        }
        // A document page is mostly paper: white, which a binary page
        // holds as 1.
        QVERIFY2(ones * 2 > page.pixels.size() * 8, "the page is a negative");
    }
}

// Supplies main and the Qt application in which the progress dialog runs and the queued calls
// above are delivered.
QTEST_MAIN(ScanRunTest)
#include "tst_scan_run.moc"

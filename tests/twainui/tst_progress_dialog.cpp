// The scan progress dialog as the SANE access library drives it in host mode:
// notify events from a scan thread, Close and Cancel reports from the
// dialog's reporting threads, self-closing and quiet closing.
#include "NyTwainUI.h"

#include "entry/manager_thread.h"
#include "manager/manager.h"
#include "progress/dialog_progress_ui.h"

#include "result_recorder.h"
#include "scan_thread.h"

#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <thread>

using namespace nytwainui;

// Qt Test runs each private slot as one test function, and runs cleanup after every one of them.
// Each test therefore starts with no progress dialog on screen.
class ProgressDialogTest : public QObject
{
    Q_OBJECT

private:
    // The dialog is fetched again through the current manager on every call, so after a close or a
    // replacement these helpers see whatever the manager now holds. Tests that must watch one
    // particular dialog go away keep it in a QPointer instead.
    Dialog_progress_ui* dialog() const { return currentManager()->progressUi(); }
    // The helpers dereference the findChild results directly. They need a dialog to be shown, and
    // the object names must match the widget's own: "label" holds the status and
    // "label_imgRecived" the page count.
    QString status() const { return dialog()->findChild<QLabel*>("label")->text(); }
    QString count() const { return dialog()->findChild<QLabel*>("label_imgRecived")->text(); }
    QPushButton* button(const char* name) const { return dialog()->findChild<QPushButton*>(name); }

    // show_progress_ui receives the recorder's callable, which wraps the optional onReport
    // handler, and fills notify with the function that scan events are sent through. A nonzero
    // return is treated as failure and gives nullptr; otherwise the new dialog is returned so a
    // test can track it.
    Dialog_progress_ui* open(ResultRecorder& recorder, ui_notify_func& notify,
                             std::function<void(ui_result)> onReport = nullptr)
    {
        if (show_progress_ui(nullptr, recorder.callable(std::move(onReport)), &notify) != 0)
            return nullptr;
        return dialog();
    }

private slots:
    // quietCloseReportsNothing shows that close_ui(1) removes the dialog without a report. The
    // poll lasts until there is no manager or it holds no dialog, so no test sees the previous
    // test's dialog.
    void cleanup()
    {
        close_ui(1);
        QTRY_VERIFY(currentManager() == nullptr || dialog() == nullptr);
    }

    // Right after show, the dialog is modal and stays on top. It has a close button and no help
    // button, and both of its own buttons stay hidden until the first scan event.
    void writesNotifyAndWaits()
    {
        ResultRecorder recorder;
        ui_notify_func notify;
        QVERIFY(open(recorder, notify) != nullptr);
        QVERIFY(static_cast<bool>(notify));
        QVERIFY(dialog()->isVisible());
        QVERIFY(dialog()->isModal());
        QCOMPARE(status(), QString("Start scanning..."));
        QCOMPARE(count(), QString("Image recived:0"));
        QVERIFY(!button("pbtn_cancelScan")->isVisible());
        QVERIFY(!button("pbtn_close")->isVisible());
        const Qt::WindowFlags flags = dialog()->windowFlags();
        // WindowType_Mask strips the hint bits, so this checks only that the window type is
        // Qt::Dialog, whatever hints are also set.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    }

    // Each row sends one event with a text and a code. "expected" is the status afterwards, and
    // "scanning" says whether Cancel shows. For event 8, code 0 gives a fixed text and a nonzero
    // code shows the text as sent, even a missing one. Event 9 leaves the initial status and no
    // Cancel button.
    void workingTexts_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("scanning");

        QTest::newRow("code 0 ignores data")
            << 8 << QByteArray("ignored") << 0 << QString("Start scan...") << true;
        QTest::newRow("code shows data")
            << 8 << QByteArray("warming up") << 5 << QString("warming up") << true;
        QTest::newRow("code without data") << 8 << QByteArray() << 5 << QString() << true;
        // The label's format is PlainText (checked below), so tags sent by the backend appear as
        // characters instead of being rendered.
        QTest::newRow("backend text stays plain")
            << 8 << QByteArray("<b>warm</b>") << 5 << QString("<b>warm</b>") << true;
        QTest::newRow("unknown event")
            << 9 << QByteArray("x") << 1 << QString("Start scanning...") << false;
    }

    void workingTexts()
    {
        QFETCH(int, event);
        QFETCH(QByteArray, data);
        QFETCH(int, code);
        QFETCH(QString, expected);
        QFETCH(bool, scanning);

        ResultRecorder recorder;
        ui_notify_func notify;
        QVERIFY(open(recorder, notify) != nullptr);
        // isNull tells a default QByteArray, which is sent as nullptr, apart from a text.
        notifyFromScanThread(notify, event, data.isNull() ? nullptr : data.constData(), code);
        // For the unknown event the expected button state is already true at once, so the poll
        // passes immediately. The 50 ms wait is what gives the queued event time to be handled
        // before the exact status comparison.
        QTRY_COMPARE(button("pbtn_cancelScan")->isVisible(), scanning);
        QTest::qWait(50);
        QCOMPARE(status(), expected);
        QVERIFY(!button("pbtn_close")->isVisible());
        QCOMPARE(dialog()->findChild<QLabel*>("label")->textFormat(), Qt::PlainText);
    }

    // Rows for the end-of-run event. Code 0 ignores the text and shows a fixed message, while
    // codes 257 and 7 show the text as sent. Only the rows with codes 0 and 257 expect the dialog
    // to close by itself.
    void runEnds_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("closesItself");

        QTest::newRow("normal end")
            << 0 << QByteArray("ignored") << QString("Scan completed") << true;
        QTest::newRow("device stopped (257)")
            << 257 << QByteArray("Stopped by device") << QString("Stopped by device") << true;
        QTest::newRow("no more paper after a kept double feed (7)")
            << 7 << QByteArray("Document feeder out of documents")
            << QString("Document feeder out of documents") << false;
    }

    void runEnds()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        QFETCH(bool, closesItself);

        ResultRecorder recorder;
        ui_notify_func notify;
        QPointer<Dialog_progress_ui> shown = open(recorder, notify);
        notifyFromScanThread(notify, NOTIFY_SCAN_WORKING, nullptr, 0);
        // Three received pages should bring the running counter to 3 before the run ends.
        for (int page = 0; page < 3; ++page)
            notifyFromScanThread(notify, NOTIFY_IMAGE_RECEIVED, nullptr, 0);
        QTRY_COMPARE(count(), QString("Image recived:3"));

        // At the end, the counter switches from the running format to a total that keeps the same
        // number, 3.
        notifyFromScanThread(notify, NOTIFY_SCAN_FINISHED, text.constData(), code);
        // The clock restarts at the end event, so elapsedMs measures the time from the end of the
        // run to the report. In self-closing rows that time must be at least 1400 ms but within
        // the 4000 ms wait.
        recorder.restartClock();
        QTRY_COMPARE(status(), expected);
        QCOMPARE(count(), QString("Total scanned images: 3"));
        QVERIFY(button("pbtn_close")->isVisible());
        QVERIFY(!button("pbtn_cancelScan")->isVisible());

        if (closesItself) {
            QTRY_VERIFY_WITH_TIMEOUT(shown.isNull(), 4000);
            QTRY_COMPARE(recorder.count(), size_t(1));
            const auto report = recorder.reports().front();
            QCOMPARE(report.result, UI_RESULT_CLOSE_NORMAL);
            QVERIFY2(report.elapsedMs >= 1400, qPrintable(QString::number(report.elapsedMs)));
            // The report must come from a thread other than the one running the test, which is the
            // GUI thread.
            QVERIFY(report.thread != std::this_thread::get_id());
            return;
        }
        // For code 7 the dialog is still up 1300 ms after the end, with nothing reported; only the
        // Close press ends it.
        QTest::qWait(1300);
        QVERIFY(!shown.isNull() && shown->isVisible());
        QCOMPARE(recorder.count(), size_t(0));

        // Cancel after the end is too late to mean anything.
        button("pbtn_cancelScan")->click();
        recorder.restartClock();
        // Exactly one close-normal report follows the press, so the Cancel click made none. It
        // arrives at least 450 ms later, the same delay that
        // closeLeavesTheGuiThreadFreeUntilItsReport measures.
        QTest::mouseClick(button("pbtn_close"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shown.isNull(), 3000);
        QCOMPARE(recorder.count(), size_t(1));
        QCOMPARE(recorder.reports().front().result, UI_RESULT_CLOSE_NORMAL);
        QVERIFY(recorder.reports().front().elapsedMs >= 450);
    }

    // A working event after a finish starts a new run, so the counter returns to the running
    // format and counts from zero. The second run shows 1, not 2.
    void pageCountRestartsAfterFinish()
    {
        ResultRecorder recorder;
        ui_notify_func notify;
        QVERIFY(open(recorder, notify) != nullptr);
        notifyFromScanThread(notify, NOTIFY_SCAN_WORKING, nullptr, 0);
        notifyFromScanThread(notify, NOTIFY_IMAGE_RECEIVED, nullptr, 0);
        notifyFromScanThread(notify, NOTIFY_SCAN_FINISHED, "Jammed", 9);
        QTRY_COMPARE(count(), QString("Total scanned images: 1"));
        notifyFromScanThread(notify, NOTIFY_SCAN_WORKING, nullptr, 0);
        notifyFromScanThread(notify, NOTIFY_IMAGE_RECEIVED, nullptr, 0);
        QTRY_COMPARE(count(), QString("Image recived:1"));
    }

    // Cancel is reported at once, as close-cancel, in under 400 ms and off the GUI thread. The
    // dialog stays up with both buttons hidden until the end event; then Close appears, and
    // pressing it makes a second report, close-normal.
    void cancelReportsAtOnceAndWaitsForTheEnd()
    {
        ResultRecorder recorder;
        ui_notify_func notify;
        QPointer<Dialog_progress_ui> shown = open(recorder, notify);
        notifyFromScanThread(notify, NOTIFY_SCAN_WORKING, nullptr, 0);
        QTRY_VERIFY(button("pbtn_cancelScan")->isVisible());

        recorder.restartClock();
        QTest::mouseClick(button("pbtn_cancelScan"), Qt::LeftButton);
        // The status text and the hidden buttons change inside the click itself, so these checks
        // need no polling.
        QCOMPARE(status(), QString("Stop scanning..."));
        QVERIFY(!button("pbtn_cancelScan")->isVisible());
        QVERIFY(!button("pbtn_close")->isVisible());
        QTRY_COMPARE(recorder.count(), size_t(1));
        const auto cancel = recorder.reports().front();
        QCOMPARE(cancel.result, UI_RESULT_CLOSE_CANCEL);
        QVERIFY(cancel.elapsedMs < 400);
        QVERIFY(cancel.thread != std::this_thread::get_id());

        notifyFromScanThread(notify, NOTIFY_SCAN_FINISHED, "Operation was cancelled", 2);
        QTRY_VERIFY(button("pbtn_close")->isVisible());
        // After a cancelled run the dialog is still there 1200 ms after the end event, waiting for
        // Close.
        QTest::qWait(1200);
        QVERIFY(!shown.isNull());
        QTest::mouseClick(button("pbtn_close"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shown.isNull(), 3000);
        QCOMPARE(recorder.count(), size_t(2));
        QCOMPARE(recorder.reports().back().result, UI_RESULT_CLOSE_NORMAL);
    }

    // While scanning, Escape, Return and a close request from the window system all leave the
    // dialog visible and make no report. This holds even though a plain QDialog would reject on
    // Escape.
    void escReturnAndWindowCloseChangeNothing()
    {
        ResultRecorder recorder;
        ui_notify_func notify;
        QPointer<Dialog_progress_ui> shown = open(recorder, notify);
        notifyFromScanThread(notify, NOTIFY_SCAN_WORKING, nullptr, 0);
        QTRY_VERIFY(button("pbtn_cancelScan")->isVisible());

        QTest::keyClick(shown, Qt::Key_Escape);
        QTest::keyClick(shown, Qt::Key_Return);
        shown->windowHandle()->close();
        QTest::qWait(100);
        QVERIFY(!shown.isNull() && shown->isVisible());
        QCOMPARE(recorder.count(), size_t(0));
    }

    // The two queued calls to the close slot stand for a press and the self-close timer firing
    // together. Even after 1200 ms more, only one report may arrive.
    void closeRequestedTwiceClosesOnce()
    {
        ResultRecorder recorder;
        ui_notify_func notify;
        QPointer<Dialog_progress_ui> shown = open(recorder, notify);
        notifyFromScanThread(notify, NOTIFY_SCAN_FINISHED, nullptr, 0);
        QTRY_VERIFY(button("pbtn_close")->isVisible());
        // A press and the timer's queued timeout both arrive.
        QMetaObject::invokeMethod(shown, "on_pbtn_close_clicked", Qt::QueuedConnection);
        QMetaObject::invokeMethod(shown, "on_pbtn_close_clicked", Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(shown.isNull(), 3000);
        QTest::qWait(1200);
        QCOMPARE(recorder.count(), size_t(1));
    }

    void closeLeavesTheGuiThreadFreeUntilItsReport()
    {
        ResultRecorder recorder;
        ui_notify_func notify;
        QPointer<Dialog_progress_ui> shown = open(recorder, notify);
        notifyFromScanThread(notify, NOTIFY_SCAN_FINISHED, "Jammed", 9);
        QTRY_VERIFY(button("pbtn_close")->isVisible());

        recorder.restartClock();
        QTest::mouseClick(button("pbtn_close"), Qt::LeftButton);
        // The press returns before the delayed report; the dialog is gone
        // from the screen but kept until the report has been made.
        QCOMPARE(recorder.count(), size_t(0));
        QVERIFY(!shown.isNull());
        QVERIFY(!shown->isVisible());
        QTRY_COMPARE(recorder.count(), size_t(1));
        // The report comes at least 450 ms after the press. The dialog is deleted only after that,
        // and no second report follows.
        QVERIFY(recorder.reports().front().elapsedMs >= 450);
        QTRY_VERIFY(shown.isNull());
        QCOMPARE(recorder.count(), size_t(1));
    }

    // close_ui(1) deletes the dialog at once (the QPointer is null on the next line) and
    // suppresses the report. The 1800 ms wait outlasts the self-close delay measured in runEnds,
    // so a late report would be caught.
    void quietCloseReportsNothing()
    {
        ResultRecorder recorder;
        ui_notify_func notify;
        QPointer<Dialog_progress_ui> shown = open(recorder, notify);
        notifyFromScanThread(notify, NOTIFY_SCAN_WORKING, nullptr, 0);
        notifyFromScanThread(notify, NOTIFY_SCAN_FINISHED, nullptr, 0);
        QTRY_VERIFY(button("pbtn_close")->isVisible());
        close_ui(1);
        QVERIFY(shown.isNull());
        QTest::qWait(1800);
        QCOMPARE(recorder.count(), size_t(0));

        // The notify function outlives its dialog and then does nothing.
        notifyFromScanThread(notify, NOTIFY_IMAGE_RECEIVED, nullptr, 0);
        QTest::qWait(20);
        // The late event must not bring up a new dialog.
        QVERIFY(dialog() == nullptr);
    }

    // The handler calls close_ui(1) while the dialog's own close is under way. Both must finish
    // within 4000 ms and yield exactly one report.
    void closeReportAnsweredWithCloseUi()
    {
        // The caller's handler answers the close report with close_ui(1) on
        // the reporting thread, as the SANE access library does.
        ResultRecorder recorder;
        ui_notify_func notify;
        QPointer<Dialog_progress_ui> shown = open(recorder, notify, [](ui_result result) {
            if (result == UI_RESULT_CLOSE_NORMAL)
                close_ui(1);
        });
        notifyFromScanThread(notify, NOTIFY_SCAN_FINISHED, nullptr, 0);
        QTRY_VERIFY_WITH_TIMEOUT(shown.isNull(), 4000);
        QCOMPARE(recorder.count(), size_t(1));
    }

    // A second open while the first dialog's delayed close report is pending makes that report at
    // once, in under 450 ms, to the first recorder. The first handler then calls close_ui(1), yet
    // the replacement must stay visible, and the second recorder must receive nothing.
    void replacedDialogReportsToItsOwnCaller()
    {
        ResultRecorder first;
        ui_notify_func firstNotify;
        QPointer<Dialog_progress_ui> old = open(first, firstNotify, [](ui_result result) {
            if (result == UI_RESULT_CLOSE_NORMAL)
                close_ui(1);
        });
        notifyFromScanThread(firstNotify, NOTIFY_SCAN_FINISHED, "Jammed", 9);
        QTRY_VERIFY(button("pbtn_close")->isVisible());
        first.restartClock();
        QTest::mouseClick(button("pbtn_close"), Qt::LeftButton);

        // A new run starts while the old dialog's close report is pending.
        ResultRecorder second;
        ui_notify_func secondNotify;
        QPointer<Dialog_progress_ui> replacement = open(second, secondNotify);
        // The old report is made at once, before its dialog goes.
        QVERIFY(old.isNull());
        QCOMPARE(first.count(), size_t(1));
        QVERIFY(first.reports().front().elapsedMs < 450);
        QTest::qWait(200);
        QVERIFY(!replacement.isNull() && replacement->isVisible());
        QCOMPARE(second.count(), size_t(0));
    }
};

int main(int argc, char** argv)
{
    // A QApplication is required because the dialogs under test are widgets.
    QApplication app(argc, argv);
    ProgressDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_progress_dialog.moc"

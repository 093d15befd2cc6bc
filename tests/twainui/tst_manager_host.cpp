// Host mode: the process runs its own Qt application, so Manager joins the
// caller's thread. One Manager serves every call until close_ui(-1).
#include "NyTwainUI.h"

#include "entry/manager_thread.h"
#include "manager/manager.h"
#include "progress/dialog_progress_ui.h"
#include "settings/ny_settingdialog.h"

#include "fake_device.h"

#include "langkit.h"
#include "modal_answerer.h"
#include "result_recorder.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace nytwainui;

namespace {

// Starts Manager without leaving a dialog behind.
void startManager()
{
    // The notify slot only has to exist for show_progress_ui to accept the call. close_ui(1) then
    // closes the progress dialog and leaves Manager running.
    ui_notify_func notify;
    show_progress_ui(nullptr, nullptr, &notify);
    close_ui(1);
}

} // namespace

// The slots run in declaration order against one process-wide Manager, and each test ends by
// calling close_ui(-1) so nothing carries over.
class ManagerHostTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: nothing exists yet.
    void closeBeforeInitDoesNothing()
    {
        // Every flag, -1 included, returns 0 and creates nothing while no Manager exists.
        for (int flags : {0, 1, 2, 4, -1})
            QCOMPARE(close_ui(flags), 0);
        QVERIFY(currentManager() == nullptr);
    }

    void oneManagerUntilCloseAll()
    {
        startManager();
        Manager* first = currentManager();
        QVERIFY(first != nullptr);
        QCOMPARE(first->thread(), QThread::currentThread());
        startManager();
        QCOMPARE(currentManager(), first);

        // The QPointer shows that close_ui(-1) has deleted Manager before it returns.
        QPointer<Manager> gone = first;
        QCOMPARE(close_ui(-1), 0);
        QVERIFY(currentManager() == nullptr);
        QVERIFY(gone.isNull());
        startManager();
        QVERIFY(currentManager() != nullptr);
        close_ui(-1);
    }

    void translationFollowsCodePage_data()
    {
        QTest::addColumn<unsigned>("codePage");
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("qt");

        // Each row gives one string from the library's own catalogue and the text Qt's own
        // catalogue uses for Cancel.
        QTest::newRow("950 traditional Chinese")
            << 950u << QString::fromUtf8("掃描完成") << QString::fromUtf8("取消");
        QTest::newRow("936 simplified Chinese")
            << 936u << QString::fromUtf8("扫描完成") << QString::fromUtf8("取消");
        QTest::newRow("20127 English")
            << 20127u << QString("Start scanning...") << QString("Cancel");
    }

    void translationFollowsCodePage()
    {
        QFETCH(unsigned, codePage);
        QFETCH(QString, library);
        QFETCH(QString, qt);

        // The previous close_ui(-1) removed Manager, so each row builds a fresh one after the code
        // page is set.
        QCOMPARE(lang_set_code_page(codePage), 0);
        startManager();
        const char* source = codePage == 20127 ? "start scanning" : "Scan completed";
        QCOMPARE(QCoreApplication::translate("Dialog_progress_ui", source), library);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), qt);
        close_ui(-1);
        // Closing everything takes the translations away with Manager.
        QCOMPARE(QCoreApplication::translate("Dialog_progress_ui", "Scan completed"),
                 QString("Scan completed"));
    }

    void closeFlagsAfterInit()
    {
        lang_set_code_page(20127);
        ResultRecorder recorder;
        ui_notify_func notify;
        QCOMPARE(show_progress_ui(nullptr, recorder.callable(), &notify), 0);
        QPointer<Dialog_progress_ui> dialog = currentManager()->progressUi();
        // Flags 0, 2 and 4 leave the progress dialog open.
        for (int flags : {0, 2, 4}) {
            QCOMPARE(close_ui(flags), 0);
            QVERIFY(!dialog.isNull());
        }
        QCOMPARE(close_ui(-1), 0);
        QVERIFY(dialog.isNull());
        QVERIFY(currentManager() == nullptr);
        // A notify call after everything closed is harmless.
        notify(NOTIFY_IMAGE_RECEIVED, nullptr, 0);
        // Gives any queued or timed delivery time to arrive before the reports are counted.
        QTest::qWait(700);
        QCOMPARE(recorder.count(), size_t(0));
    }

    void progressWithoutNotifySlotIsRefused()
    {
        // Without a notify slot the call returns 3 and opens nothing, though Manager has been
        // created, as the dereference shows.
        QCOMPARE(show_progress_ui(nullptr, nullptr, nullptr), 3);
        QVERIFY(currentManager()->progressUi() == nullptr);
        close_ui(-1);
    }

    void messageBoxShowsPlainText()
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::TextFormat format = Qt::RichText;
        QString title;
        QString text;
        // Fires once the modal box runs inside show_messagebox_ui, copies what the box shows, then
        // presses OK so the call can return.
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            icon = box->icon();
            format = box->textFormat();
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        // The tags must appear literally in plain-text format, and the text must equal the UTF-8
        // decoding of these bytes.
        char message[] = "<b>Paper jam</b> in \xe8\xbe\x93\xe7\xa8\xbf\xe5\x99\xa8";
        QCOMPARE(show_messagebox_ui(nullptr, 0, message, 0), 0);
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(title, QString("Prompt"));
        QCOMPARE(text, QString::fromUtf8(message));
        close_ui(-1);
    }

    void callsFromAnotherThreadWaitForTheAnswer()
    {
        startManager();
        ModalAnswerer answerer;
        // The handler runs for each modal dialog. It picks the second row in the device list and
        // leaves the progress dialog that follows open.
        answerer.setHandler([](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>("listWidget");
            if (list == nullptr)
                return; // the progress dialog, shown next
            list->setCurrentRow(1);
            QTest::mouseClick(dialog->findChild<QPushButton*>("pbtn_ok"), Qt::LeftButton);
        });
        std::atomic<int> chosen{0};
        std::atomic<bool> notifyFilled{false};
        std::atomic<bool> done{false};
        // The worker plays a caller on another thread, and each exported call waits for Manager on
        // the test thread to answer.
        std::thread caller([&] {
            chosen = choose_scanner({{4, "A - 1", "S1"}, {9, "A - 1", "S2"}});
            ui_notify_func notify;
            show_progress_ui(nullptr, nullptr, &notify);
            notifyFilled = static_cast<bool>(notify);
            done = true;
        });
        // QTRY keeps the test thread's event loop running so the dialogs can be answered. Joining
        // first would block the loop the worker is waiting on.
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 5000);
        caller.join();
        QCOMPARE(chosen.load(), 9);
        QVERIFY(notifyFilled.load());
        QVERIFY(currentManager()->progressUi() != nullptr);
        close_ui(-1);
    }

    void settingsDialogWithoutParentStaysOnTop()
    {
        SANEAPI api = fake_device::api();
        ResultRecorder recorder;
        QCOMPARE(show_setting_ui(this, nullptr, &api, "Model X 200", false, recorder.callable(),
                                 nullptr),
                 0);
        QPointer<ny_settingdialog> dialog = currentManager()->settingUi();
        QVERIFY(!dialog.isNull() && dialog->isVisible() && dialog->isModal());
        QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        // A scan's progress dialog opens over the settings dialog.
        ui_notify_func notify;
        QCOMPARE(show_progress_ui(nullptr, nullptr, &notify), 0);
        // A progress dialog opened meanwhile gets the settings dialog as its parent.
        QCOMPARE(currentManager()->progressUi()->parentWidget(), dialog.data());
        close_ui(1);

        // close_ui(2) deletes the settings dialog without reporting a result.
        close_ui(2);
        QVERIFY(dialog.isNull());
        QCOMPARE(recorder.count(), size_t(0));
        close_ui(-1);
    }

    void replacedSettingsDialogReportsNothing()
    {
        SANEAPI api = fake_device::api();
        ResultRecorder first;
        ResultRecorder second;
        std::atomic<int> closeCalls{0};
        show_setting_ui(this, nullptr, &api, "Model X 200", false, first.callable(), nullptr);
        QPointer<ny_settingdialog> old = currentManager()->settingUi();
        // Opening a second settings dialog deletes the first one, which reports nothing to its
        // callback.
        show_setting_ui(this, nullptr, &api, "Model X 200", false,
                        second.callable([&closeCalls](ui_result result) {
                            // The SANE access library answers with close_ui(2).
                            if (result == UI_RESULT_CLOSE_SETTING) {
                                ++closeCalls;
                                close_ui(2);
                            }
                        }),
                        nullptr);
        QVERIFY(old.isNull());
        QCOMPARE(first.count(), size_t(0));

        QPointer<ny_settingdialog> current = currentManager()->settingUi();
        QVERIFY(!current.isNull());
        // A user close reports UI_RESULT_CLOSE_SETTING once. The callback's close_ui(2) runs
        // inside that report, and the dialog is still cleaned up afterwards.
        current->close();
        QTRY_VERIFY(current.isNull());
        QCOMPARE(second.count(), size_t(1));
        QCOMPARE(second.reports().front().result, UI_RESULT_CLOSE_SETTING);
        QCOMPARE(closeCalls.load(), 1);
        QVERIFY(currentManager()->settingUi() == nullptr);
        close_ui(-1);
    }

    void disarmedSettingsDialogClosesWithoutReport()
    {
        SANEAPI api = fake_device::api();
        ResultRecorder recorder;
        show_setting_ui(this, nullptr, &api, "Model X 200", false, recorder.callable(), nullptr);
        Manager* manager = currentManager();
        QPointer<ny_settingdialog> dialog = manager->settingUi();
        // clear_functions drops the stored callbacks, so the close below reports to no one.
        manager->clear_functions();
        QVERIFY(!dialog.isNull());
        dialog->close();
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(manager->settingUi() == nullptr);
        QCOMPARE(close_ui(2), 0);
        QCOMPARE(recorder.count(), size_t(0));
        close_ui(-1);
    }
};

int main(int argc, char** argv)
{
    // Manager and every dialog need the QApplication to exist first.
    QApplication app(argc, argv);
    ManagerHostTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_manager_host.moc"

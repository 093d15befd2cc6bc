// The settings dialog as the SANE access library opens it: through
// show_setting_ui in host mode, with the library's English texts, and with
// scan events from the host's scan thread reaching it through Manager.
#include "settings_fixture.h"

#include "NyTwainUI.h"
#include "entry/manager_thread.h"
#include "manager/manager.h"
#include "modal_answerer.h"
#include "scan_thread.h"
#include "scheme/scheme_store.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

using namespace nytwainui;

namespace {

// Notes the dialog's changes of state and its close events, in their order.
class StateChanges : public QObject
{
public:
    explicit StateChanges(QWidget* watched) { watched->installEventFilter(this); }

    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            seen << (static_cast<QWidget*>(watched)->isEnabled() ? "enabled" : "disabled");
        } else if (event->type() == QEvent::Close) {
            seen << "closed";
        }
        return false;
    }
};

// The simulated scanner's settings dialog as show_setting_ui opens it in host
// mode; the notify slot starts out as given.
struct HostDialog
{
    explicit HostDialog(const std::shared_ptr<QList<int>>& results, ui_notify_func slot = nullptr)
        : notify(std::move(slot))
    {
        scanner_cfg_ = store.store();
        const int status = show_setting_ui(
            scanner.handle(), nullptr, scanner.api(), "TavScan-S600 1", true,
            [results](ui_result result) { results->append(result); }, &notify);
        scanner_cfg_ = nullptr;
        if (status == 0) {
            dialog = currentManager()->settingUi();
        }
    }

    SimulatedScanner scanner;
    StoreFile store;
    ui_notify_func notify;
    QPointer<ny_settingdialog> dialog;
};

} // namespace

class SettingDialogHostTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<QList<int>> m_results = std::make_shared<QList<int>>();

private slots:
    void cleanup()
    {
        close_ui(-1);
        m_results->clear();
    }

    void englishTexts()
    {
        HostDialog opened(m_results);
        auto& [scanner, store, notify, dialog] = opened;
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->findChild<QComboBox*>("comboBox_scheme")->itemText(0),
                 QString("Default setting"));
        QCOMPARE(dialog->findChild<QPushButton*>("pushButton_ok")->text(), QString("OK"));
        QCOMPARE(dialog->findChild<QPushButton*>("pushButton_addNew")->text(), QString("Add new"));
    }

    // Working disables the dialog and keeps it open; the end of the run
    // shows the backend's text and closes it with the scan's result.
    void scanEventsFromTheScanThread()
    {
        ModalAnswerer answerer;
        HostDialog opened(m_results);
        auto& [scanner, store, notify, dialog] = opened;
        QVERIFY(dialog != nullptr);
        QVERIFY(static_cast<bool>(notify));

        notifyFromScanThread(notify, NOTIFY_SCAN_WORKING, nullptr, 0);
        QTRY_VERIFY(!dialog->isEnabled());
        dialog->close();
        QTest::qWait(20);
        QVERIFY(!dialog.isNull());
        notifyFromScanThread(notify, NOTIFY_IMAGE_RECEIVED, nullptr, 0);

        notifyFromScanThread(notify, NOTIFY_SCAN_FINISHED, "Paper jam", 9);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().front().text, QString("Paper jam"));
        QCOMPARE(*m_results, QList<int>({UI_RESULT_CLOSE_NORMAL}));
        QVERIFY(currentManager()->settingUi() == nullptr);
    }

    // A scan thread that does not wait between its events: each reaches the
    // dialog once and in the order sent.
    void eventsArriveInOrderAndOnce()
    {
        ModalAnswerer answerer;
        HostDialog opened(m_results);
        auto& [scanner, store, notify, dialog] = opened;
        QVERIFY(dialog != nullptr);
        StateChanges changes(dialog);

        std::thread scan([&opened] {
            opened.notify(NOTIFY_SCAN_WORKING, nullptr, 0);
            for (int page = 0; page < 3; ++page) {
                opened.notify(NOTIFY_IMAGE_RECEIVED, nullptr, 0);
            }
            opened.notify(NOTIFY_SCAN_FINISHED, nullptr, 0);
        });
        scan.join();

        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(changes.seen, QStringList({"disabled", "enabled", "closed"}));
        QVERIFY(answerer.seenBoxes().isEmpty());
        QCOMPARE(*m_results, QList<int>({UI_RESULT_CLOSE_NORMAL}));
    }

    // The caller's buffer is its own again once the call returned: the text
    // is read before that.
    void textIsReadBeforeTheCallReturns()
    {
        ModalAnswerer answerer;
        HostDialog opened(m_results);
        auto& [scanner, store, notify, dialog] = opened;
        QVERIFY(dialog != nullptr);

        char text[16] = "Paper jam";
        std::thread scan([&opened, &text] {
            opened.notify(NOTIFY_SCAN_FINISHED, text, 9);
            std::strcpy(text, "reused");
        });
        scan.join();

        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().front().text, QString("Paper jam"));
    }

    // The scan thread keeps sending while the dialog is closed under it:
    // what arrives after the close reaches nobody, and a quiet close reports
    // nothing.
    void eventsRacingTheCloseAreDropped()
    {
        HostDialog opened(m_results);
        auto& [scanner, store, notify, dialog] = opened;
        QVERIFY(dialog != nullptr);

        std::atomic<bool> closed{false};
        std::thread scan([&opened, &closed] {
            int afterClose = 0;
            while (afterClose < 200) {
                opened.notify(NOTIFY_SCAN_WORKING, nullptr, 0);
                if (closed) {
                    ++afterClose;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
        QTRY_VERIFY(!dialog->isEnabled());
        close_ui(2);
        closed = true;
        QTRY_VERIFY(dialog.isNull());
        scan.join();
        QCoreApplication::processEvents();

        QVERIFY(m_results->isEmpty());
        QVERIFY(currentManager()->settingUi() == nullptr);
    }

    // The host closes the dialog while its scan-end message waits for the
    // operator: the message goes with the dialog, and nothing touches the
    // dialog after it went.
    void aCloseWhileTheScanEndMessageWaitsIsQuiet()
    {
        HostDialog opened(m_results);
        auto& [scanner, store, notify, dialog] = opened;
        QVERIFY(dialog != nullptr);

        bool closedUnderTheBox = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&closedUnderTheBox] {
            if (!closedUnderTheBox &&
                qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr) {
                closedUnderTheBox = true;
                close_ui(2);
            }
        });
        watch.start(10);
        notifyFromScanThread(notify, NOTIFY_SCAN_FINISHED, "Paper jam", 9);
        QTRY_VERIFY(closedUnderTheBox);
        QTRY_VERIFY(dialog.isNull());
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(currentManager()->settingUi() == nullptr);
    }

    // The notify slot takes the library's function; an event after the
    // dialog went reaches nobody.
    void notifySlotIsFilledAndOutlivesTheDialog()
    {
        HostDialog opened(m_results, [](int, void*, int) { QFAIL("the old function stayed"); });
        auto& [scanner, store, notify, dialog] = opened;
        QVERIFY(dialog != nullptr);
        close_ui(2);
        QTRY_VERIFY(dialog.isNull());
        notifyFromScanThread(notify, NOTIFY_SCAN_WORKING, nullptr, 0);
        notifyFromScanThread(notify, NOTIFY_SCAN_FINISHED, "Paper jam", 9);
        QTest::qWait(20);
        QVERIFY(m_results->isEmpty());
        QVERIFY(currentManager()->settingUi() == nullptr);
    }

    // A normal end carries no text: no message, the dialog closes.
    void normalEndShowsNothing()
    {
        ModalAnswerer answerer;
        HostDialog opened(m_results);
        auto& [scanner, store, notify, dialog] = opened;
        notifyFromScanThread(notify, NOTIFY_SCAN_WORKING, nullptr, 0);
        notifyFromScanThread(notify, NOTIFY_SCAN_FINISHED, "ignored", 0);
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(answerer.seenBoxes().isEmpty());
    }
};

QTEST_MAIN(SettingDialogHostTest)
#include "tst_settingdialog_host.moc"

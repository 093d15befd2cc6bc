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
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace nytwainui;

class SettingDialogHostTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<QList<int>> m_results = std::make_shared<QList<int>>();

    ny_settingdialog* open(SimulatedScanner& scanner, StoreFile& store, ui_notify_func& notify)
    {
        scanner_cfg_ = store.store();
        auto results = m_results;
        const int status = show_setting_ui(
            scanner.handle(), nullptr, scanner.api(), "TavScan-S600 1", true,
            [results](ui_result result) { results->append(result); }, &notify);
        scanner_cfg_ = nullptr;
        return status == 0 ? currentManager()->settingUi() : nullptr;
    }

private slots:
    void cleanup()
    {
        close_ui(-1);
        m_results->clear();
    }

    void englishTexts()
    {
        SimulatedScanner scanner;
        StoreFile store;
        ui_notify_func notify;
        QPointer<ny_settingdialog> dialog = open(scanner, store, notify);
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
        SimulatedScanner scanner;
        StoreFile store;
        ui_notify_func notify;
        ModalAnswerer answerer;
        QPointer<ny_settingdialog> dialog = open(scanner, store, notify);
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

    // The notify slot takes the library's function; an event after the
    // dialog went reaches nobody.
    void notifySlotIsFilledAndOutlivesTheDialog()
    {
        SimulatedScanner scanner;
        StoreFile store;
        ui_notify_func notify = [](int, void*, int) { QFAIL("the old function stayed"); };
        QPointer<ny_settingdialog> dialog = open(scanner, store, notify);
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
        SimulatedScanner scanner;
        StoreFile store;
        ui_notify_func notify;
        ModalAnswerer answerer;
        QPointer<ny_settingdialog> dialog = open(scanner, store, notify);
        notifyFromScanThread(notify, NOTIFY_SCAN_WORKING, nullptr, 0);
        notifyFromScanThread(notify, NOTIFY_SCAN_FINISHED, "ignored", 0);
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(answerer.seenBoxes().isEmpty());
    }
};

QTEST_MAIN(SettingDialogHostTest)
#include "tst_settingdialog_host.moc"

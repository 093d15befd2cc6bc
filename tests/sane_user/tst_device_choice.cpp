// The operator chooses the backend and the device in the settings library's
// choice dialogs; the library opens what was chosen.
#include "NySaneImpl.h"
#include "modal_answerer.h"
#include "sim_session.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Answers the next choice dialog: notes its entries, picks a row (or
// cancels when row is -1) with the named buttons.
struct ChoiceAnswer
{
    // Row to select in the dialog's list; -1 clicks the cancel button instead.
    int row = 0;
    // Object names of the dialog's buttons; the backend choice dialog uses pushButton_OK and
    // pushButton_Cancel, so those tests override them.
    const char* okButton = "pbtn_ok";
    const char* cancelButton = "pbtn_cancel";
    // Text of every list entry, in list order, filled when the dialog is answered.
    QStringList offered;

    ModalAnswerer::Handler handler()
    {
        // The lambda captures this, so the ChoiceAnswer must outlive the dialog; each test keeps
        // it on the stack until the open call returns.
        return [this](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>("listWidget");
            // Entries are read before a row is set; a dialog without listWidget offers nothing and
            // only gets its button clicked.
            for (int i = 0; list != nullptr && i < list->count(); ++i) {
                offered << list->item(i)->text();
            }
            if (row >= 0 && list != nullptr) {
                list->setCurrentRow(row);
            }
            auto* button = dialog->findChild<QPushButton*>(row >= 0 ? okButton : cancelButton);
            // The click ends the modal dialog so the library call that showed it can return.
            QTest::mouseClick(button, Qt::LeftButton);
        };
    }
};

std::string serialOf(NySaneDevice device)
{
    NySaneDeviceCustomInfo info{};
    // The call's result is not checked; the zero-initialized info is read as filled.
    NySane_GetDeviceCustomInfo(device, &info);
    return info.serialNumber;
}

// Two devices of one model with different names and serials, so the chosen one can be told apart
// by its serial.
const char kTwoOfOneModel[] = R"({"devices": [
    {"name": "TavScan-S600 1", "model": "TavScan S600", "serial": "S600-A1"},
    {"name": "TavScan-S600 2", "model": "TavScan S600", "serial": "S600-B2"}]})";

} // namespace

class DeviceChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    void chosenDeviceOfTwoOfOneModelOpens();
    void devicesWithEqualNamesAreBothOffered();
    void deviceThatDoesNotOpenIsLeftOut();
    void cancelledChoiceOpensNothing();
    void chosenBackendBecomesASource();
    void cancelledBackendChoiceOpensNothing();
};

void DeviceChoiceTest::chosenDeviceOfTwoOfOneModelOpens()
{
    SimScenario scenario(kTwoOfOneModel);
    SimSession session;
    QCOMPARE(session.openSource(), NYBASE_ERR_OK);
    ChoiceAnswer answer;
    answer.row = 1;
    ModalAnswerer answerer;
    answerer.setHandler(answer.handler());

    // The handler is installed before this call, which blocks in the modal dialog until the
    // handler answers it.
    QCOMPARE(NySane_OpenSelectedDevice(session.source, nullptr, &session.device), NYBASE_ERR_OK);
    QCOMPARE(answer.offered.size(), 2);
    // Entries start with the device name and may carry more text after it; row 1 is the second
    // device, S600-B2.
    QVERIFY(answer.offered[0].startsWith("TavScan-S600 1"));
    QVERIFY(answer.offered[1].startsWith("TavScan-S600 2"));
    char name[32];
    QCOMPARE(NySane_GetDeviceName(session.device, name, sizeof(name)), NYBASE_ERR_OK);
    QCOMPARE(QString(name), QString("TavScan-S600 2"));
    QCOMPARE(serialOf(session.device), std::string("S600-B2"));
    // The probes closed their handles: the other device opens too.
    NySaneDevice other = nullptr;
    QCOMPARE(NySane_OpenDevice(session.source, 0, &other, nullptr, 0), NYBASE_ERR_OK);
    QCOMPARE(NySane_CloseDevice(other), NYBASE_ERR_OK);
}

void DeviceChoiceTest::devicesWithEqualNamesAreBothOffered()
{
    SimScenario scenario(R"({"devices": [{"name": "TavScan", "serial": "S-1"},
                                         {"name": "TavScan", "serial": "S-2"}]})");
    SimSession session;
    QCOMPARE(session.openSource(), NYBASE_ERR_OK);
    ChoiceAnswer answer;
    ModalAnswerer answerer;
    answerer.setHandler(answer.handler());

    QCOMPARE(NySane_OpenSelectedDevice(session.source, nullptr, &session.device), NYBASE_ERR_OK);
    QCOMPARE(answer.offered.size(), 2);
    for (const QString& entry : answer.offered) {
        // Devices with equal names are offered with their serial in parentheses, so the two
        // entries stay distinct.
        QVERIFY2(entry.startsWith("TavScan(S-"), qPrintable(entry));
    }
}

void DeviceChoiceTest::deviceThatDoesNotOpenIsLeftOut()
{
    SimScenario scenario(kTwoOfOneModel);
    SimSession session;
    // Device 0 stays open in the session, so probing it fails and only the second device is
    // offered; row 0 of that one-entry list then picks S600-B2.
    QCOMPARE(session.openDevice(0), NYBASE_ERR_OK); // the first device is taken
    ChoiceAnswer answer;
    ModalAnswerer answerer;
    answerer.setHandler(answer.handler());

    NySaneDevice chosen = nullptr;
    QCOMPARE(NySane_OpenSelectedDevice(session.source, nullptr, &chosen), NYBASE_ERR_OK);
    QCOMPARE(answer.offered, QStringList{"TavScan-S600 2"});
    QCOMPARE(serialOf(chosen), std::string("S600-B2"));
    QCOMPARE(NySane_CloseDevice(chosen), NYBASE_ERR_OK);
}

void DeviceChoiceTest::cancelledChoiceOpensNothing()
{
    SimScenario scenario(kTwoOfOneModel);
    SimSession session;
    QCOMPARE(session.openSource(), NYBASE_ERR_OK);
    ChoiceAnswer answer;
    answer.row = -1;
    ModalAnswerer answerer;
    answerer.setHandler(answer.handler());

    NySaneDevice chosen = nullptr;
    // Cancelling answers NYSANE_ERR_FAIL and leaves the out handle null.
    QCOMPARE(NySane_OpenSelectedDevice(session.source, nullptr, &chosen), NYSANE_ERR_FAIL);
    QCOMPARE(chosen, nullptr);
    QCOMPARE(answer.offered.size(), 2);
    // Every probe handle was closed: both devices open.
    QCOMPARE(session.openDevice(0), NYBASE_ERR_OK);
    NySaneDevice second = nullptr;
    QCOMPARE(NySane_OpenDevice(session.source, 1, &second, nullptr, 0), NYBASE_ERR_OK);
    QCOMPARE(NySane_CloseDevice(second), NYBASE_ERR_OK);
}

void DeviceChoiceTest::chosenBackendBecomesASource()
{
    SimScenario scenario;
    SimSession session;
    QCOMPARE(NySane_CreateManager(&session.manager), NYBASE_ERR_OK);
    ChoiceAnswer answer;
    answer.okButton = "pushButton_OK";
    answer.cancelButton = "pushButton_Cancel";
    ModalAnswerer answerer;
    answerer.setHandler(answer.handler());

    // Row 0 is chosen; the test checks that the offered backends include tavsanesim and that the
    // chosen one becomes the session's source.
    QCOMPARE(NySane_OpenSelectedSource(session.manager, nullptr, &session.source), NYBASE_ERR_OK);
    QVERIFY(answer.offered.join(' ').contains("tavsanesim"));
    char name[32];
    QCOMPARE(NySane_GetSourceName(session.source, name, sizeof(name)), NYBASE_ERR_OK);
    QCOMPARE(QString(name), QString("tavsanesim"));
    // The source is already set, so openDevice uses it instead of opening the default source.
    QCOMPARE(session.openDevice(1), NYBASE_ERR_OK);
}

void DeviceChoiceTest::cancelledBackendChoiceOpensNothing()
{
    SimScenario scenario;
    SimSession session;
    QCOMPARE(NySane_CreateManager(&session.manager), NYBASE_ERR_OK);
    ChoiceAnswer answer;
    answer.row = -1;
    // okButton keeps its default, which goes unused because row -1 clicks cancel.
    answer.cancelButton = "pushButton_Cancel";
    ModalAnswerer answerer;
    answerer.setHandler(answer.handler());

    NySaneSource source = nullptr;
    QCOMPARE(NySane_OpenSelectedSource(session.manager, nullptr, &source), NYSANE_ERR_FAIL);
    QCOMPARE(source, nullptr);
    // Destroyed here and the member cleared so the session's destructor does not destroy it a
    // second time.
    QCOMPARE(NySane_DestroyManager(session.manager), NYBASE_ERR_OK);
    session.manager = nullptr;
}

// Expands to a main that creates the Qt application and runs each private slot as a test.
QTEST_MAIN(DeviceChoiceTest)
#include "tst_device_choice.moc"

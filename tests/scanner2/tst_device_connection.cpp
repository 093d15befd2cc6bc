// Device connection on the simulated scanner: the default device at start,
// the choice between its two devices, a cancelled choice, the roller check,
// the log exports, and the signals of a scan run's callbacks.
#include "main_window_fixture.h"

#include "device_user.h"
#include "modal_answerer.h"
#include "sim_scenario.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <future>
#include <memory>

namespace {

// Status-bar hint shown whenever no device is open; several tests compare against it both at start
// and after a failed or cancelled choice.
const QString kSelectHint =
    QStringLiteral("Please go to the menu bar 'Scan ->Select device source...' to select a device");

// Chooses a row of the device-choice dialog, or cancels it.
ModalAnswerer::Handler chooseDevice(int row, bool* sawWindowLocked, MainWindow* window)
{
    // The handler is called for each modal the answerer meets. Any modal without a child named
    // listWidget is left alone here, so message boxes and file dialogs pass through untouched.
    // row, the flag pointer and the window are captured by value, so both pointers must outlive
    // the handler.
    return [row, sawWindowLocked, window](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>(QStringLiteral("listWidget"));
        if (list == nullptr) {
            return;
        }
        // This is read while the choice is still open. It is true only if the window is disabled,
        // refuses close(), and has already dropped its device user. close() is called for real, so
        // a window that accepted it would really close.
        if (sawWindowLocked != nullptr) {
            *sawWindowLocked = !window->isEnabled() && !window->close() &&
                               MainWindowProbe(*window).deviceUser() == nullptr;
        }
        // A negative row (for example -1) presses Cancel instead of choosing, and window is never
        // dereferenced when sawWindowLocked is null.
        if (row < 0) {
            modal->findChild<QPushButton*>(QStringLiteral("pbtn_cancel"))->click();
            return;
        }
        // The row is selected before OK is clicked, so the dialog reads row 1 as the second device
        // in the list.
        list->setCurrentRow(row);
        modal->findChild<QPushButton*>(QStringLiteral("pbtn_ok"))->click();
    };
}

// Fills the save-file dialog in with a name, or cancels it.
ModalAnswerer::Handler saveLogAs(const QString& path, int* asked)
{
    // Every file dialog bumps *asked, even one that is then cancelled. Across two triggers the
    // count therefore goes 1 then 2; the counter must outlive the handler.
    return [path, asked](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            return;
        }
        ++*asked;
        // An empty path stands for an operator who cancels.
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed as an operator would: the name field takes a full path.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // accept is called by name through the meta-object, the same way as a button press would
        // reach it.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

// Matches by class name string, so only a visible top-level widget whose class is exactly
// Dialog_progress_ui counts; hidden or nested instances are ignored.
bool progressDialogShown()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return std::any_of(widgets.begin(), widgets.end(), [](const QWidget* widget) {
        return widget->isVisible() &&
               qstrcmp(widget->metaObject()->className(), "Dialog_progress_ui") == 0;
    });
}

} // namespace

// Receives the files that the window hands to the desktop.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    // Collects URLs in the order they were opened; cleanup() empties it between tests.
    QList<QUrl> urls;

public slots:
    // setUrlHandler looks this slot up by the name "open", so it must keep that name and take one
    // const QUrl&.
    void open(const QUrl& url) { urls << url; }
};

// Each test builds its own MainWindow, or a bare DeviceUser, against the simulated scanner, with a
// ModalAnswerer in place to handle every modal dialog.
class TestDeviceConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void withoutABackendOnlySelectingSaysWhereBackendsAreListed();
    void aBackendWithoutDevicesSaysSo();
    void choosingTheSecondDevice();
    void cancelledChoiceLeavesNoDevice();
    void settingsOpenTheDeviceDialog();
    void rollerLifeThresholds_data();
    void rollerLifeThresholds();
    void deviceWithoutRollerLifeIsNotWarned();
    void logExportToAChosenFile_data();
    void logExportToAChosenFile();
    void logExportRefusedByTheDevice_data();
    void logExportRefusedByTheDevice();
    void logExportsAreTheAdministrators();
    void scanCallbacksBecomeSignals_data();
    void scanCallbacksBecomeSignals();
    void aDroppedDoubleFeedQuestionFreesTheWorker();
    void scanEventsBecomeSignals();
    void deviceGoesDuringARun_data();
    void deviceGoesDuringARun();

private:
    Translations m_translations;
    // Lives for the whole run, because it is the registered handler for file URLs from
    // initTestCase onward.
    OpenedUrls m_opened;
};

void TestDeviceConnection::initTestCase()
{
    QVERIFY(m_translations.install());
    // File URLs the window opens land in m_opened instead of starting a desktop program, so the
    // tests can check exactly which file was opened.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
}

void TestDeviceConnection::cleanup()
{
    // Clearing the URLs and unsetting TAVSANESIM_SCENARIO keeps one test's opened files and
    // scenario from carrying into the next.
    m_opened.urls.clear();
    qunsetenv("TAVSANESIM_SCENARIO");
}

// The start stays silent; "Select device source..." says that no scanner
// was found and which backend list was read, and the status bar keeps its
// hint.
void TestDeviceConnection::withoutABackendOnlySelectingSaysWhereBackendsAreListed()
{
    // The empty temporary directory gives the backend list nothing to load. The old
    // SANE_CONFIG_DIR is kept so it can be put back at the end of the test.
    QTemporaryDir emptyConfig;
    const QByteArray configDir = qgetenv("SANE_CONFIG_DIR");
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(emptyConfig.path()));
    ModalAnswerer answerer;
    {
        MainWindow window(QStringLiteral("english"));
        MainWindowProbe probe(window);
        QVERIFY(probe.deviceUser() == nullptr);
        QCOMPARE(probe.statusText(), kSelectHint);
        QVERIFY(!probe.action("act_scannerSettings")->isEnabled());
        QVERIFY(probe.action("act_selectDevice")->isEnabled());
        // The start itself must raise no box, which differs from the no-devices case below.
        QVERIFY(answerer.seenBoxes().isEmpty());

        probe.action("act_selectDevice")->trigger();
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().at(0).title, QStringLiteral("Prompt"));
        // The message names the directory that was actually searched, so it carries the temporary
        // path.
        QCOMPARE(answerer.seenBoxes().at(0).text,
                 QStringLiteral("No scanner was found.\nScanner backends are looked for in the "
                                "backend list %1/dll.d.\nA program installed under a prefix "
                                "other than /usr needs SANE_CONFIG_DIR=<prefix>/etc/sane.d.")
                     .arg(emptyConfig.path()));
        QVERIFY(probe.deviceUser() == nullptr);
        QCOMPARE(probe.statusText(), kSelectHint);
        QVERIFY(window.isEnabled());
    }
    qputenv("SANE_CONFIG_DIR", configDir);
}

void TestDeviceConnection::aBackendWithoutDevicesSaysSo()
{
    QTemporaryDir folder;
    // A backend loads but reports an empty device list.
    QVERIFY(useSimScenario(folder.path(), R"({"devices": []})"));

    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    QVERIFY(probe.deviceUser() == nullptr);
    QCOMPARE(probe.statusText(), kSelectHint);
    // Here the start does speak: exactly one "Scanner not found!" prompt.
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).title, QStringLiteral("Prompt"));
    QCOMPARE(answerer.seenBoxes().at(0).text, QStringLiteral("Scanner not found!"));
}

void TestDeviceConnection::choosingTheSecondDevice()
{
    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    // At start the window opens the first simulated device on its own.
    QCOMPARE(probe.statusText(), QStringLiteral("Device TavScan-S600 1 is open"));

    bool sawWindowLocked = false;
    // Row 1 selects the second device; the flag records the window's state while the dialog is
    // open.
    answerer.setHandler(chooseDevice(1, &sawWindowLocked, &window));
    probe.action("act_selectDevice")->trigger();

    QVERIFY2(sawWindowLocked, "the old device is gone and the window refuses to close meanwhile");
    QVERIFY(probe.deviceUser() != nullptr);
    QCOMPARE(probe.statusText(), QStringLiteral("Device TavScan-S600 2 is open"));
    QVERIFY(window.isEnabled());
    // Once the choice is over, closing is allowed again.
    QVERIFY(probe.canClose());
    QVERIFY(probe.action("act_acquire")->isEnabled());
    QVERIFY(probe.action("act_scannerSettings")->isEnabled());
    QVERIFY(answerer.seenBoxes().isEmpty());
}

void TestDeviceConnection::cancelledChoiceLeavesNoDevice()
{
    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    // Cancelling after the old device was already dropped leaves no device at all, so the window
    // falls back to the hint.
    answerer.setHandler(chooseDevice(-1, nullptr, &window));
    probe.action("act_selectDevice")->trigger();

    QVERIFY(probe.deviceUser() == nullptr);
    QCOMPARE(probe.statusText(), kSelectHint);
    QVERIFY(!probe.action("act_scannerSettings")->isEnabled());
    QVERIFY(window.isEnabled());
    QVERIFY(probe.canClose());
    QVERIFY(answerer.seenBoxes().isEmpty());
}

// The settings dialog is modal but does not block: the command returns while
// it is open, and the device stays attached.
void TestDeviceConnection::settingsOpenTheDeviceDialog()
{
    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    probe.action("act_scannerSettings")->trigger();

    QDialog* settings = nullptr;
    // The dialog shows up after trigger() returns, so this polls; the assignment inside the
    // condition captures it.
    QTRY_VERIFY((settings = qobject_cast<QDialog*>(QApplication::activeModalWidget())) != nullptr);
    QVERIFY(settings->isVisible());
    QVERIFY(probe.deviceUser() != nullptr);
    QVERIFY(answerer.seenBoxes().isEmpty());
    settings->close();
    // Polled again because the modal goes away only after the event loop runs.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(probe.deviceUser() != nullptr);
    QCOMPARE(probe.statusText(), QStringLiteral("Device TavScan-S600 1 is open"));
}

void TestDeviceConnection::rollerLifeThresholds_data()
{
    QTest::addColumn<int>("life");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("reached");
    // Reached means the count is at or above the life. With life 10, counts 10 and 11 reach it and
    // 9 does not.
    QTest::newRow("count at life") << 10 << 10 << true;
    QTest::newRow("count beyond life") << 10 << 11 << true;
    QTest::newRow("one sheet short") << 10 << 9 << false;
    // A life of 0 means none was reported, so any count, even 500, is never reached.
    QTest::newRow("no life reported") << 0 << 0 << false;
    QTest::newRow("no life, some sheets") << 0 << 500 << false;
}

void TestDeviceConnection::rollerLifeThresholds()
{
    QFETCH(int, life);
    QFETCH(int, count);
    QFETCH(bool, reached);
    QCOMPARE(rollerLifeReached(life, count), reached);
}

// The simulated device cannot answer its roller life here, which reads as
// no life: nothing is said about the roller.
void TestDeviceConnection::deviceWithoutRollerLifeIsNotWarned()
{
    QTemporaryDir folder;
    // The scenario makes one device read fail; the test checks below that the reported roller life
    // comes back as 0.
    QVERIFY(useSimScenario(folder.path(), R"({"get_failures": ["0x885B"]})"));

    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    QVERIFY(probe.deviceUser() != nullptr);
    QCOMPARE(probe.deviceUser()->GetDeviceRollerLife(), 0);
    // This gives a queued warning time to appear before checking that none did.
    QTest::qWait(50);
    QVERIFY(answerer.seenBoxes().isEmpty());
}

void TestDeviceConnection::logExportToAChosenFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("driver log") << "act_driver_log";
    QTest::newRow("device log") << "act_device_log";
}

void TestDeviceConnection::logExportToAChosenFile()
{
    QFETCH(QString, command);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("exported.txt"));

    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    // The log export commands are enabled only for administrators.
    probe.setAdmin(true);
    // Command names come from the data column as QString and are turned into the char* that
    // probe.action takes.
    QAction* action = probe.action(command.toLatin1().constData());
    QVERIFY(action->isEnabled());

    int asked = 0;
    answerer.setHandler(saveLogAs(target, &asked));
    action->trigger();
    QCOMPARE(asked, 1);
    // The export must both write the chosen file and hand exactly that file to the desktop, which
    // m_opened captures.
    QVERIFY(QFileInfo::exists(target));
    QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(target)});
    QVERIFY(answerer.seenBoxes().isEmpty());

    // A cancelled choice exports nothing and says nothing.
    m_opened.urls.clear();
    // The file is removed so that the existence check after the cancel means something.
    QFile::remove(target);
    answerer.setHandler(saveLogAs(QString(), &asked));
    action->trigger();
    // The counter goes on from the first export, so 2 means the dialog was shown again.
    QCOMPARE(asked, 2);
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(m_opened.urls.isEmpty());
    QVERIFY(answerer.seenBoxes().isEmpty());
}

void TestDeviceConnection::logExportRefusedByTheDevice_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");
    // Each command is paired with the device read that the scenario makes fail.
    QTest::newRow("driver log") << QStringLiteral("act_driver_log") << QStringLiteral("0x9903");
    QTest::newRow("device log") << QStringLiteral("act_device_log") << QStringLiteral("0x9904");
}

// A device that cannot hand its log out is said to lack the operation, and
// nothing is opened.
void TestDeviceConnection::logExportRefusedByTheDevice()
{
    QFETCH(QString, command);
    QFETCH(QString, option);
    QTemporaryDir folder;
    // arg() places the option string inside the JSON failure list.
    QVERIFY(useSimScenario(folder.path(),
                           QStringLiteral(R"({"get_failures": ["%1"]})").arg(option).toUtf8()));

    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    probe.setAdmin(true);
    int asked = 0;
    answerer.setHandler(saveLogAs(folder.filePath(QStringLiteral("exported.txt")), &asked));
    probe.action(command.toLatin1().constData())->trigger();

    QCOMPARE(asked, 1);
    // Polled, since the box can come after trigger() returns.
    QTRY_COMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).title, QStringLiteral("Tips"));
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QStringLiteral("The device does not support this operation"));
    QVERIFY(m_opened.urls.isEmpty());
}

void TestDeviceConnection::logExportsAreTheAdministrators()
{
    ModalAnswerer answerer;
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    int asked = 0;
    answerer.setHandler(saveLogAs(QStringLiteral("/nonexistent/never.txt"), &asked));
    for (const char* name : {"act_driver_log", "act_device_log", "act_clearRoller"}) {
        // Without admin rights each command must be disabled or hidden.
        QVERIFY2(!probe.action(name)->isEnabled() || !probe.action(name)->isVisible(), name);
        // The slots are also called directly by their on_<name>_triggered names. A true return
        // proves each slot exists, and the checks below show it does nothing for a non-admin.
        QVERIFY(QMetaObject::invokeMethod(
            &window, QByteArray("on_").append(name).append("_triggered").constData()));
    }
    QTest::qWait(50);
    // None of the three slots opened a save dialog or a box.
    QCOMPARE(asked, 0);
    QVERIFY(answerer.seenBoxes().isEmpty());
}

void TestDeviceConnection::scanCallbacksBecomeSignals_data()
{
    QTest::addColumn<NyUInt>("type");
    QTest::addColumn<NyUInt>("answer");
    QTest::addColumn<QStringList>("expectedSignals");
    QTest::addColumn<NyUInt>("result");
    QTest::newRow("a normal page")
        << NyUInt(NYSANE_IMAGE_TYPE_NORMAL) << NyUInt(0) << QStringList{"newImage"} << NyUInt(0);
    QTest::newRow("a double feed kept")
        << NyUInt(NYSANE_IMAGE_TYPE_DOUBLEFEED) << NyUInt(NYSANE_IMAGE_KEEP)
        << QStringList{"abnormalImage", "newImage"} << NyUInt(NYSANE_IMAGE_KEEP);
    QTest::newRow("a double feed discarded")
        << NyUInt(NYSANE_IMAGE_TYPE_DOUBLEFEED) << NyUInt(NYSANE_IMAGE_DISCARD)
        << QStringList{"abnormalImage"} << NyUInt(NYSANE_IMAGE_DISCARD);
}

void TestDeviceConnection::scanCallbacksBecomeSignals()
{
    QFETCH(NyUInt, type);
    QFETCH(NyUInt, answer);
    QFETCH(QStringList, expectedSignals);
    QFETCH(NyUInt, result);

    // The DeviceUser is built with null arguments, so no device is opened. The static callbacks
    // are driven directly, with &user as their context pointer.
    DeviceUser user(nullptr, nullptr, QString());
    NyImage page = nullptr;
    NyBase_CreateImage(4, 4, NYBASE_IMGTYPE_GRAY, 1, &page);
    QStringList seen;
    // These connections have no context object, so they run synchronously in this thread, and the
    // reply written by the slot is already set when DeviceImageFunc returns.
    connect(&user, &DeviceUser::newImage, [&](void* image) {
        QCOMPARE(image, static_cast<void*>(page));
        seen << "newImage";
    });
    connect(&user, &DeviceUser::abnormalImage, [&](void* image, NyUInt* reply) {
        QCOMPARE(image, static_cast<void*>(page));
        seen << "abnormalImage";
        *reply = answer;
    });
    // For a discarded double feed only abnormalImage fires. A kept one fires abnormalImage and
    // then newImage, which shows that the reply is checked before the page is passed on.
    QCOMPARE(DeviceUser::DeviceImageFunc(nullptr, page, type, &user), result);
    QCOMPARE(seen, expectedSignals);
    NyBase_DestroyImage(page);
}

// The question is waiting for a window that goes before it is handled: the
// scan worker's wait ends, with no answer, instead of holding the run.
void TestDeviceConnection::aDroppedDoubleFeedQuestionFreesTheWorker()
{
    DeviceUser user(nullptr, nullptr, QString());
    // This receiver lives on the main thread, so the BlockingQueuedConnection makes the emitting
    // worker wait until the main event loop runs the slot.
    auto* window = new QObject;
    bool asked = false;
    connect(
        &user, &DeviceUser::abnormalImage, window, [&](void*, NyUInt*) { asked = true; },
        Qt::BlockingQueuedConnection);
    NyImage page = nullptr;
    NyBase_CreateImage(4, 4, NYBASE_IMGTYPE_GRAY, 1, &page);
    // The callback has to run on another thread, because a blocking queued emit from the
    // receiver's own thread would deadlock.
    std::future<NyUInt> worker = std::async(std::launch::async, [&] {
        return DeviceUser::DeviceImageFunc(nullptr, page, NYSANE_IMAGE_TYPE_DOUBLEFEED, &user);
    });
    // No events are processed here, so after 200 ms the worker must still be waiting.
    QVERIFY(worker.wait_for(std::chrono::milliseconds(200)) == std::future_status::timeout);
    // The receiver is deleted while the call is still pending, so the slot never runs.
    delete window;
    QVERIFY(worker.wait_for(std::chrono::seconds(5)) == std::future_status::ready);
    // The worker is released within 5 s and returns 0, the value used when no answer came.
    QCOMPARE(worker.get(), NyUInt(0));
    QVERIFY(!asked);
    NyBase_DestroyImage(page);
}

void TestDeviceConnection::scanEventsBecomeSignals()
{
    DeviceUser user(nullptr, nullptr, QString());
    QStringList seen;
    connect(&user, &DeviceUser::scanWorkingEvent, [&] { seen << "working"; });
    connect(&user, &DeviceUser::scanFinishEvent, [&] { seen << "finish"; });
    // The middle value triggers neither signal, as the expected list holds only "working" and
    // "finish".
    for (NyUInt event : {NyUInt(NYSANE_EVENT_WORKING), NyUInt(3), NyUInt(NYSANE_EVENT_FINISH)}) {
        DeviceUser::DeviceEventFunc(nullptr, event, &user);
    }
    QCOMPARE(seen, (QStringList{"working", "finish"}));
}

void TestDeviceConnection::deviceGoesDuringARun_data()
{
    QTest::addColumn<bool>("selectAnother");
    QTest::newRow("another device is chosen") << true;
    QTest::newRow("the window is destroyed") << false;
}

// The run is stopped before its device is closed: the finish comes once,
// while the device user still exists, and the progress dialog goes.
void TestDeviceConnection::deviceGoesDuringARun()
{
    QFETCH(bool, selectAnother);
    QTemporaryDir folder;
    // Three sheets with a read delay keep the run going long enough to interrupt it.
    QVERIFY(useSimScenario(folder.path(), R"({"sheets": 3, "read_delay_ms": 5})"));
    // Message boxes are answered Yes and any device choice is cancelled. Passing a null window is
    // fine because no flag is asked for.
    ModalAnswerer answerer(QMessageBox::Yes);
    answerer.setHandler(chooseDevice(-1, nullptr, nullptr));
    // Held in a unique_ptr so the window can be destroyed partway through the test.
    auto window = std::make_unique<MainWindow>(QStringLiteral("english"));
    MainWindowProbe probe(*window);
    window->show();
    DeviceUser* user = probe.deviceUser();
    QVERIFY(user != nullptr);
    int finished = 0;
    // The connection is tied to the device user, so a finish counted here happened while that user
    // still existed.
    connect(user, &DeviceUser::scanFinishEvent, [&finished] { ++finished; });

    QCOMPARE(user->StartScan(), NYBASE_ERR_OK);
    // The scan is started directly and the test waits for its progress dialog; the qWait lets the
    // run get under way before the device is taken away.
    QTRY_VERIFY(progressDialogShown());
    QTest::qWait(300);
    if (selectAnother) {
        probe.action("act_selectDevice")->trigger();
        // With the choice cancelled, the old device is already gone when trigger() returns.
        QVERIFY(probe.deviceUser() == nullptr);
    } else {
        // Closing is refused while the scan runs; the window may still go.
        QVERIFY(!window->close());
        // Destroying the window must end the run even though close() was refused.
        window.reset();
    }
    // By the time the device is gone, the finish has been counted exactly once.
    QCOMPARE(finished, 1);
    QTRY_VERIFY(!progressDialogShown());
}

QTEST_MAIN(TestDeviceConnection)
#include "tst_device_connection.moc"

// Scanning from the real main window against the simulated scanner, as the
// operator does it: the commands with their checks and questions, the pages
// arriving in the page cache, the list and the view, the double-feed
// question, a cancelled run, a device that vanishes, pages that cannot be
// written, and the question whether to scan on.
#include "main_window_fixture.h"
#include "sim_scenario.h"

#include "NyImgFmt.h"
#include "cfg_value.h"
#include "device_user.h"
#include "modal_answerer.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "progress_dialog_probe.h"
#include "scan_rules.h"
#include "std_string.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <thread>

namespace {

constexpr int kRunMs = 60000;

NyUInt formatOnDisk(const QString& fileName)
{
    NyUInt type = 0;
    NyImgFmt_GetImgFmtType(getStdString(fileName).c_str(), &type);
    return type;
}

// Closes the progress dialog once it offers its Close button (a run that
// ended with an error or a cancel); a normal end closes it by itself.
bool closeProgressWhenDone(const ModalAnswerer& answerer)
{
    while (boxesWithText(answerer, kContinueQuestion) == 0) {
        if (progressButtonVisible("pbtn_close")) {
            return clickProgressButton("pbtn_close");
        }
        if (!QTest::qWaitFor(
                [&] {
                    return progressButtonVisible("pbtn_close") ||
                           boxesWithText(answerer, kContinueQuestion) > 0;
                },
                kRunMs)) {
            return false;
        }
    }
    return true;
}

// Clicks the button of that text in every message box that has one.
ModalAnswerer::Chooser clickButton(const QString& text)
{
    return [text](QMessageBox* box) -> QAbstractButton* {
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == text) {
                return button;
            }
        }
        return nullptr;
    };
}

// Answers the continue question with Yes `times` times, then No.
ModalAnswerer::Chooser continueTimes(int times)
{
    auto left = std::make_shared<int>(times);
    return [left](QMessageBox* box) -> QAbstractButton* {
        if (box->text() != kContinueQuestion || *left == 0) {
            return nullptr;
        }
        --*left;
        return box->button(QMessageBox::Yes);
    };
}

// Presses a button of the double-feed question, or closes it.
ModalAnswerer::Handler answerDoubleFeed(const char* button, int* asked)
{
    return [button, asked](QWidget* modal) {
        if (qstrcmp(modal->metaObject()->className(), "Dialog_AbnormalImage") != 0) {
            return;
        }
        ++*asked;
        if (button == nullptr) {
            modal->close();
        } else {
            modal->findChild<QPushButton*>(QLatin1String(button))->click();
        }
    };
}

} // namespace

class TestScanFromWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void scanFillsTheCacheTheListAndTheView();
    void singlePageScanAndContinuing();
    void clearQuestion_data();
    void clearQuestion();
    void pageTypesChooseTheCacheFormat_data();
    void pageTypesChooseTheCacheFormat();
    void doubleFeedAnswers_data();
    void doubleFeedAnswers();
    void cancelMidRunKeepsTheWrittenPages();
    void jammedFeederEndsTheRun();
    void deviceVanishingMidPage();
    void deviceThatDoesNotAnswer_data();
    void deviceThatDoesNotAnswer();
    void aSecondCommandBeforeTheRunStartsIsRefused();
    void aStartRefusedRunsTheFinish_data();
    void aStartRefusedRunsTheFinish();
    void lowDiskQuestion_data();
    void lowDiskQuestion();
    void unwritableCacheFolderStartsNothing();
    void pagesThatCannotBeWrittenAreReported();
    void pagesWrittenLaterJoinTheList();
    void slowPageIntakeDoesNotStallTheWindow();
    void pagesJoinTheListInScanOrder();
    void deleteKeyDeletesTheSelectedPage();
    void doubleClicksOpenFiles();

private:
    void useScenario(const QByteArray& json);
    QString runFolder(const MainWindowProbe& probe) const;
    QStringList runFiles(const MainWindowProbe& probe) const;

    Translations m_translations;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_cache;
};

void TestScanFromWindow::initTestCase()
{
    QVERIFY(m_translations.install());
}

// Three sheets of two sides a run, unless a test says otherwise.
void TestScanFromWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_cache = m_dir->filePath(QStringLiteral("Cache/"));
    saveCfgValue("save", "cachePath", m_cache);
    useScenario(R"({"sheets": 3})");
}

void TestScanFromWindow::cleanup()
{
    qunsetenv("TAVSANESIM_SCENARIO");
    m_dir.reset();
}

void TestScanFromWindow::useScenario(const QByteArray& json)
{
    QVERIFY(useSimScenario(m_dir->path(), json));
}

QString TestScanFromWindow::runFolder(const MainWindowProbe& probe) const
{
    return m_cache + probe.runId() + QStringLiteral("/");
}

QStringList TestScanFromWindow::runFiles(const MainWindowProbe& probe) const
{
    QStringList files;
    for (const QString& name : QDir(runFolder(probe)).entryList(QDir::Files, QDir::Name)) {
        files << runFolder(probe) + name;
    }
    return files;
}

// Six colour frames (three sheets, both sides) become six JPEG files in the
// run's cache folder and six list items in scan order; the last one is
// current and shown, and a cache run stores no scheme number.
void TestScanFromWindow::scanFillsTheCacheTheListAndTheView()
{
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    QAction* scan = probe.action("act_acquire");
    QVERIFY(scan->isEnabled());
    scan->trigger();
    QVERIFY(probe.scanning());
    QVERIFY(!scan->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    const QStringList listed = probe.listedFiles();
    QCOMPARE(listed.size(), 6);
    QStringList sorted = listed;
    sorted.sort();
    QCOMPARE(sorted, runFiles(probe));
    for (const QString& name : listed) {
        QVERIFY2(name.endsWith(QLatin1String(".jpg")), qPrintable(name));
        QCOMPARE(formatOnDisk(name), NyUInt(NYIMGFMT_TYPE_JPEG));
    }
    QCOMPARE(probe.scanType(), int(ScanType_Scan));
    QCOMPARE(probe.scanLastIndex(), 5);
    QCOMPARE(probe.currIndex(), 5);
    QCOMPARE(probe.currFilePath(), listed.last());
    QVERIFY(probe.waitForShownPage());
    NyImage viewed = nullptr;
    probe.view()->getImage(&viewed);
    QVERIFY(viewed != nullptr);
    QVERIFY(!probe.scanning());
    QVERIFY(scan->isEnabled());
    QVERIFY(probe.scanIntoFiles().isEmpty());
    QCOMPARE(getCfgValue("Default scheme", "startIndex", -7), -7);
    QCOMPARE(answerer.seenBoxes().size(), 1);
}

// One sheet gives its two sides; Yes starts the next single sheet without
// any question of the command, and the pages follow each other.
void TestScanFromWindow::singlePageScanAndContinuing()
{
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    answerer.setChooser(continueTimes(1));
    probe.action("act_acquireSingle")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 2, kRunMs);
    QTRY_VERIFY(!probe.scanning());

    QCOMPARE(probe.listedFiles().size(), 4);
    QCOMPARE(probe.scanType(), int(ScanType_SingleScan));
    QCOMPARE(probe.currIndex(), 3);
    QCOMPARE(answerer.seenBoxes().size(), 2);
}

void TestScanFromWindow::clearQuestion_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("listedAfter");
    QTest::addColumn<bool>("scanned");
    QTest::newRow("cancel") << QStringLiteral("Cancel") << 6 << false;
    QTest::newRow("clear") << QStringLiteral("Clear and start scan") << 6 << true;
    QTest::newRow("keep") << QStringLiteral("Do not clear and start scan") << 12 << true;
}

// A list that holds pages asks first; the cleared pages stay on disk.
void TestScanFromWindow::clearQuestion()
{
    QFETCH(QString, button);
    QFETCH(int, listedAfter);
    QFETCH(bool, scanned);

    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.action("act_acquire")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    const QStringList first = probe.listedFiles();

    answerer.clear();
    answerer.setChooser(clickButton(button));
    probe.action("act_acquire")->trigger();
    if (scanned) {
        QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    }
    QCOMPARE(answerer.seenBoxes().at(0).title, QStringLiteral("Ask"));
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QStringLiteral("Image already exists in the list of images.\nClear?"));
    const QStringList listed = probe.listedFiles();
    QCOMPARE(listed.size(), listedAfter);
    QCOMPARE(listed.mid(0, 6) == first, button != QLatin1String("Clear and start scan"));
    QCOMPARE(runFiles(probe).size(), scanned ? 12 : 6);
    QCOMPARE(answerer.seenBoxes().size(), scanned ? 2 : 1);
}

void TestScanFromWindow::pageTypesChooseTheCacheFormat_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<NyUInt>("format");
    QTest::newRow("line art") << QStringLiteral("黑白") << ".bmp" << NyUInt(NYIMGFMT_TYPE_BMP);
    QTest::newRow("gray") << QStringLiteral("256级灰度") << ".jpg" << NyUInt(NYIMGFMT_TYPE_JPEG);
    QTest::newRow("colour") << QStringLiteral("24位彩色") << ".jpg" << NyUInt(NYIMGFMT_TYPE_JPEG);
}

// Line art is cached as BMP, gray and colour pages as JPEG, in the run's
// folder.
void TestScanFromWindow::pageTypesChooseTheCacheFormat()
{
    QFETCH(QString, mode);
    QFETCH(QString, suffix);
    QFETCH(NyUInt, format);
    useScenario(QStringLiteral(R"({"sheets": 2, "start_values": {"mode": "%1", "page": "单面"}})")
                    .arg(mode)
                    .toUtf8());

    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.action("act_acquire")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    const QStringList listed = probe.listedFiles();
    QCOMPARE(listed.size(), 2);
    for (const QString& name : listed) {
        QVERIFY2(name.startsWith(runFolder(probe)) && name.endsWith(suffix), qPrintable(name));
        QCOMPARE(formatOnDisk(name), format);
    }
}

void TestScanFromWindow::doubleFeedAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("listed");
    // Sheet 2 is fed doubled: its first side asks. Keeping it goes on with
    // the run; discarding drops the page and stops the run.
    QTest::newRow("reserve") << QStringLiteral("pushButton_reserve") << 6;
    QTest::newRow("discard") << QStringLiteral("pushButton_discard") << 2;
    QTest::newRow("window closed") << QString() << 2;
}

void TestScanFromWindow::doubleFeedAnswers()
{
    QFETCH(QString, button);
    QFETCH(int, listed);
    useScenario(R"({"sheets": 3, "double_feed_sheets": [2]})");

    int asked = 0;
    const QByteArray name = button.toLatin1();
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    answerer.setHandler(answerDoubleFeed(button.isEmpty() ? nullptr : name.constData(), &asked));
    probe.action("act_acquire")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(asked == 1, kRunMs);
    QVERIFY(closeProgressWhenDone(answerer));
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    QCOMPARE(probe.listedFiles().size(), listed);
    QCOMPARE(runFiles(probe).size(), listed);
    QVERIFY(!probe.scanning());
}

// Pages handed over before the cancel stay written and listed; the finish
// asks its question as after a whole run.
void TestScanFromWindow::cancelMidRunKeepsTheWrittenPages()
{
    useScenario(R"({"sheets": 5, "read_delay_ms": 20})");
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.action("act_acquire")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(probe.listedFiles().size() >= 2, kRunMs);
    QVERIFY(clickProgressButton("pbtn_cancelScan"));
    QVERIFY(closeProgressWhenDone(answerer));
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    const QStringList listed = probe.listedFiles();
    QVERIFY(listed.size() >= 2 && listed.size() < 10);
    QCOMPARE(runFiles(probe).size(), listed.size());
    for (const QString& file : listed) {
        NyImage page = nullptr;
        QCOMPARE(NyImgFmt_LoadImage(getStdString(file).c_str(), 0, nullptr, 0, 0, &page),
                 NYBASE_ERR_OK);
        NyBase_DestroyImage(page);
    }
    QCOMPARE(probe.currIndex(), listed.size() - 1);
    QVERIFY(probe.action("act_acquire")->isEnabled());
}

// The device is lost in the third frame: the two pages before it are kept,
// the run ends with the device's error, and the window is usable again.
// A jammed feeder ends the run: the page field names the shown page while
// the progress dialog shows the jam; afterwards the operator is told which
// error ended the run and how many pages arrived, is not asked to go on as
// after a complete run, and the diagnostic log holds the status.
void TestScanFromWindow::jammedFeederEndsTheRun()
{
    useScenario(R"({"sheets": 3,
        "read_statuses": [{"frame": 3, "after_bytes": 1000, "status": "JAMMED"}]})");
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.action("act_acquire")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(progressButtonVisible("pbtn_close"), kRunMs);
    QCOMPARE(progressStatusText(), QStringLiteral("Document feeder jammed"));
    // The last page may still be being written when the jam is shown.
    QTRY_COMPARE_WITH_TIMEOUT(window.findChild<QLabel*>(QStringLiteral("lbl_page"))->text(),
                              QStringLiteral("2/2"), kRunMs);
    QVERIFY(clickProgressButton("pbtn_close"));

    const QString report =
        QStringLiteral("The scan was ended by a device error: Document feeder jammed\n"
                       "Pages received: 2");
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, report), 1, kRunMs);
    QTest::qWait(200);
    QCOMPARE(boxesWithText(answerer, kContinueQuestion), 0);
    QVERIFY(!probe.scanning());
    QCOMPARE(probe.listedFiles().size(), 2);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lbl_page"))->text(), QStringLiteral("2/2"));
    QCOMPARE(probe.statusText(),
             QStringLiteral("The scan was ended by a device error: Document feeder jammed"));
    QCOMPARE(probe.statusLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));

    QVERIFY(diagnosticLog().contains("ended with device status 6: Document feeder jammed"));

    // The device still answers: the next scan runs.
    probe.thumb()->removeAllItems(NyImgThumb::ThumbRemoveFlag_Default);
    useScenario(R"({"sheets": 1})");
    probe.action("act_acquire")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
}

// A device lost during a run: the operator is told which error ended it and
// how many pages arrived; the device shows as offline, its commands are
// refused with that, and Scan offers the device choice.
void TestScanFromWindow::deviceVanishingMidPage()
{
    useScenario(R"({"sheets": 3, "vanish": {"frame": 4, "after_rows": 200}})");
    int choices = 0;
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    answerer.setHandler([&choices](QWidget* modal) {
        if (auto* cancel = modal->findChild<QPushButton*>(QStringLiteral("pbtn_cancel"))) {
            if (modal->findChild<QListWidget*>(QStringLiteral("listWidget")) != nullptr) {
                ++choices;
                cancel->click();
            }
        }
    });
    probe.action("act_acquire")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(progressButtonVisible("pbtn_close"), kRunMs);
    QVERIFY(clickProgressButton("pbtn_close"));
    const QString report =
        QStringLiteral("The scan was ended by a device error: Error during device I/O\n"
                       "Pages received: 3\n"
                       "The device no longer answers. Scan lets you choose a device again.");
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, report), 1, kRunMs);
    QCOMPARE(boxesWithText(answerer, kContinueQuestion), 0);
    QCOMPARE(probe.listedFiles().size(), 3);
    QCOMPARE(runFiles(probe).size(), 3);
    QVERIFY(!probe.scanning());
    QVERIFY(probe.deviceUser() != nullptr);
    QVERIFY(probe.statusText().startsWith(QStringLiteral("Device ")));
    QVERIFY(probe.statusText().endsWith(QStringLiteral(" is offline")));
    QCOMPARE(probe.statusLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));

    const QString offline = QStringLiteral("The device is offline");
    probe.action("act_scannerSettings")->trigger();
    QCOMPARE(boxesWithText(answerer, offline), 1);
    QVERIFY(probe.deviceUser() != nullptr);

    probe.thumb()->removeAllItems(NyImgThumb::ThumbRemoveFlag_Default);
    probe.action("act_acquire")->trigger();
    QCOMPARE(choices, 1);
    QVERIFY(probe.deviceUser() == nullptr);
    QVERIFY(!probe.scanning());
    QCOMPARE(probe.statusText(), QStringLiteral("Please go to the menu bar 'Scan ->Select device "
                                                "source...' to select a device"));
}

void TestScanFromWindow::deviceThatDoesNotAnswer_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("offlineBoxes");
    QTest::newRow("scan") << QStringLiteral("act_acquire") << 0;
    QTest::newRow("single page") << QStringLiteral("act_acquireSingle") << 1;
}

// A device that does not answer at the start is dropped; only the
// single-page command says so.
void TestScanFromWindow::deviceThatDoesNotAnswer()
{
    QFETCH(QString, command);
    QFETCH(int, offlineBoxes);
    useScenario(R"({"get_failures": ["0x8853"]})");
    ModalAnswerer answerer(QMessageBox::No);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    QVERIFY(probe.deviceUser() != nullptr);
    probe.action(command.toLatin1().constData())->trigger();

    QVERIFY(probe.deviceUser() == nullptr);
    QCOMPARE(boxesWithText(answerer, QStringLiteral("The device is offline")), offlineBoxes);
    QCOMPARE(answerer.seenBoxes().size(), offlineBoxes);
    QVERIFY(!probe.scanning());
    QVERIFY(!probe.action("act_acquire")->isEnabled());
}

// Between the start and the run's first event a second command would start
// the device again; it is refused as during the run.
void TestScanFromWindow::aSecondCommandBeforeTheRunStartsIsRefused()
{
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    QMetaObject::invokeMethod(&window, "on_act_acquire_triggered");
    QMetaObject::invokeMethod(&window, "on_act_acquire_triggered");
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    QTest::qWait(300);
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(probe.listedFiles().size(), 6);
}

void TestScanFromWindow::aStartRefusedRunsTheFinish_data()
{
    QTest::addColumn<int>("continued");
    QTest::newRow("no") << 0;
    QTest::newRow("yes, then no") << 1;
}

// The device runs a scan the window did not start, so the window's own
// start is refused (0x4001): the finish runs as after a run and asks
// whether to scan on; going on meets the same refusal. The device stays
// open, and its own run ends normally when cancelled.
void TestScanFromWindow::aStartRefusedRunsTheFinish()
{
    QFETCH(int, continued);
    useScenario(R"({"sheets": 5, "read_delay_ms": 50})");
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    answerer.setChooser(continueTimes(continued));
    QVERIFY(probe.deviceUser() != nullptr);
    QCOMPARE(probe.deviceUser()->StartScan(), NyResult(NYBASE_ERR_OK));
    QCOMPARE(probe.deviceUser()->StartScan(), NyResult(NYSANE_ERR_FAIL));

    probe.action("act_acquire")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1 + continued, kRunMs);
    QCOMPARE(answerer.seenBoxes().size(), 1 + continued);
    QVERIFY(probe.deviceUser() != nullptr);
    QVERIFY(visibleProgressDialog() != nullptr);

    QVERIFY(clickProgressButton("pbtn_cancelScan"));
    QTRY_VERIFY_WITH_TIMEOUT(progressButtonVisible("pbtn_close"), kRunMs);
    QVERIFY(clickProgressButton("pbtn_close"));
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 2 + continued, kRunMs);
    QTRY_VERIFY(!probe.scanning());
    QVERIFY(probe.action("act_acquire")->isEnabled());
    QCOMPARE(runFiles(probe).size(), probe.listedFiles().size());
}

void TestScanFromWindow::lowDiskQuestion_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("nearlyFull");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("listed");
    QTest::newRow("scan, go on") << QStringLiteral("act_acquire") << true << int(QMessageBox::Yes)
                                 << 1 << 6;
    QTest::newRow("scan, stop") << QStringLiteral("act_acquire") << true << int(QMessageBox::No)
                                << 1 << 0;
    QTest::newRow("scan, 1 GiB free")
        << QStringLiteral("act_acquire") << false << int(QMessageBox::No) << 0 << 6;
    QTest::newRow("single page asks nothing")
        << QStringLiteral("act_acquireSingle") << true << int(QMessageBox::No) << 0 << 2;
}

// Less than 1 GiB free on the cache's volume: "Scan" asks before anything
// starts, and only Yes goes on.
void TestScanFromWindow::lowDiskQuestion()
{
    QFETCH(QString, command);
    QFETCH(bool, nearlyFull);
    QFETCH(int, answer);
    QFETCH(int, asked);
    QFETCH(int, listed);
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    answerer.setChooser([answer](QMessageBox* box) -> QAbstractButton* {
        return box->text() == kLowDiskQuestion ? box->button(QMessageBox::StandardButton(answer))
                                               : nullptr;
    });
    probe.freeBytesWith(nearlyFull ? &nearlyFullVolume : &roomyVolume);
    spaceAskedFor().clear();
    probe.action(command.toLatin1().constData())->trigger();
    QCOMPARE(boxesWithText(answerer, kLowDiskQuestion), asked);
    if (asked > 0) {
        QCOMPARE(answerer.seenBoxes().at(0).icon, QMessageBox::Warning);
        QVERIFY2(spaceAskedFor().startsWith(m_cache), qPrintable(spaceAskedFor()));
    }
    if (listed == 0) {
        QVERIFY(!probe.scanning());
        QTest::qWait(300);
        QCOMPARE(answerer.seenBoxes().size(), asked);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    }
    QCOMPARE(probe.listedFiles().size(), listed);
}

// The cache folder lies below a regular file: no folder can be made there.
void TestScanFromWindow::unwritableCacheFolderStartsNothing()
{
    QFile blocker(m_dir->filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_cache = blocker.fileName() + QStringLiteral("/Cache/");
    saveCfgValue("save", "cachePath", m_cache);
    ModalAnswerer answerer(QMessageBox::No);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    for (const char* command : {"act_acquire", "act_acquireSingle"}) {
        answerer.clear();
        probe.action(command)->trigger();
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().at(0).title, QStringLiteral("Error"));
        QVERIFY(answerer.seenBoxes().at(0).text.startsWith(
            QStringLiteral("Unable to access the current path:%1\n").arg(m_cache)));
        QCOMPARE(answerer.seenBoxes().at(0).icon, QMessageBox::Critical);
        QCOMPARE(probe.statusText(), answerer.seenBoxes().at(0).text);
        QCOMPARE(probe.statusLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!probe.scanning());
    }
}

// The run folder is taken by a file: no page can be written. The run goes
// on, and the finish says how many pages were lost, in red and in a box,
// and does not call the scan complete.
void TestScanFromWindow::pagesThatCannotBeWrittenAreReported()
{
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    QVERIFY(QDir().mkpath(m_cache));
    QFile blocker(runFolder(probe).chopped(1));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    probe.action("act_acquire")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kMissedQuestion), 1, kRunMs);
    const QString lost = QStringLiteral("Scanned pages that could not be written: 6");
    QCOMPARE(boxesWithText(answerer, lost), 1);
    QCOMPARE(probe.statusText(), lost);
    QCOMPARE(probe.statusLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(probe.listedFiles().isEmpty());
}

// Pages refused while the folder was blocked are written to the cache at
// the finish, once it can be written again: nothing is lost or reported.
void TestScanFromWindow::pagesWrittenLaterJoinTheList()
{
    useScenario(R"({"sheets": 3, "read_delay_ms": 10})");
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    QVERIFY(QDir().mkpath(m_cache));
    const QString blockerName = runFolder(probe).chopped(1);
    QFile blocker(blockerName);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The folder becomes free on the worker once the second page has been
    // taken in: the pages whose writes it refused meanwhile wait for the
    // finish.
    std::atomic<int> pages{0};
    std::atomic<bool> freed{false};
    connect(
        probe.deviceUser(), &DeviceUser::newImage, &window,
        [&](void*) {
            if (++pages == 2) {
                freed = QFile::remove(blockerName);
            }
        },
        Qt::DirectConnection);

    probe.action("act_acquire")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    QVERIFY(freed);
    QCOMPARE(probe.listedFiles().size(), 6);
    QCOMPARE(runFiles(probe).size(), 6);
    QCOMPARE(answerer.seenBoxes().size(), 1);
}

// Pages are copied on the scan worker and written beside it, and the window
// keeps turning meanwhile: while the worker is still inside a page's intake,
// the window answers a call queued to it. A page's file is complete on disk
// before its name is handed on to the list.
void TestScanFromWindow::slowPageIntakeDoesNotStallTheWindow()
{
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    std::atomic<int> workerPages{0};
    std::atomic<int> answers{0};
    std::atomic<int> answeredDuringIntake{0};
    std::atomic<bool> onGuiThread{false};
    std::atomic<bool> fileBeforeName{true};
    connect(
        probe.deviceUser(), &DeviceUser::newImage, &window,
        [&](void*) {
            onGuiThread = onGuiThread || QThread::currentThread() == qApp->thread();
            // The window answers the calls in the order they were queued.
            const int asked = ++workerPages;
            QMetaObject::invokeMethod(
                &window, [&answers] { ++answers; }, Qt::QueuedConnection);
            for (int waited = 0; waited < 5000 && answers < asked; waited += 5) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            answeredDuringIntake += answers >= asked ? 1 : 0;
        },
        Qt::DirectConnection);
    connect(
        probe.intake(), &ScanIntake::pageWritten, &window,
        [&](const QString& fileName) {
            fileBeforeName = fileBeforeName && formatOnDisk(fileName) == NYIMGFMT_TYPE_JPEG;
        },
        Qt::DirectConnection);

    probe.action("act_acquire")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    QCOMPARE(workerPages.load(), 6);
    QVERIFY(!onGuiThread);
    QVERIFY(fileBeforeName);
    QCOMPARE(answeredDuringIntake.load(), 6);
    QCOMPARE(probe.listedFiles().size(), 6);
}

// Pages are encoded side by side, and a line-art page is written much
// sooner than the colour page before it: still the list holds them in the
// order scanned, colour, grey and line art for every sheet.
void TestScanFromWindow::pagesJoinTheListInScanOrder()
{
    useScenario(R"({"sheets": 4, "start_values": {"page": "单面", "is-multiout": 1}})");
    ModalAnswerer answerer(QMessageBox::No);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    window.show();
    probe.action("act_acquire")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);

    QStringList kinds;
    for (const QString& name : probe.listedFiles()) {
        const QImage::Format format = QImageReader(name).imageFormat();
        kinds << (format == QImage::Format_Grayscale8    ? QStringLiteral("grey")
                  : name.endsWith(QLatin1String(".bmp")) ? QStringLiteral("line art")
                                                         : QStringLiteral("colour"));
    }
    const QStringList sheet{QStringLiteral("colour"), QStringLiteral("grey"),
                            QStringLiteral("line art")};
    QCOMPARE(kinds, sheet + sheet + sheet + sheet);
    QCOMPARE(probe.currFilePath(), probe.listedFiles().last());
}

// The list's Delete key deletes the selected page from disk, after the
// question.
void TestScanFromWindow::deleteKeyDeletesTheSelectedPage()
{
    useScenario(R"({"sheets": 1})");
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    probe.action("act_acquire")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), 1, kRunMs);
    const QStringList scanned = probe.listedFiles();
    QCOMPARE(scanned.size(), 2);

    probe.thumb()->setCurrItem(0);
    emit probe.thumb()->keyDeleteDown();
    QCOMPARE(probe.listedFiles(), scanned);
    QVERIFY(QFileInfo::exists(scanned[0]));

    answerer.setAnswer(QMessageBox::Yes);
    emit probe.thumb()->keyDeleteDown();
    QCOMPARE(answerer.seenBoxes().last().text,
             QStringLiteral("Are you sure to delete the selected file completely?"));
    QCOMPARE(probe.listedFiles(), QStringList{scanned[1]});
    QVERIFY(!QFileInfo::exists(scanned[0]));
}

// A double click on the list or the view runs "Open...".
void TestScanFromWindow::doubleClicksOpenFiles()
{
    int asked = 0;
    ShownWindow shown;
    auto& [answerer, window, probe] = shown;
    answerer.setHandler([&asked](QWidget* modal) {
        if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            ++asked;
            chooser->reject();
        }
    });
    emit probe.thumb()->itemDoubleClicked(0);
    QCOMPARE(asked, 1);
    emit probe.view()->doubleClicked();
    QCOMPARE(asked, 2);
    QVERIFY(probe.listedFiles().isEmpty());
}

QTEST_MAIN(TestScanFromWindow)
#include "tst_scan_from_window.moc"

// The page commands while a scan runs, from the real main window against
// the simulated scanner. The view shows each newly scanned page, which is
// not the current item's page: every command that changes the page, the
// side bar and Save are disabled and refuse when reached all the same, no
// file listed before is written over, with automatic saving on or off and
// in a continued run, and after the run the commands work on the page shown
// and write only its own file.
#include "main_window_fixture.h"
#include "sim_scenario.h"

#include "NyImgFmt.h"
#include "cfg_value.h"
#include "modal_answerer.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "widget_imgproc_sidebar.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kRunMs = 120000;
// Two sheets, both sides: four pages a run, read slowly enough to act
// while the run goes on.
constexpr int kPagesPerRun = 4;
const QByteArray kSlowRun =
    R"({"sheets": 2, "read_delay_ms": 300, "start_values": {"resolution": 100}})";

// The commands that change the shown page or write it, by their actions
// and by the slots that their menus, tool buttons and shortcuts run.
const char* const kPageActions[] = {"act_90Left", "act_90Right",   "act_180", "act_autoCrop",
                                    "act_adjust", "act_imageEdit", "act_save"};
const char* const kPageSlots[] = {"on_act_90Left_triggered", "on_act_90Right_triggered",
                                  "on_act_180_triggered",    "on_act_autoCrop_triggered",
                                  "on_act_adjust_triggered", "on_act_imageEdit_triggered",
                                  "on_act_save_triggered"};
// The dialogs that a page command or leaving an edited page opens.
const char* const kPageDialogs[] = {"Dialog_ImgProc_AutoCrop", "Dialog_ImgProc_Adjust",
                                    "Dialog_ImageEditor", "Dialog_SaveMessageBox"};

using Digests = QMap<QString, QByteArray>;

Digests digestsOf(const QStringList& files)
{
    Digests digests;
    for (const QString& name : files) {
        QFile file(name);
        digests[name] = file.open(QIODevice::ReadOnly)
                            ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                            : QByteArray();
    }
    return digests;
}

QSize sizeOf(NyImage image)
{
    NyImageInfo info{};
    NyBase_GetImageInfo(image, &info);
    return {static_cast<int>(info.width), static_cast<int>(info.height)};
}

QSize fileSize(const QString& fileName)
{
    NyImage page = nullptr;
    if (NyImgFmt_LoadImage(fileName.toUtf8().constData(), 0, nullptr, 0, NYBASE_IMGORIGIN_TOP,
                           &page) != NYBASE_ERR_OK) {
        return {};
    }
    const QSize size = sizeOf(page);
    NyBase_DestroyImage(page);
    return size;
}

// Keeps the list at the clear question and says Yes to the continue
// question `times` times; every other box gets the standard answer (No).
ModalAnswerer::Chooser keepListAndContinue(int times)
{
    auto left = std::make_shared<int>(times);
    return [left](QMessageBox* box) -> QAbstractButton* {
        if (box->text() == kContinueQuestion) {
            if (*left == 0) {
                return nullptr;
            }
            --*left;
            return box->button(QMessageBox::Yes);
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QStringLiteral("Do not clear and start scan")) {
                return button;
            }
        }
        return nullptr;
    };
}

} // namespace

class TestPageCommandsDuringScan : public QObject, private MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandsChangeOnlyThePageTheyShow_data();
    void commandsChangeOnlyThePageTheyShow();

private:
    // Tries every page command and the side bar as the operator's inputs
    // reach them; none may mark the view's page changed (the files are
    // compared after the run).
    void tryEveryPageCommand();

    Translations m_translations;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPageCommandsDuringScan::initTestCase()
{
    QVERIFY(m_translations.install());
}

void TestPageCommandsDuringScan::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    saveCfgValue("save", "cachePath", m_dir->filePath(QStringLiteral("Cache/")));
    QVERIFY(useSimScenario(m_dir->path(), kSlowRun));
}

void TestPageCommandsDuringScan::cleanup()
{
    closeWindow();
    qunsetenv("TAVSANESIM_SCENARIO");
    m_dir.reset();
}

void TestPageCommandsDuringScan::tryEveryPageCommand()
{
    for (const char* name : kPageActions) {
        QVERIFY2(!probe()->action(name)->isEnabled(), name);
    }
    QVERIFY(!probe()->pushButton()->isVisible());
    for (const char* slot : kPageSlots) {
        QVERIFY2(QMetaObject::invokeMethod(window(), slot), slot);
    }
    NyImage shown = nullptr;
    probe()->view()->getImage(&shown);
    emit probe()->sideBar()->applyToImage(shown, 80, 0, 1.0, false);
    emit probe()->sideBar()->finish(true);
    QVERIFY(!probe()->modified());
}

void TestPageCommandsDuringScan::commandsChangeOnlyThePageTheyShow_data()
{
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("openedPhoto");
    QTest::addColumn<int>("continued"); // the run tried in: 0 first, 1 continued
    QTest::newRow("automatic saving, an opened photo current") << true << true << 0;
    QTest::newRow("no automatic saving, the save question at the end") << false << true << 0;
    QTest::newRow("a continued run, the first run's last page current") << true << false << 1;
}

void TestPageCommandsDuringScan::commandsChangeOnlyThePageTheyShow()
{
    QFETCH(bool, autoSave);
    QFETCH(bool, openedPhoto);
    QFETCH(int, continued);

    ModalAnswerer answerer(QMessageBox::No);
    answerer.setChooser(keepListAndContinue(continued));
    int pageDialogs = 0;
    answerer.setHandler([&pageDialogs](QWidget* modal) {
        for (const char* name : kPageDialogs) {
            if (qstrcmp(modal->metaObject()->className(), name) == 0) {
                ++pageDialogs;
                modal->close();
            }
        }
    });
    QVERIFY(openWindow());
    probe()->setAutoSave(autoSave);
    const QString photo = m_dir->filePath(QStringLiteral("photo.jpg"));
    if (openedPhoto) {
        NyImage picture = nullptr;
        QCOMPARE(NyBase_CreateImage(120, 80, NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_TOP, &picture),
                 NyResult(NYBASE_ERR_OK));
        const NyResult written =
            NyImgFmt_SaveImage(picture, 0, nullptr, photo.toUtf8().constData());
        NyBase_DestroyImage(picture);
        QCOMPARE(written, NyResult(NYBASE_ERR_OK));
        QCOMPARE(probe()->thumb()->addItem(photo, true), NyResult(NYBASE_ERR_OK));
        QCOMPARE(probe()->currFilePath(), photo);
    }

    probe()->action("act_acquire")->trigger();
    const int listedBefore = (openedPhoto ? 1 : 0) + continued * kPagesPerRun;
    QTRY_VERIFY_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion) == continued &&
                                 probe()->scanning() &&
                                 probe()->listedFiles().size() > listedBefore,
                             kRunMs);
    const QStringList listed = probe()->listedFiles();
    const Digests digests = digestsOf(listed);
    QVERIFY(probe()->shownSize() != QSize(120, 80));
    tryEveryPageCommand();

    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(answerer, kContinueQuestion), continued + 1, kRunMs);
    QVERIFY(!probe()->scanning());
    QCOMPARE(digestsOf(listed), digests);
    QCOMPARE(pageDialogs, 0);
    QCOMPARE(boxesWithText(answerer, QStringLiteral("Saved successfully")), 0);
    QCOMPARE(answerer.seenBoxes().size(), (openedPhoto ? 1 : 0) + continued + 1);

    // The run's last page is current and shown; a command now changes it
    // and writes, with automatic saving, its own file alone.
    const QStringList after = probe()->listedFiles();
    QCOMPARE(after.size(), listedBefore + kPagesPerRun);
    QCOMPARE(probe()->currFilePath(), after.last());
    const QSize scanned = fileSize(after.last());
    QVERIFY(probe()->waitForShownPage());
    QCOMPARE(probe()->shownSize(), scanned);
    QVERIFY(probe()->action("act_90Right")->isEnabled());
    Digests untouched = digestsOf(after);
    probe()->action("act_90Right")->trigger();
    QCOMPARE(probe()->shownSize(), scanned.transposed());
    Digests now = digestsOf(after);
    if (autoSave) {
        QVERIFY(now.take(after.last()) != untouched.take(after.last()));
        QCOMPARE(fileSize(after.last()), scanned.transposed());
    }
    QCOMPARE(now, untouched);
    QCOMPARE(probe()->modified(), !autoSave);
}

QTEST_MAIN(TestPageCommandsDuringScan)
#include "tst_page_commands_during_scan.moc"

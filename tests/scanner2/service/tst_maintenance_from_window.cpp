// Logs and the page cache as the signed-in administrator uses them from the
// main window: old logs go at start, the log manager exports and clears,
// the cache dialog measures and clears the scanned pages (and the window's
// list follows), never during a scan, and moves the cache.
#include "main_window_fixture.h"

#include "cache_folder.h"
#include "cfg_value.h"
#include "dialog_clrcache.h"
#include "dialog_logmanager.h"
#include "modal_answerer.h"
#include "nyimgthumb.h"
#include "service_fixture.h"

#include "NyBase.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace service_fixture;

namespace {

// Writes a small white 40x30 JPEG at path and creates its parent folders first. It returns path on
// success and an empty string when saving fails, so a failed write shows up as an empty name in
// the later comparisons.
QString writePage(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage page(40, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page.save(path, "JPG") ? path : QString();
}

// Creates a one-line file and sets its modification time back by daysOld days, which lets the test
// choose the age the window sees. It returns an empty string when the file cannot be opened.
QString writeAged(const QString& path, int daysOld)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    file.write("line\n");
    file.flush();
    file.setFileTime(QDateTime::currentDateTime().addDays(-daysOld),
                     QFileDevice::FileModificationTime);
    return path;
}

// The lookup result is used without a null check, so name must match the object name of a push
// button inside dialog.
void click(QWidget* dialog, const char* name)
{
    dialog->findChild<QPushButton*>(QLatin1String(name))->click();
}

} // namespace

// Each slot builds its own MainWindow and answers every modal dialog and message box through a
// ModalAnswerer handler. The actions are triggered through MainWindowProbe, so each check runs
// after the dialog has been handled and closed.
class TestMaintenanceFromWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void oldLogsGoAtStart();
    void logManagerExportsAndClears();
    void cacheIsMeasuredAndClearedWithTheList();
    void cacheIsNotClearedDuringAScan();
    void cacheIsMovedToTheChosenFolder();

private:
    // Installed once in initTestCase and held for the whole run, so the box texts compared below
    // come out in English.
    Translations m_translations;
    // Holds every per-test cache folder and export target, and is removed together with the test
    // object.
    QTemporaryDir m_root;
};

void TestMaintenanceFromWindow::initTestCase()
{
    QVERIFY(m_translations.install());
    QVERIFY(m_root.isValid());
}

void TestMaintenanceFromWindow::init()
{
    // Points the cache setting at a folder named after the running test function, so each test
    // starts from its own empty cache and files left by one test cannot change the counts of
    // another.
    saveCfgValue("save", "cachePath",
                 m_root.path() + "/" + QTest::currentTestFunction() + "/Cache/");
}

void TestMaintenanceFromWindow::oldLogsGoAtStart()
{
    QVERIFY(QDir().mkpath(logFolder()));
    // Fourteen days old is kept and fifteen days old is removed, while the upper-case ".LOG" file
    // stays even at forty days. Only lower-case ".log" names are aged out.
    const QString fourteen = writeAged(logFolder() + "/20001114.log", 14);
    const QString fifteen = writeAged(logFolder() + "/20001115.log", 15);
    const QString capitals = writeAged(logFolder() + "/20001116.LOG", 40);
    // Constructing the window is enough to run the cleanup, since nothing is shown or clicked
    // before the checks.
    MainWindow window(QStringLiteral("english"));
    QVERIFY(QFileInfo::exists(fourteen));
    QVERIFY(!QFileInfo::exists(fifteen));
    QVERIFY(QFileInfo::exists(capitals));
}

void TestMaintenanceFromWindow::logManagerExportsAndClears()
{
    QVERIFY(QDir().mkpath(logFolder()));
    // Only one day old, so the window's start-up cleanup leaves it for the manager to export.
    const QString log = writeAged(logFolder() + "/20001201.log", 1);
    const QString target = m_root.path() + "/exported";
    QVERIFY(QDir().mkpath(target));

    // Every message box is answered Yes, which includes the confirmation before the logs are
    // cleared.
    ModalAnswerer answerer(QMessageBox::Yes);
    bool managed = false;
    // The handler receives every modal widget. The file chooser opened by export is pointed at
    // target and accepted directly, without any button being clicked.
    answerer.setHandler([&](QWidget* modal) {
        if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            chooser->setDirectory(target);
            static_cast<QDialog*>(chooser)->accept();
            return;
        }
        auto* dialog = qobject_cast<Dialog_LogManager*>(modal);
        // managed makes the manager's buttons run only once, even if the handler is called again
        // for the same dialog.
        if (dialog == nullptr || managed) {
            return;
        }
        managed = true;
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("listWidget"));
        // Only this log is selected before export, and the [0] requires that it is listed.
        list->findItems(QStringLiteral("20001201.log"), Qt::MatchExactly)[0]->setSelected(true);
        click(dialog, "btn_export");
        click(dialog, "btn_clear");
        // Cancel closes the manager so that trigger() can return to the checks.
        click(dialog, "btn_cancel");
    });
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    probe.setAdmin(true);
    probe.action("act_log")->trigger();
    QVERIFY(managed);
    QVERIFY(QFileInfo::exists(target + "/20001201.log"));
    QVERIFY(!QFileInfo::exists(log));
    // Three boxes appear: export finished, a middle one whose text is not checked, and the cleared
    // notice.
    QCOMPARE(answerer.seenBoxes().size(), 3);
    QCOMPARE(answerer.seenBoxes().at(0).text, QStringLiteral("Log files export finished."));
    QCOMPARE(answerer.seenBoxes().at(2).text, QStringLiteral("All log files cleared."));
}

void TestMaintenanceFromWindow::cacheIsMeasuredAndClearedWithTheList()
{
    ModalAnswerer answerer(QMessageBox::Yes);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    probe.setAdmin(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The cache root as the dialog computes it from the setting that init() wrote.
    const QString cache = Dialog_ClrCache::getCachePath();
    // Pages of the current run live in a subfolder named by the probe's run id, and clearing
    // removes that whole folder.
    const QString run = cache + probe.runId() + "/";
    const QString first = writePage(run + "0f8fad5b-d9cb-469f-a165-70867728950e.jpg");
    const QString second = writePage(run + "7c9e6679-7425-40de-944b-e07fc1f90ae7.jpg");
    // Lies directly in the cache root rather than in the run folder.
    const QString users = writePage(cache + "mine.jpg");
    // Lies outside the cache, so it must stay both on disk and in the list.
    const QString opened = writePage(m_root.path() + "/opened.jpg");
    // The list order given here fixes the order that listedFiles() is compared against after
    // clearing.
    QCOMPARE(probe.thumb()->addItems({first, opened, second, users}, true),
             NyResult(NYBASE_ERR_OK));
    // The expected size counts only the three files under the cache root, so opened is left out.
    const qint64 bytes =
        QFileInfo(first).size() + QFileInfo(second).size() + QFileInfo(users).size();

    QString shownCount;
    QString shownBytes;
    answerer.setHandler([&](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog_ClrCache*>(modal);
        // A non-empty shownCount means the dialog was already handled once.
        if (dialog == nullptr || !shownCount.isEmpty()) {
            return;
        }
        shownCount = dialog->findChild<QLabel*>(QStringLiteral("lab_num"))->text();
        shownBytes = dialog->findChild<QLabel*>(QStringLiteral("lab_sizeByB"))->text();
        click(dialog, "btn_clr");
        click(dialog, "pbtn_cancel");
    });
    probe.action("act_clrCache")->trigger();
    // The count of three is first, second and users. The byte text is built with
    // cache_folder::sizeText, so the check follows that helper's formatting.
    QCOMPARE(shownCount, QStringLiteral("3"));
    QCOMPARE(shownBytes, QStringLiteral("(%1 Byte)").arg(cache_folder::sizeText(bytes).bytes));
    QCOMPARE(answerer.seenBoxes().size(), 2);
    QCOMPARE(answerer.seenBoxes().last().text, QStringLiteral("Cache cleared successfully."));
    // Only entries whose files survive remain, in their original order, and both run pages are
    // dropped.
    QCOMPARE(probe.listedFiles(), QStringList({opened, users}));
    QVERIFY(!QFileInfo::exists(run));
    // Although users was counted, it is not deleted, so clearing removes only the run folder.
    QVERIFY(QFileInfo::exists(users));
    QVERIFY(QFileInfo::exists(opened));
}

void TestMaintenanceFromWindow::cacheIsNotClearedDuringAScan()
{
    ModalAnswerer answerer(QMessageBox::Yes);
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    const QString page = writePage(Dialog_ClrCache::getCachePath() + probe.runId() +
                                   "/0f8fad5b-d9cb-469f-a165-70867728950e.jpg");
    QCOMPARE(probe.thumb()->addItem(page, true), NyResult(NYBASE_ERR_OK));
    bool handled = false;
    answerer.setHandler([&](QWidget* modal) {
        if (qobject_cast<Dialog_ClrCache*>(modal) == nullptr || handled) {
            return;
        }
        handled = true;
        click(modal, "btn_clr");
        click(modal, "pbtn_cancel");
    });
    probe.setAdmin(true);
    // The scanning flag is set only around the trigger, so the refusal can come only from the scan
    // state.
    probe.setScanning(true);
    probe.action("act_clrCache")->trigger();
    probe.setScanning(false);
    QVERIFY(handled);
    // The refusal is the only box, which shows that the clear click got no confirmation and
    // deleted nothing.
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().first().text,
             QStringLiteral("A scan is running. Clear the cache after it has finished."));
    QVERIFY(QFileInfo::exists(page));
    QCOMPARE(probe.listedFiles(), QStringList({page}));
}

void TestMaintenanceFromWindow::cacheIsMovedToTheChosenFolder()
{
    const QString chosen = m_root.path() + "/moved";
    QVERIFY(QDir().mkpath(chosen));
    // No default answer is given, because this test expects no message box at all.
    ModalAnswerer answerer;
    answerer.setHandler([&](QWidget* modal) {
        if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            chooser->setDirectory(chosen);
            static_cast<QDialog*>(chooser)->accept();
        } else if (qobject_cast<Dialog_ClrCache*>(modal) != nullptr) {
            // Looked up as QAbstractButton so that it need not be a push button. Its click opens
            // the file chooser, which the branch above handles inside this same call.
            modal->findChild<QAbstractButton*>(QStringLiteral("btn_directory"))->click();
            click(modal, "pbtn_ok");
        }
    });
    MainWindow window(QStringLiteral("english"));
    MainWindowProbe probe(window);
    probe.setAdmin(true);
    probe.action("act_clrCache")->trigger();
    // The new path is the chosen folder with "Cache/" appended, and that folder is created by the
    // move.
    QCOMPARE(Dialog_ClrCache::getCachePath(), chosen + "/Cache/");
    QVERIFY(QFileInfo(chosen + "/Cache").isDir());
    QVERIFY(answerer.seenBoxes().isEmpty());
}

QTEST_MAIN(TestMaintenanceFromWindow)
#include "tst_maintenance_from_window.moc"

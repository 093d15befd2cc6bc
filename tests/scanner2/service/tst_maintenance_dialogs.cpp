// The cache and log dialogs as the administrator works them: what they
// show, the folder chosen for the cache, clearing and exporting, and the
// files they could not remove.
#include "cfg_value.h"
#include "dialog_clrcache.h"
#include "dialog_logmanager.h"
#include "main_window_fixture.h"
#include "modal_answerer.h"
#include "service_fixture.h"
#include "unremovable.h"

#include "NyBase.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace service_fixture;

namespace {

// kRun and kPage name a run folder and a page file inside it. The clear cases treat this pair as
// the program's own pages, which go, while loose files such as notes.txt stay.
const QString kRun = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
const QString kPage = QStringLiteral("9b2f2b3c-2c7e-4d0e-8f5a-1c2d3e4f5a6b.jpg");

template <typename Widget> Widget* child(QWidget& dialog, const char* name)
{
    return dialog.findChild<Widget*>(QLatin1String(name));
}

QString labelText(QWidget& dialog, const char* name)
{
    return child<QLabel>(dialog, name)->text();
}

// Answers the folder chooser with a folder, or cancels it with an empty one.
ModalAnswerer::Handler chooseFolder(const QString& folder, QString* caption = nullptr)
{
    // Modals that are not file choosers are left alone, so message boxes still get the answerer's
    // answer.
    return [folder, caption](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        if (chooser == nullptr) {
            return;
        }
        if (caption != nullptr) {
            *caption = chooser->windowTitle();
        }
        // An empty folder rejects the chooser, as Cancel would.
        if (folder.isEmpty()) {
            chooser->reject();
            return;
        }
        // The directory is set before the chooser is accepted, so the dialog reads back the chosen
        // folder.
        chooser->setDirectory(folder);
        static_cast<QDialog*>(chooser)->accept();
    };
}

// While it lives, the password database has no entry for this user, so the
// base library knows no home and no log folder. Each version of the file is
// a new one, which the name service sees as changed.
class NoPasswordEntry
{
public:
    // The variable gives the path of the password database file. Its text is kept so the
    // destructor can write it back, and the file then holds only one entry for a different user.
    NoPasswordEntry() : m_path(QString::fromLocal8Bit(qgetenv("NSS_WRAPPER_PASSWD")))
    {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly)) {
            m_saved = file.readAll();
        }
        // An entry for another user and user id, with a home folder that does not exist.
        replace("other:x:4242:4242:Other:/nonexistent:/bin/sh\n");
    }
    // Writes back the text saved by the constructor.
    ~NoPasswordEntry() { replace(m_saved); }
    NoPasswordEntry(const NoPasswordEntry&) = delete;
    NoPasswordEntry& operator=(const NoPasswordEntry&) = delete;

    // False when the database could not be read or was empty; the case that uses it is then
    // skipped.
    bool active() const { return !m_saved.isEmpty(); }

private:
    // The text goes to a sibling file first, which then replaces the old one. If writing it fails,
    // nothing is replaced and the old file stays as it was.
    void replace(const QByteArray& text) const
    {
        const QString next = m_path + QStringLiteral(".next");
        QFile file(next);
        if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush()) {
            file.close();
            QFile::remove(m_path);
            QFile::rename(next, m_path);
        }
    }

    QString m_path;
    QByteArray m_saved;
};

} // namespace

class TestMaintenanceDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cacheShowsSizeAndCount_data();
    void cacheShowsSizeAndCount();
    void cacheFolderIsChosenAndStoredOnOk_data();
    void cacheFolderIsChosenAndStoredOnOk();
    void cacheFolderThatCannotBeMadeIsReported();
    void clearRemovesTheProgramsPagesOnly();
    void clearIsRefusedWhileAScanRuns();
    void clearOfAFolderNotEndingInCacheRemovesNothing();
    void clearNamesFilesThatStayed();
    void clearAnsweredNoKeepsEverything();
    void logsAreListedAndOpened();
    void exportCopiesTheSelectedLogs();
    void exportWithoutSelectionWarns();
    void clearRemovesEveryLogAndTheLoggerGoesOn();
    void clearOfLogsNamesFilesThatStayed();
    void unknownLogFolderListsNothing();

private:
    Translations m_translations;
    // Holds every case's folders; it is removed when the test object is destroyed.
    QTemporaryDir m_root;
    QString m_cache;
};

void TestMaintenanceDialogs::initTestCase()
{
    QVERIFY(m_translations.install());
    QVERIFY(m_root.isValid());
}

void TestMaintenanceDialogs::init()
{
    // Each test function gets its own folder under the root, ending in "Cache/" with a trailing
    // slash. This is the form the dialog shows, and the ending the clear requires. Data rows of
    // one function share the folder.
    m_cache = m_root.path() + QStringLiteral("/%1/Cache/").arg(QTest::currentTestFunction());
    saveCfgValue("save", "cachePath", m_cache);
}

void TestMaintenanceDialogs::cacheShowsSizeAndCount_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("exact");
    // At exactly 1024 bytes the size stays in bytes. 1025 bytes is 1025 / 1024 = 1.0009, shown as
    // 1.00 KB, and 1234567 / 1048576 = 1.177, shown as 1.18 MB. The exact count uses thousands
    // separators.
    QTest::newRow("1024 bytes") << 1024 << "1024.00"
                                << "B"
                                << "(1,024 Byte)";
    QTest::newRow("1025 bytes") << 1025 << "1.00"
                                << "KB"
                                << "(1,025 Byte)";
    QTest::newRow("1234567 bytes") << 1234567 << "1.18"
                                   << "MB"
                                   << "(1,234,567 Byte)";
}

void TestMaintenanceDialogs::cacheShowsSizeAndCount()
{
    QFETCH(int, bytes);
    QFETCH(QString, size);
    QFETCH(QString, unit);
    QFETCH(QString, exact);
    // A page of bytes - 10 and a 10-byte note add up to the row's byte count, in two files.
    // notes.txt counts although a clear leaves it.
    writeFile(m_cache + kRun + "/" + kPage, bytes - 10);
    writeFile(m_cache + "notes.txt", 10);
    Dialog_ClrCache dialog(nullptr, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Cache settings"));
    // The field is disabled and shows the stored folder; only the chooser changes it.
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit")->text(), m_cache);
    QVERIFY(!child<QLineEdit>(dialog, "lineEdit")->isEnabled());
    QCOMPARE(labelText(dialog, "lab_size"), size);
    QCOMPARE(labelText(dialog, "lab_unit"), unit);
    QCOMPARE(labelText(dialog, "lab_sizeByB"), exact);
    QCOMPARE(labelText(dialog, "lab_num"), QStringLiteral("2"));
}

void TestMaintenanceDialogs::cacheFolderIsChosenAndStoredOnOk_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("field");
    // A chosen "scan" gains "Cache/", while "Cache" and "mycache" gain only the slash. Clearing a
    // folder like mine/mycache removes nothing, as a later case shows.
    QTest::newRow("a plain folder") << "scan"
                                    << "scan/Cache/";
    QTest::newRow("a Cache folder") << "Cache"
                                    << "Cache/";
    QTest::newRow("mycache") << "mycache"
                             << "mycache/";
}

void TestMaintenanceDialogs::cacheFolderIsChosenAndStoredOnOk()
{
    QFETCH(QString, chosen);
    QFETCH(QString, field);
    // The data tag is in the path, so the rows do not share folders.
    const QString base =
        m_root.path() + "/" + QTest::currentTestFunction() + "/" + QTest::currentDataTag() + "/";
    // The chooser is given a folder that exists.
    QVERIFY(QDir().mkpath(base + chosen));
    ModalAnswerer answerer;
    QString caption;
    answerer.setHandler(chooseFolder(base + chosen, &caption));
    {
        // Cancel stores nothing, also after a folder was chosen.
        Dialog_ClrCache dialog(nullptr, nullptr);
        dialog.show();
        QTest::mouseClick(child<QToolButton>(dialog, "btn_directory"), Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("Browse directory"));
        // The field follows the chooser at once, before OK is pressed.
        QCOMPARE(child<QLineEdit>(dialog, "lineEdit")->text(), base + field);
        QTest::mouseClick(child<QPushButton>(dialog, "pbtn_cancel"), Qt::LeftButton);
        // Cancel leaves the stored path as init saved it.
        QCOMPARE(Dialog_ClrCache::getCachePath(), m_cache);
    }
    Dialog_ClrCache dialog(nullptr, nullptr);
    dialog.show();
    QTest::mouseClick(child<QToolButton>(dialog, "btn_directory"), Qt::LeftButton);
    // The button is clicked again so that the second dialog's field holds the chosen folder when
    // OK is pressed.
    QTest::mouseClick(child<QPushButton>(dialog, "pbtn_ok"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Dialog_ClrCache::getCachePath(), base + field);
    // OK also created the folder, which did not exist before for the plain-folder row.
    QVERIFY(QFileInfo(base + field).isDir());
    QVERIFY(answerer.seenBoxes().isEmpty());
}

void TestMaintenanceDialogs::cacheFolderThatCannotBeMadeIsReported()
{
    // A plain file here makes any folder below it impossible to create.
    const QString blocker = writeFile(m_root.path() + "/blocker", 1);
    ModalAnswerer answerer;
    answerer.setHandler(chooseFolder(m_root.path()));
    Dialog_ClrCache dialog(nullptr, nullptr);
    dialog.show();
    // The field takes only the chooser's folders; one below a plain file
    // cannot be made.
    child<QLineEdit>(dialog, "lineEdit")->setText(blocker + "/Cache/");
    QTest::mouseClick(child<QPushButton>(dialog, "pbtn_ok"), Qt::LeftButton);
    // After the failure the dialog stays open, and the stored path stays unchanged.
    QVERIFY(dialog.isVisible());
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().first().title, QStringLiteral("Tips"));
    QVERIFY2(answerer.seenBoxes().first().text.startsWith(
                 QStringLiteral("Failed to create the cache path: ")),
             qPrintable(answerer.seenBoxes().first().text));
    QCOMPARE(Dialog_ClrCache::getCachePath(), m_cache);

    // An empty field is refused with a message of its own before any folder is made.
    child<QLineEdit>(dialog, "lineEdit")->clear();
    QTest::mouseClick(child<QPushButton>(dialog, "pbtn_ok"), Qt::LeftButton);
    QCOMPARE(answerer.seenBoxes().size(), 2);
    QCOMPARE(answerer.seenBoxes().last().text, QStringLiteral("The directory cannot be empty."));
}

void TestMaintenanceDialogs::clearRemovesTheProgramsPagesOnly()
{
    // The page lies inside a run folder; the notes lie loose in the cache folder.
    const QString page = writeFile(m_cache + kRun + "/" + kPage, 100);
    const QString notes = writeFile(m_cache + "notes.txt", 10);
    ModalAnswerer answerer(QMessageBox::Yes);
    Dialog_ClrCache dialog(nullptr, nullptr);
    dialog.show();
    // The signal is counted only when pages of the program's were removed.
    QSignalSpy cleared(&dialog, &Dialog_ClrCache::clearCache);
    QTest::mouseClick(child<QPushButton>(dialog, "btn_clr"), Qt::LeftButton);
    QCOMPARE(cleared.count(), 1);
    // The confirmation question comes first, then the result.
    QCOMPARE(answerer.seenBoxes().size(), 2);
    QCOMPARE(answerer.seenBoxes().at(0).icon, QMessageBox::Question);
    QCOMPARE(answerer.seenBoxes().at(1).text, QStringLiteral("Cache cleared successfully."));
    QVERIFY(!QFileInfo::exists(page));
    // The emptied run folder goes too.
    QVERIFY(!QFileInfo::exists(m_cache + kRun));
    QVERIFY(QFileInfo::exists(notes));
    // The labels are refreshed after clearing and now count only the note: 10 bytes, one file.
    QCOMPARE(labelText(dialog, "lab_sizeByB"), QStringLiteral("(10 Byte)"));
    QCOMPARE(labelText(dialog, "lab_num"), QStringLiteral("1"));

    // Nothing of the program's is left.
    answerer.clear();
    // With none of the program's files left, an information box replaces the question and no
    // signal is sent.
    QTest::mouseClick(child<QPushButton>(dialog, "btn_clr"), Qt::LeftButton);
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().first().text, QStringLiteral("No cached file is available."));
    QCOMPARE(cleared.count(), 1);
}

void TestMaintenanceDialogs::clearIsRefusedWhileAScanRuns()
{
    const QString page = writeFile(m_cache + kRun + "/" + kPage, 100);
    bool scanning = true;
    ModalAnswerer answerer(QMessageBox::Yes);
    // The lambda reads scanning by reference, so setting it to false below changes the answer
    // without a new dialog.
    Dialog_ClrCache dialog([&scanning] { return scanning; }, nullptr);
    dialog.show();
    QTest::mouseClick(child<QPushButton>(dialog, "btn_clr"), Qt::LeftButton);
    // The refusal is the only box; no confirmation question is asked.
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().first().text,
             QStringLiteral("A scan is running. Clear the cache after it has finished."));
    QVERIFY(QFileInfo::exists(page));

    scanning = false;
    QTest::mouseClick(child<QPushButton>(dialog, "btn_clr"), Qt::LeftButton);
    QVERIFY(!QFileInfo::exists(page));
}

void TestMaintenanceDialogs::clearOfAFolderNotEndingInCacheRemovesNothing()
{
    const QString folder = m_root.path() + "/mine/mycache/";
    // Stored directly, this folder does not end in "Cache", so the question is answered and then
    // the clear fails as a whole.
    saveCfgValue("save", "cachePath", folder);
    const QString page = writeFile(folder + kRun + "/" + kPage, 100);
    ModalAnswerer answerer(QMessageBox::Yes);
    Dialog_ClrCache dialog(nullptr, nullptr);
    dialog.show();
    QSignalSpy cleared(&dialog, &Dialog_ClrCache::clearCache);
    QTest::mouseClick(child<QPushButton>(dialog, "btn_clr"), Qt::LeftButton);
    QCOMPARE(answerer.seenBoxes().size(), 2);
    QCOMPARE(answerer.seenBoxes().last().text,
             QStringLiteral("Clearing the cache failed or was incomplete."));
    QVERIFY(QFileInfo::exists(page));
    QCOMPARE(cleared.count(), 0);
}

void TestMaintenanceDialogs::clearNamesFilesThatStayed()
{
    // Two runs, of which only the first is made unremovable below.
    const QString stuck = writeFile(m_cache + kRun + "/" + kPage, 100);
    const QString otherRun = QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7");
    const QString gone = writeFile(m_cache + otherRun + "/" + kPage, 100);
    ModalAnswerer answerer(QMessageBox::Yes);
    Dialog_ClrCache dialog(nullptr, nullptr);
    dialog.show();
    QSignalSpy cleared(&dialog, &Dialog_ClrCache::clearCache);
    {
        // Once the guard leaves scope, the folder can be removed again, so the report is checked
        // after the block.
        Unremovable guard(m_cache + kRun);
        QTest::mouseClick(child<QPushButton>(dialog, "btn_clr"), Qt::LeftButton);
    }
    QCOMPARE(answerer.seenBoxes().size(), 2);
    const ModalAnswerer::SeenBox report = answerer.seenBoxes().last();
    QCOMPARE(report.icon, QMessageBox::Warning);
    // The report gives full paths: the page first, then the run folder that held it, each on its
    // own line.
    QCOMPARE(report.text, QStringLiteral("Clearing the cache failed or was incomplete.\nThese "
                                         "files could not be removed:\n") +
                              stuck + "\n" + m_cache + kRun);
    // The run that was not guarded is removed.
    QVERIFY(!QFileInfo::exists(gone));
    // The removed run's pages leave the main window's list all the same.
    QCOMPARE(cleared.count(), 1);
    // The page that stayed is still counted.
    QCOMPARE(labelText(dialog, "lab_num"), QStringLiteral("1"));
}

void TestMaintenanceDialogs::clearAnsweredNoKeepsEverything()
{
    const QString page = writeFile(m_cache + kRun + "/" + kPage, 100);
    // With No, the question is the only box and nothing is removed.
    ModalAnswerer answerer(QMessageBox::No);
    Dialog_ClrCache dialog(nullptr, nullptr);
    dialog.show();
    QTest::mouseClick(child<QPushButton>(dialog, "btn_clr"), Qt::LeftButton);
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().first().text,
             QStringLiteral("Main window contains temporary files, clear cache would remove all "
                            "of them.\n Continue to clear?"));
    QVERIFY(QFileInfo::exists(page));
}

void TestMaintenanceDialogs::logsAreListedAndOpened()
{
    // The same folder the dialog reads, taken from the fixture.
    const QString folder = logFolder();
    QVERIFY(QDir().mkpath(folder));
    // Only the lowercase ".log" file is listed; the ".LOG" file and the text file are left out, so
    // the match is case-sensitive.
    writeFile(folder + "/20261101.log", 10);
    writeFile(folder + "/20261102.LOG", 10);
    writeFile(folder + "/notes.txt", 10);
    DesktopRecorder desktop;
    Dialog_LogManager dialog(nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Log export"));
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_directory")->text(), folder);
    auto* types = child<QComboBox>(dialog, "cbox_fileType");
    // The file type is fixed at "log(*.log)" and the folder button is disabled, so the shown
    // folder cannot change.
    QCOMPARE(types->currentIndex(), 6);
    QCOMPARE(types->currentText(), QStringLiteral("log(*.log)"));
    QVERIFY(!types->isEnabled());
    QVERIFY(!child<QPushButton>(dialog, "btn_directory")->isEnabled());
    auto* list = child<QListWidget>(dialog, "listWidget");
    QVERIFY(list->findItems(QStringLiteral("20261101.log"), Qt::MatchExactly).size() == 1);
    QVERIFY(list->findItems(QStringLiteral("20261102.LOG"), Qt::MatchExactly).isEmpty());
    QVERIFY(list->findItems(QStringLiteral("notes.txt"), Qt::MatchExactly).isEmpty());

    QListWidgetItem* item = list->findItems(QStringLiteral("20261101.log"), Qt::MatchExactly)[0];
    const QPoint at = list->visualItemRect(item).center();
    // The first click selects the item; the double click asks desktop services to open it, which
    // the recorder catches.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(desktop.opened.size(), 1);
    QCOMPARE(QFileInfo(desktop.opened.first().toLocalFile()).canonicalFilePath(),
             QFileInfo(folder + "/20261101.log").canonicalFilePath());
}

void TestMaintenanceDialogs::exportCopiesTheSelectedLogs()
{
    const QString folder = logFolder();
    QVERIFY(QDir().mkpath(folder));
    writeFile(folder + "/20261103.log", 30);
    writeFile(folder + "/20261104.log", 40);
    const QString target = m_root.path() + "/exported";
    QVERIFY(QDir().mkpath(target));
    // A file of the same name already in the target is not overwritten: it keeps its 3 bytes and
    // is named in the report, while the other log is copied at 40 bytes.
    writeFile(target + "/20261103.log", 3);

    ModalAnswerer answerer;
    QString caption;
    answerer.setHandler(chooseFolder(target, &caption));
    Dialog_LogManager dialog(nullptr);
    dialog.show();
    auto* list = child<QListWidget>(dialog, "listWidget");
    for (const char* name : {"20261103.log", "20261104.log"}) {
        list->findItems(QLatin1String(name), Qt::MatchExactly)[0]->setSelected(true);
    }
    QTest::mouseClick(child<QPushButton>(dialog, "btn_export"), Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Choose saving path"));
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().first().text,
             QStringLiteral("Log files export finished.\nThese files were not copied (the folder "
                            "already holds a file of that name, or it could not be written):\n"
                            "20261103.log"));
    QCOMPARE(QFileInfo(target + "/20261103.log").size(), 3);
    QCOMPARE(QFileInfo(target + "/20261104.log").size(), 40);

    // A cancelled chooser copies nothing and says nothing.
    answerer.clear();
    answerer.setHandler(chooseFolder(QString()));
    // The copy made above is removed, so a copy made after a cancelled chooser would show up.
    QVERIFY(QFile::remove(target + "/20261104.log"));
    QTest::mouseClick(child<QPushButton>(dialog, "btn_export"), Qt::LeftButton);
    QVERIFY(answerer.seenBoxes().isEmpty());
    QVERIFY(!QFileInfo::exists(target + "/20261104.log"));
}

void TestMaintenanceDialogs::exportWithoutSelectionWarns()
{
    QVERIFY(QDir().mkpath(logFolder()));
    writeFile(logFolder() + "/20261105.log", 30);
    ModalAnswerer answerer;
    Dialog_LogManager dialog(nullptr);
    dialog.show();
    QTest::mouseClick(child<QPushButton>(dialog, "btn_export"), Qt::LeftButton);
    QCOMPARE(answerer.seenBoxes().size(), 1);
    // With nothing selected the export stops at this warning, before the folder chooser.
    QCOMPARE(answerer.seenBoxes().first().title, QStringLiteral("Warning"));
    QCOMPARE(answerer.seenBoxes().first().text,
             QStringLiteral("Please select a file in the list."));
}

void TestMaintenanceDialogs::clearRemovesEveryLogAndTheLoggerGoesOn()
{
    const QString folder = logFolder();
    QVERIFY(QDir().mkpath(folder));
    writeFile(folder + "/20261106.log", 30);
    // The uppercase ".LOG" file and a folder named "sub.log" both survive the clear, so only
    // lowercase ".log" files are removed.
    const QString other = writeFile(folder + "/keep.LOG", 30);
    QVERIFY(QDir().mkpath(folder + "/sub.log"));
    // Logging is on, so the write after the clear can create a new file.
    NyBase_EnableInfo();
    {
        // First the question is answered No, in a dialog of its own that closes at the end of the
        // block: nothing goes and the list keeps its entries.
        ModalAnswerer answerer(QMessageBox::No);
        Dialog_LogManager dialog(nullptr);
        dialog.show();
        QTest::mouseClick(child<QPushButton>(dialog, "btn_clear"), Qt::LeftButton);
        QCOMPARE(answerer.seenBoxes().size(), 1);
        QCOMPARE(answerer.seenBoxes().first().text,
                 QStringLiteral("All log files will be cleared.\nContinue?"));
        QVERIFY(QFileInfo::exists(folder + "/20261106.log"));
        QVERIFY(child<QListWidget>(dialog, "listWidget")->count() > 0);
    }
    ModalAnswerer answerer(QMessageBox::Yes);
    Dialog_LogManager dialog(nullptr);
    dialog.show();
    QTest::mouseClick(child<QPushButton>(dialog, "btn_clear"), Qt::LeftButton);
    QCOMPARE(answerer.seenBoxes().size(), 2);
    QCOMPARE(answerer.seenBoxes().last().text, QStringLiteral("All log files cleared."));
    // The emptied list also turns export off.
    QCOMPARE(child<QListWidget>(dialog, "listWidget")->count(), 0);
    QVERIFY(!child<QPushButton>(dialog, "btn_export")->isEnabled());
    QVERIFY(!QFileInfo::exists(folder + "/20261106.log"));
    QVERIFY(QFileInfo::exists(other));
    QVERIFY(QFileInfo(folder + "/sub.log").isDir());

    // The logger has begun a new file for today.
    NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "after clearing");
    // Named from today's date in the same pattern as the listed logs; QTRY polls because the file
    // may appear only after a short delay.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + ".log";
    QTRY_VERIFY2(QFileInfo::exists(folder + "/" + today), qPrintable(today));
}

void TestMaintenanceDialogs::clearOfLogsNamesFilesThatStayed()
{
    const QString folder = logFolder();
    QVERIFY(QDir().mkpath(folder));
    const QString stuck = writeFile(folder + "/20261107.log", 30);
    ModalAnswerer answerer(QMessageBox::Yes);
    Dialog_LogManager dialog(nullptr);
    dialog.show();
    {
        // Guarding the whole folder keeps the log in place; the report names its full path, and
        // the list and export button stay as before.
        Unremovable guard(folder);
        QTest::mouseClick(child<QPushButton>(dialog, "btn_clear"), Qt::LeftButton);
    }
    QCOMPARE(answerer.seenBoxes().size(), 2);
    const ModalAnswerer::SeenBox report = answerer.seenBoxes().last();
    QCOMPARE(report.icon, QMessageBox::Warning);
    QVERIFY2(report.text.startsWith(QStringLiteral(
                 "Some log files were not cleared.\nThese files could not be removed:\n")),
             qPrintable(report.text));
    QVERIFY2(report.text.contains(stuck), qPrintable(report.text));
    auto* list = child<QListWidget>(dialog, "listWidget");
    QVERIFY(list->findItems(QStringLiteral("20261107.log"), Qt::MatchExactly).size() == 1);
    QVERIFY(child<QPushButton>(dialog, "btn_export")->isEnabled());
}

// An unknown log folder is not the working directory: nothing is listed and
// nothing can be exported or cleared.
void TestMaintenanceDialogs::unknownLogFolderListsNothing()
{
    // A log in the working directory would be listed if the dialog took that directory for an
    // unknown log folder.
    QTemporaryDir working;
    QVERIFY(working.isValid());
    writeFile(working.path() + "/20261108.log", 30);
    const QString before = QDir::currentPath();
    // The working directory is switched before the database entry is removed; the dialog is built
    // while it is still current.
    QVERIFY(QDir::setCurrent(working.path()));
    NoPasswordEntry noEntry;
    // The working directory is restored before skipping, so later cases do not run in the
    // temporary folder.
    if (!noEntry.active()) {
        QDir::setCurrent(before);
        QSKIP("runs only with a private password database");
    }
    char folder[512] = {};
    // With no entry for this user, the base library finds no home, so the lookup must fail.
    const NyResult known = NyBase_GetLogFilePath(folder, sizeof folder);
    Dialog_LogManager dialog(nullptr);
    // Restored before any check, since a failing check returns from the case at once and would
    // leave the directory switched.
    QDir::setCurrent(before);
    QCOMPARE(known, NYBASE_ERR_FAIL);
    dialog.show();
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_directory")->text(), QString());
    QCOMPARE(child<QListWidget>(dialog, "listWidget")->count(), 0);
    QVERIFY(!child<QPushButton>(dialog, "btn_export")->isEnabled());
    QVERIFY(!child<QPushButton>(dialog, "btn_clear")->isEnabled());
    // The log in the working directory is left untouched.
    QVERIFY(QFileInfo::exists(working.path() + "/20261108.log"));
}

// Provides main for this test, which runs each case in turn.
QTEST_MAIN(TestMaintenanceDialogs)
#include "tst_maintenance_dialogs.moc"

// Saving, saving as, automatic saving and exporting from the real main
// window, as an operator does after a scan: the scanned pages are files in
// the run's cache folder, listed and shown as a finished scan leaves them.
// Files written are checked with identify, tiffinfo and pdfinfo; a PDF or
// OFD file is written back as an image only when the operator agrees, and a
// searchable PDF is read with pdftotext.
#include "main_window_fixture.h"

#include "cfg_value.h"
#include "commit_failures.h"
#include "dialog_clrcache.h"
#include "dialog_driving.h"
#include "modal_answerer.h"
#include "myfiledialog.h"
#include "save_fixture.h"
#include "saved_by_window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

using namespace dialog_driving;
namespace commit_failures = nytest::commit_failures;
using namespace save_fixture;
using namespace saved_by_window;

namespace {

// The full English question asked before a PDF or OFD page is written back as an image.
// boxesWithText counts it, and it is the english row of the language test.
const QString kDocumentQuestion =
    QStringLiteral("This document will be saved as an image and its text will be lost. Save it "
                   "anyway?");

// Reads a whole file for byte-for-byte comparison. A file that cannot be opened gives an empty
// array, so it never equals earlier non-empty bytes.
QByteArray bytesOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every test opens a new window through the fixture in init() and closes it in cleanup(). No
// window state carries over between tests.
class TestMainWindowSave : public QObject, private MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void savesAScannedPage_data();
    void savesAScannedPage();
    void nextSaveStartsInTheLastFolder();
    void aListedTargetIsRefused();
    void automaticSavingRewritesTheCacheFileUnasked();
    void anOpenedFileIsSavedOverItself();
    void aFailedSaveIsReportedAndChangesNothing_data();
    void aFailedSaveIsReportedAndChangesNothing();
    void aDocumentBecomesAnImageOnlyWhenAgreed_data();
    void aDocumentBecomesAnImageOnlyWhenAgreed();
    void theDocumentQuestionInThreeLanguages_data();
    void theDocumentQuestionInThreeLanguages();
    void saveAsLeavesTheListAlone();
    void exportsTheSelectedPages_data();
    void exportsTheSelectedPages();
    void exportNeedsASelection();
    void theChoosersOwnCancelClosesTheDialog_data();
    void theChoosersOwnCancelClosesTheDialog();
    void exportAsksOnceAboutExistingFiles();
    void exportRefusesToWriteOverItsSources();
    void resultMessagesInThreeLanguages_data();
    void resultMessagesInThreeLanguages();

private:
    // Three scanned pages of the run, listed, the first one shown; automatic
    // saving as asked.
    void scanThreePages(bool autoSave);

    Translations m_translations;
    // A fresh temporary folder per test, holding save and export targets and files opened from
    // outside the cache.
    std::unique_ptr<QTemporaryDir> m_out;
    // The run's cache files from scanThreePages, in list order; tests compare them with
    // listedFiles().
    QStringList m_pages;
};

void TestMainWindowSave::initTestCase()
{
    QVERIFY(m_translations.install());
}

void TestMainWindowSave::init()
{
    m_out = std::make_unique<QTemporaryDir>();
    QVERIFY(m_out->isValid());
    QVERIFY(openWindow());
}

void TestMainWindowSave::cleanup()
{
    // Many tests leave the page modified or a question refused, so setCanClose(true) comes before
    // closeWindow() whatever state the test left.
    probe()->setCanClose(true);
    closeWindow();
    // The cache folder is removed only after the window closes, which matches the check that cache
    // files outlive a save.
    QDir(Dialog_ClrCache::getCachePath()).removeRecursively();
}

void TestMainWindowSave::scanThreePages(bool autoSave)
{
    // The pages go in the run's folder under the cache path, where a finished scan leaves them.
    // mkpath also creates any missing parents.
    const QString run = Dialog_ClrCache::getCachePath() + probe()->runId() + "/";
    QVERIFY(QDir().mkpath(run));
    // One 64 x 48 page of each type: binary, gray and RGB. The save rows choose among them by
    // index so that each TIFF compression setting applies.
    m_pages = QStringList{writePage(run + "p1.bmp", 64, 48, NYBASE_IMGTYPE_BINARY),
                          writePage(run + "p2.jpg", 64, 48, NYBASE_IMGTYPE_GRAY),
                          writePage(run + "p3.jpg", 64, 48, NYBASE_IMGTYPE_RGB)};
    QCOMPARE(probe()->thumb()->addItems(m_pages, false), NyResult(NYBASE_ERR_OK));
    probe()->showListedPage(0);
    // Switching automatic saving is stored.
    probe()->switchAutoSave(autoSave);
    QCOMPARE(probe()->autoSave(), autoSave);
    // The stored value is read with the opposite value as default, so a missing key fails the
    // check instead of matching by chance.
    QCOMPARE(getCfgValue("save", "autoSave", !autoSave), autoSave);
    QCOMPARE(probe()->statusText(), autoSave ? QStringLiteral("Automatic saving enabled")
                                             : QStringLiteral("Automatic saving cancelled"));
}

void TestMainWindowSave::savesAScannedPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("compressionBW");
    QTest::addColumn<int>("compression");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("check");
    // check is what compareSavedPage must find: the identify size for PNG and the compression for
    // TIFF. For the PDF row it is only a label, since a PDF is checked for one page.
    QTest::newRow("png") << 2 << 2 << 1 << 1 << "page.png"
                         << "64 x 48";
    QTest::newRow("tiff g4") << 0 << 6 << 2 << 1 << "page.tif"
                             << "CCITT Group 4";
    QTest::newRow("tiff lzw") << 1 << 6 << 2 << 1 << "page.tif"
                              << "LZW";
    QTest::newRow("tiff jpeg") << 2 << 6 << 2 << 2 << "page.tif"
                               << "JPEG";
    QTest::newRow("pdf") << 1 << 7 << 1 << 1 << "page.pdf"
                         << "1 page";
}

void TestMainWindowSave::savesAScannedPage()
{
    QFETCH(int, page);
    QFETCH(int, format);
    QFETCH(int, compressionBW);
    QFETCH(int, compression);
    QFETCH(QString, file);
    QFETCH(QString, check);
    // Which setting applies follows the page type. Binary page 0 with tiffCompBW 2 expects CCITT
    // Group 4, gray page 1 with tiffCompClr 1 expects LZW, and RGB page 2 with tiffCompClr 2
    // expects JPEG.
    saveCfgValue("saveParam", "tiffCompBW", compressionBW);
    saveCfgValue("saveParam", "tiffCompClr", compression);
    scanThreePages(false);
    probe()->showListedPage(page);
    probe()->setModified(true);

    // answerWith fills the save chooser with this folder, format and name. The window adds the
    // extension, so "page" becomes page.tif for the TIFF rows.
    Choice choice{m_out->path(), format, QStringLiteral("page")};
    ModalAnswerer answerer(QMessageBox::Ok);
    answerer.setHandler(answerWith(&choice));
    QVERIFY(probe()->action("act_save")->isEnabled());
    probe()->action("act_save")->trigger();

    const QString target = m_out->filePath(file);
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text, QStringLiteral("Saved successfully"));
    // The saved file replaces the cache path at that index of the list and becomes the current
    // file.
    compareSavedPage(*probe(), m_pages, page, target, {check});
    QVERIFY(!probe()->modified());
    // The cache file stays until the window closes.
    QVERIFY(QFileInfo::exists(m_pages[page]));
}

void TestMainWindowSave::nextSaveStartsInTheLastFolder()
{
    scanThreePages(false);
    const QString sub = m_out->filePath(QStringLiteral("sub"));
    QVERIFY(QDir().mkpath(sub));
    // The first save goes into sub. lastSavePath keeps the full path, with .jpg for format 0 here.
    Choice choice{sub, 0, QStringLiteral("first")};
    ModalAnswerer answerer(QMessageBox::Ok);
    answerer.setHandler(answerWith(&choice));
    probe()->action("act_save")->trigger();
    QCOMPARE(probe()->lastSavePath(), sub + "/first.jpg");

    probe()->showListedPage(1);
    choice.name = QStringLiteral("second");
    probe()->action("act_save")->trigger();
    // seenFolder records where the chooser opened. It must be sub, not m_out.
    QCOMPARE(choice.seenFolder, sub);
    // Both saves replaced their own pages in list order; the third page is still its cache file.
    QCOMPARE(probe()->listedFiles().mid(0, 2),
             (QStringList{sub + "/first.jpg", sub + "/second.jpg"}));
}

void TestMainWindowSave::aListedTargetIsRefused()
{
    scanThreePages(false);
    // opened.jpg becomes a fourth listed page. Saving page 0 under that name must be refused.
    const QString opened = writePage(m_out->filePath("opened.jpg"), 20, 10, NYBASE_IMGTYPE_GRAY);
    QCOMPARE(probe()->thumb()->addItem(opened, false), NyResult(NYBASE_ERR_OK));
    probe()->setModified(true);

    Choice choice{m_out->path(), 0, QStringLiteral("opened")};
    // Answering Yes gets past the overwrite question, so the list check is what stops the save.
    ModalAnswerer answerer(QMessageBox::Yes);
    answerer.setHandler(answerWith(&choice));
    probe()->action("act_save")->trigger();
    QCOMPARE(answerer.seenBoxes().size(), 2); // the overwrite question, then the refusal
    QCOMPARE(answerer.seenBoxes().at(1).text,
             QStringLiteral("Image name already exists in the list"));
    // The listed file keeps its 20 x 10 content, and page 0 keeps its cache path and modified
    // flag.
    QCOMPARE(identifyFrames(opened), QStringList{"20 x 10"});
    QCOMPARE(probe()->listedFiles().front(), m_pages.front());
    QVERIFY(probe()->modified());
}

void TestMainWindowSave::automaticSavingRewritesTheCacheFileUnasked()
{
    scanThreePages(true);
    probe()->showListedPage(2);
    // Truncating the cache file to zero bytes proves the save rewrote it, since identify must then
    // read a 64 x 48 image again.
    QFile::resize(m_pages[2], 0);
    probe()->setModified(true);
    ModalAnswerer answerer(QMessageBox::Ok);
    probe()->action("act_save")->trigger();
    // With automatic saving no box is expected. The short wait gives any box a chance to appear
    // before the check that none did.
    QTest::qWait(50);
    QVERIFY(answerer.seenBoxes().isEmpty());
    QCOMPARE(identifyFrames(m_pages[2]), QStringList{"64 x 48"});
    QCOMPARE(probe()->listedFiles(), m_pages);
    QVERIFY(!probe()->modified());
}

void TestMainWindowSave::anOpenedFileIsSavedOverItself()
{
    const QString opened = writePage(m_out->filePath("opened.png"), 20, 10, NYBASE_IMGTYPE_GRAY);
    QCOMPARE(probe()->thumb()->addItem(opened, false), NyResult(NYBASE_ERR_OK));
    probe()->showListedPage(0);
    probe()->switchAutoSave(false);
    // The file is outside the cache and automatic saving is off, yet Save writes over it without a
    // chooser. Truncation shows it was rewritten.
    QFile::resize(opened, 0);
    probe()->setModified(true);
    ModalAnswerer answerer(QMessageBox::Ok);
    probe()->action("act_save")->trigger();
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text, QStringLiteral("Saved successfully"));
    QCOMPARE(identifyFrames(opened), QStringList{"20 x 10"});
    QVERIFY(!probe()->modified());
}

void TestMainWindowSave::aFailedSaveIsReportedAndChangesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("failure");
    // The target folder is removed, or a rename or fsync error is injected. Both TIFF rows save
    // over an existing file.
    QTest::newRow("folder gone") << "page.png"
                                 << "folder gone";
    QTest::newRow("tiff over itself, rename refused") << "page.tif"
                                                      << "rename";
    QTest::newRow("tiff over itself, fsync fails") << "page.tif"
                                                   << "fsync";
}

// Nothing says "Saved successfully", the page stays modified and listed; a
// file that could not be replaced keeps its bytes, and no temporary file is
// left beside it.
void TestMainWindowSave::aFailedSaveIsReportedAndChangesNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, failure);
    const QString folder = m_out->filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    const QString page = writePage(folder + "/" + file, 20, 10, NYBASE_IMGTYPE_GRAY);
    QCOMPARE(page, folder + "/" + file);
    QCOMPARE(probe()->thumb()->addItem(page, false), NyResult(NYBASE_ERR_OK));
    probe()->showListedPage(0);
    probe()->switchAutoSave(false);
    probe()->setModified(true);
    const QByteArray before = bytesOf(page);
    // The folder is removed after its bytes are read, so it no longer exists when Save runs.
    if (failure == "folder gone") {
        QVERIFY(QDir(folder).removeRecursively());
    }
    ModalAnswerer answerer(QMessageBox::Ok);
    // The injected errors are set only around the trigger and reset straight after, so cleanup and
    // later tests never meet a failing rename or fsync.
    commit_failures::renameError = failure == "rename" ? EACCES : 0;
    commit_failures::fsyncError = failure == "fsync" ? EIO : 0;
    probe()->action("act_save")->trigger();
    commit_failures::renameError = 0;
    commit_failures::fsyncError = 0;

    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).icon, QMessageBox::Critical);
    QCOMPARE(answerer.seenBoxes().at(0).title, QStringLiteral("Tips"));
    QVERIFY2(answerer.seenBoxes().at(0).text.startsWith(QStringLiteral("Failed to save image: ")),
             qPrintable(answerer.seenBoxes().at(0).text));
    // The status bar must show the same failure text as the box.
    QCOMPARE(probe()->statusText(), answerer.seenBoxes().at(0).text);
    QVERIFY(probe()->modified());
    QCOMPARE(probe()->listedFiles(), QStringList{page});
    // With the folder gone there are no bytes left to compare. Otherwise the original bytes
    // remain, and listing with Hidden finds only that file, so no temporary file is left.
    if (failure != "folder gone") {
        QCOMPARE(bytesOf(page), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{file});
    }
}

void TestMainWindowSave::aDocumentBecomesAnImageOnlyWhenAgreed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("autoSave");
    // way: turn rotates and relies on automatic saving; save rotates and then triggers Save; leave
    // rotates and then moves to the other page.
    QTest::addColumn<QString>("way"); // turn: with automatic saving; save; leave the page
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("kept");
    const int no = QMessageBox::No;
    const int yes = QMessageBox::Yes;
    const int cancel = QMessageBox::Cancel; // Escape
    QTest::newRow("pdf, turned, No") << "doc.pdf" << true << "turn" << no << 1 << true;
    QTest::newRow("pdf, turned, Yes") << "doc.pdf" << true << "turn" << yes << 1 << false;
    QTest::newRow("pdf, Save, Cancel") << "doc.pdf" << false << "save" << cancel << 1 << true;
    // Leaving the page asks twice; both No answers keep the file.
    QTest::newRow("pdf, page left, No") << "doc.pdf" << true << "leave" << no << 2 << true;
    QTest::newRow("ofd, turned, No") << "doc.ofd" << true << "turn" << no << 1 << true;
    QTest::newRow("ofd, turned, Yes") << "doc.ofd" << true << "turn" << yes << 1 << false;
    // A PNG is never asked about. Its rotation is saved, so the file changes and kept is false.
    QTest::newRow("png, turned") << "doc.png" << true << "turn" << no << 0 << false;
}

// An edited page of a PDF or OFD file is written over the file as an image,
// losing the document's text, only when the operator says Yes; No and
// Cancel keep the file byte for byte and the page modified. Image files are
// saved as before, without a question.
void TestMainWindowSave::aDocumentBecomesAnImageOnlyWhenAgreed()
{
    QFETCH(QString, file);
    QFETCH(bool, autoSave);
    QFETCH(QString, way);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(bool, kept);
    const QString path = m_out->filePath(file);
    if (file.endsWith(".pdf")) {
        // The PDF must hold searchable text first, so pdftotext can show the text is lost after
        // Yes.
        QCOMPARE(writeSearchablePdf(path), path);
        QVERIFY(toolOutput("pdftotext", {path, "-"}).contains(kSearchableWords));
    } else if (file.endsWith(".ofd")) {
        QCOMPARE(writeDocument(path, 1, 60, 40, NYBASE_IMGTYPE_RGB), path);
    } else {
        QCOMPARE(writePage(path, 60, 40, NYBASE_IMGTYPE_RGB), path);
    }
    // other.png is the second page that the leave row moves to.
    const QString other = writePage(m_out->filePath("other.png"), 20, 10, NYBASE_IMGTYPE_GRAY);
    QCOMPARE(probe()->thumb()->addItems({path, other}, false), NyResult(NYBASE_ERR_OK));
    QCOMPARE(probe()->thumb()->setCurrItem(0), NyResult(NYBASE_ERR_OK));
    QCOMPARE(probe()->currFilePath(), path);
    // The test waits until the document is shown so that the rotation applies to it.
    QVERIFY(probe()->waitForShownPage());
    probe()->setAutoSave(autoSave);
    const QByteArray before = bytesOf(path);

    // Every box gets the row's answer; Cancel stands for Escape.
    ModalAnswerer answerer(static_cast<QMessageBox::StandardButton>(answer));
    probe()->action("act_90Right")->trigger();
    if (way == "save") {
        probe()->action("act_save")->trigger();
    } else if (way == "leave") {
        probe()->thumb()->setCurrItem(1);
    }

    // Every box seen must be the document question, so its count equals the total count.
    QCOMPARE(boxesWithText(answerer, kDocumentQuestion), questions);
    QCOMPARE(answerer.seenBoxes().size(), questions);
    QCOMPARE(bytesOf(path) == before, kept);
    QCOMPARE(probe()->modified(), kept);
    // The test expects the document to stay current even in the leave row, after the questions are
    // answered.
    QCOMPARE(probe()->currFilePath(), path);
    if (file.endsWith(".pdf")) {
        // After Yes the PDF still has one page but no searchable text.
        QCOMPARE(toolOutput("pdftotext", {path, "-"}).contains(kSearchableWords), kept);
        QCOMPARE(pdfPageCount(path), 1);
    }
}

void TestMainWindowSave::theDocumentQuestionInThreeLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("english") << "english" << kDocumentQuestion;
    QTest::newRow("simplified") << "chinese"
                                << "此文档将保存为图像，其中的文字将会丢失。仍要保存吗？";
    QTest::newRow("traditional") << "chinese-trad"
                                 << "此文件將儲存為影像，其中的文字將會遺失。仍要儲存嗎？";
}

void TestMainWindowSave::theDocumentQuestionInThreeLanguages()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QVERIFY(m_translations.install(language));
    // The tr key is lower case and shorter, yet even the english row expects the full sentence.
    // The English translation itself must supply that text.
    QCOMPARE(MainWindow::tr("this document will be saved as an image and its text will be lost"),
             text);
    QVERIFY(m_translations.install());
}

void TestMainWindowSave::saveAsLeavesTheListAlone()
{
    scanThreePages(false);
    probe()->setModified(true);
    // Save as writes copy.tif for format 6 here, but the list, current file and modified flag stay
    // as they were.
    Choice choice{m_out->path(), 6, QStringLiteral("copy")};
    ModalAnswerer answerer(QMessageBox::Ok);
    answerer.setHandler(answerWith(&choice));
    probe()->action("act_saveAs")->trigger();
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(tiffPageCount(m_out->filePath("copy.tif")), 1);
    QCOMPARE(probe()->listedFiles(), m_pages);
    QCOMPARE(probe()->currFilePath(), m_pages.front());
    QVERIFY(probe()->modified());
}

void TestMainWindowSave::exportsTheSelectedPages_data()
{
    addExportRows();
}

void TestMainWindowSave::exportsTheSelectedPages()
{
    QFETCH(int, format);
    QFETCH(bool, multiPage);
    QFETCH(QStringList, files);
    QFETCH(int, frames);
    scanThreePages(false);
    for (int i = 0; i < 3; ++i) {
        // Selects all three pages. exportNeedsASelection passes false to leave them unselected.
        probe()->thumb()->selectItem(i, true);
    }
    Choice choice{m_out->path(), format, QStringLiteral("doc"), multiPage};
    ModalAnswerer answerer(QMessageBox::Ok);
    answerer.setHandler(answerWith(&choice));
    QVERIFY(probe()->action("act_Export")->isEnabled());
    probe()->action("act_Export")->trigger();

    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text, QStringLiteral("Export completed"));
    compareExportedFiles(m_out->path(), files, frames);
    // Exporting never changes the list.
    QCOMPARE(probe()->listedFiles(), m_pages);
}

void TestMainWindowSave::exportNeedsASelection()
{
    ModalAnswerer answerer(QMessageBox::Ok);
    // With no pages listed, the export command shows nothing at all.
    window()->findChild<QAction*>(QStringLiteral("act_Export"))->trigger();
    QVERIFY(answerer.seenBoxes().isEmpty()); // an empty list exports nothing

    scanThreePages(false);
    for (int i = 0; i < 3; ++i) {
        probe()->thumb()->selectItem(i, false);
    }
    // With pages listed but none selected, one warning box appears; the handler closes it.
    answerer.setHandler([](QWidget* modal) { modal->close(); });
    probe()->action("act_Export")->trigger();
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QStringLiteral("Please select at least one picture before export"));
}

void TestMainWindowSave::theChoosersOwnCancelClosesTheDialog_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("escape");
    QTest::newRow("save as, Cancel") << QStringLiteral("act_saveAs") << false;
    QTest::newRow("save as, Escape") << QStringLiteral("act_saveAs") << true;
    QTest::newRow("export, Cancel") << QStringLiteral("act_Export") << false;
    QTest::newRow("export, Escape") << QStringLiteral("act_Export") << true;
}

// The embedded chooser's Cancel button and the Escape key in its name field
// close the whole dialog: the command ends, writing and asking nothing.
void TestMainWindowSave::theChoosersOwnCancelClosesTheDialog()
{
    QFETCH(QString, command);
    QFETCH(bool, escape);
    scanThreePages(false);
    probe()->setModified(true);
    for (int i = 0; i < 3; ++i) {
        probe()->thumb()->selectItem(i, true);
    }
    ModalAnswerer answerer(QMessageBox::Ok);
    int shown = 0;
    // The handler runs for every modal and acts only on one that contains the chooser. It types a
    // name so that cancelling is tested with a filled field.
    answerer.setHandler([&](QWidget* modal) {
        MyFileDialog* chooser = chooserOf(*modal);
        if (chooser == nullptr) {
            return;
        }
        ++shown;
        chooser->setDirectory(m_out->path());
        typeName(*modal, QStringLiteral("kept"));
        if (escape) {
            QTest::keyClick(chooser->fileNameEdit(), Qt::Key_Escape);
            return;
        }
        auto* buttons = chooser->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        buttons->button(QDialogButtonBox::Cancel)->click();
    });
    probe()->action(command.toLatin1().constData())->trigger();

    QCOMPARE(shown, 1);
    QVERIFY(answerer.seenBoxes().isEmpty());
    // No modal is left open: closing the chooser also closed the dialog around it.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(QDir(m_out->path()).isEmpty());
    QCOMPARE(probe()->listedFiles(), m_pages);
    QVERIFY(probe()->modified());
}

void TestMainWindowSave::exportAsksOnceAboutExistingFiles()
{
    scanThreePages(false);
    for (int i = 0; i < 3; ++i) {
        probe()->thumb()->selectItem(i, true);
    }
    // Two of the three numbered PNGs already exist. The single question reports 2 files, and No
    // stops the whole export.
    const QString second = writePage(m_out->filePath("doc002.png"), 5, 5, NYBASE_IMGTYPE_GRAY);
    const QString third = writePage(m_out->filePath("doc003.png"), 5, 5, NYBASE_IMGTYPE_GRAY);
    Choice choice{m_out->path(), 2, QStringLiteral("doc")};
    ModalAnswerer answerer(QMessageBox::No);
    answerer.setHandler(answerWith(&choice));
    probe()->action("act_Export")->trigger();

    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).icon, QMessageBox::Question);
    QVERIFY2(answerer.seenBoxes().at(0).text.startsWith(
                 QStringLiteral("2 of the files to be written already exist")),
             qPrintable(answerer.seenBoxes().at(0).text));
    // Only the two old files are present, and they keep their 5 x 5 content.
    QCOMPARE(QDir(m_out->path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"doc002.png", "doc003.png"}));
    QCOMPARE(identifyFrames(second), QStringList{"5 x 5"});

    // The second run answers Yes, so a completion message follows the question and doc003.png now
    // holds the 64 x 48 page.
    answerer.clear();
    answerer.setAnswer(QMessageBox::Yes);
    probe()->action("act_Export")->trigger();
    QCOMPARE(answerer.seenBoxes().size(), 2);
    QCOMPARE(answerer.seenBoxes().at(1).text, QStringLiteral("Export completed"));
    QCOMPARE(identifyFrames(third), QStringList{"64 x 48"});
}

void TestMainWindowSave::exportRefusesToWriteOverItsSources()
{
    // The sources carry the names the export would write in the same folder. The refusal is the
    // only box, so it comes before any overwrite question, and the source keeps its bytes.
    const QStringList sources{writePage(m_out->filePath("doc001.png"), 9, 9, NYBASE_IMGTYPE_GRAY),
                              writePage(m_out->filePath("doc002.png"), 9, 9, NYBASE_IMGTYPE_RGB)};
    QCOMPARE(probe()->thumb()->addItems(sources, false), NyResult(NYBASE_ERR_OK));
    probe()->thumb()->selectItem(0, true);
    probe()->thumb()->selectItem(1, true);
    Choice choice{m_out->path(), 2, QStringLiteral("doc")};
    ModalAnswerer answerer(QMessageBox::Yes);
    answerer.setHandler(answerWith(&choice));
    QFile source(sources[1]);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray content = source.readAll();
    source.close();
    probe()->action("act_Export")->trigger();

    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QStringLiteral("Image name already exists in the list"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(source.readAll(), content);
}

void TestMainWindowSave::resultMessagesInThreeLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    // Codes 2, 4, 9, 10, 11, 0x2001, 0x2002, 0x2004, 0x2005, 0x2006, 0x3001,
    // 0x3002, 0x3003, then 0, 1, 3, 0x4001 (all "Failed"), then the save
    // messages.
    QTest::newRow("english") << "english"
                             << QStringList{"Insufficient memory",
                                            "Insufficient file access permissions",
                                            "File does not exist",
                                            "Failed to load dynamic library",
                                            "File data error",
                                            "Image format processing error",
                                            "Unsupported image format",
                                            "Image too large",
                                            "Failed to write the file (disk full or I/O error)",
                                            "Failed to read the file",
                                            "Image processing failed",
                                            "OCR initialization error",
                                            "OCR failed",
                                            "Failed",
                                            "Failed",
                                            "Failed",
                                            "Failed",
                                            "Failed to save image: ",
                                            "Saved successfully",
                                            "Image name already exists in the list"};
    QTest::newRow("simplified") << "chinese"
                                << QStringList{"内存不足",
                                               "文件访问权限不足",
                                               "文件不存在",
                                               "加载动态库失败",
                                               "文件数据错误",
                                               "图像格式处理错误",
                                               "不支持的图像格式",
                                               "图像过大",
                                               "写入文件失败(磁盘已满或读写错误)",
                                               "读取文件失败",
                                               "图像处理失败",
                                               "OCR初始化错误",
                                               "OCR失败",
                                               "失败",
                                               "失败",
                                               "失败",
                                               "失败",
                                               "保存图像失败：",
                                               "保存成功",
                                               "图像名称已存在于列表中"};
    QTest::newRow("traditional") << "chinese-trad"
                                 << QStringList{"記憶體不足",
                                                "檔案存取權限不足",
                                                "檔案不存在",
                                                "載入動態程式庫失敗",
                                                "檔案資料錯誤",
                                                "影像格式處理錯誤",
                                                "不支援的影像格式",
                                                "影像過大",
                                                "寫入檔案失敗(磁碟已滿或讀寫錯誤)",
                                                "讀取檔案失敗",
                                                "影像處理失敗",
                                                "OCR初始化錯誤",
                                                "OCR失敗",
                                                "失敗",
                                                "失敗",
                                                "失敗",
                                                "失敗",
                                                "儲存影像失敗：",
                                                "儲存成功",
                                                "影像名稱已存在於清單中"};
}

void TestMainWindowSave::resultMessagesInThreeLanguages()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QVERIFY(m_translations.install(language));
    QStringList shown;
    // getLogInfo is static and gives one text per code, in the order of the data rows.
    for (const NyResult code : {0x2u, 0x4u, 0x9u, 0xAu, 0xBu, 0x2001u, 0x2002u, 0x2004u, 0x2005u,
                                0x2006u, 0x3001u, 0x3002u, 0x3003u, 0x0u, 0x1u, 0x3u, 0x4001u}) {
        shown << MainWindow::getLogInfo(code);
    }
    // These tr keys differ from the English shown (for example, "save succeed" shows as "Saved
    // successfully"), so they check translations, not keys.
    shown << MainWindow::tr("save image doc failed: ") << MainWindow::tr("save succeed")
          << MainWindow::tr("find savePath in thumbnail");
    QCOMPARE(shown, texts);
    QVERIFY(m_translations.install());
}

QTEST_MAIN(TestMainWindowSave)
#include "tst_main_window_save.moc"

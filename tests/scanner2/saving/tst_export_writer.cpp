// The export writer dialog: progress, the closing message of each outcome,
// the stop button and the window's close midway, in three languages.
#include "dialog_driving.h"
#include "dialog_exportimagefile.h"
#include "main_window_fixture.h"
#include "modal_answerer.h"
#include "save_fixture.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace dialog_driving;
using namespace save_fixture;

namespace {

// Builds an export dialog that writes into folder under the base name "scan". The other arguments
// are fixed, so each test varies only the extension, multi-page mode and source list. The caller
// owns the dialog, which has no parent.
std::unique_ptr<Dialog_ExportImageFile> writer(const QString& folder, const QString& extension,
                                               bool multiPage, const QStringList& files)
{
    return std::make_unique<Dialog_ExportImageFile>(folder, QStringLiteral("scan"), extension,
                                                    multiPage, 80, 1, 1, 80, false, files, nullptr);
}

} // namespace

// Each test drives a real Dialog_ExportImageFile through exec(). A ModalAnswerer records and
// answers every message box the dialog raises, so the tests check the box texts and the files left
// in m_out.
class TestExportWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void completedExportShowsProgressAndSuccess();
    void stopMidwayKeepsCompleteFilesAndSaysSo();
    void closingMidwayStopsAndSaysSo();
    void nothingToExportIsNoSuccess();
    void unreadableSourceIsAFailure();
    void outcomeTextsInThreeLanguages_data();
    void outcomeTextsInThreeLanguages();

private:
    // install() without a language runs first and again after the language test, so the English
    // texts the other tests compare are in place.
    Translations m_translations;
    // Recreated in init() for every test, so each test starts with an empty output folder and gets
    // rid of the previous test's source files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Ends with a slash so file names can be appended directly, as in m_out + "scan.pdf".
    QString m_out;
    QString m_fifty;
};

void TestExportWriter::initTestCase()
{
    QVERIFY(m_translations.install());
}

void TestExportWriter::init()
{
    // out/ sits inside the fresh temporary folder, so entryList on m_out sees only exported files
    // and not the sources written beside it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_out = m_dir->path() + "/out/";
    QVERIFY(QDir().mkpath(m_out));
}

void TestExportWriter::completedExportShowsProgressAndSuccess()
{
    // A single-page PNG and a two-page TIFF give three pages in all. That is why the progress
    // maximum, the final progress value and the PDF page count are all 3.
    const QStringList files{
        writePage(m_dir->filePath("a.png"), 60, 40, NYBASE_IMGTYPE_RGB),
        writeDocument(m_dir->filePath("b.tif"), 2, 60, 40, NYBASE_IMGTYPE_GRAY)};
    ModalAnswerer answerer(QMessageBox::Ok);
    auto dialog = writer(m_out, ".pdf", true, files);
    // The range is already set before exec(), so the page count is known when the dialog is
    // constructed.
    QCOMPARE(progressOf(dialog.get())->maximum(), 3);
    // exec() blocks until the dialog closes. The answerer clicks Ok on the closing message, which
    // must appear exactly once, and the dialog is hidden afterwards.
    dialog->exec();
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).title, QStringLiteral("Prompt"));
    QCOMPARE(answerer.seenBoxes().at(0).text, QStringLiteral("Export completed"));
    QCOMPARE(progressOf(dialog.get())->value(), 3);
    QCOMPARE(pdfPageCount(m_out + "scan.pdf"), 3);
    QVERIFY(!dialog->isVisible());
}

void TestExportWriter::stopMidwayKeepsCompleteFilesAndSaysSo()
{
    // Fifty full-size pages give the click sent through whenProgressed(5, ...) time to land before
    // the run ends. The count check below accepts 5 to 49 files because the timing varies.
    const QString fifty =
        writeDocument(m_dir->filePath("fifty.tif"), 50, 1240, 1754, NYBASE_IMGTYPE_GRAY);
    QVERIFY(!fifty.isEmpty());
    ModalAnswerer answerer(QMessageBox::Ok);
    answerer.setHandler(whenProgressed(5, [](QWidget* modal) {
        modal->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    }));
    auto dialog = writer(m_out, ".jpg", false, {fifty});
    dialog->exec();

    const QStringList written = QDir(m_out).entryList(QDir::Files, QDir::Name);
    // The message must give exactly the number of files found on disk. A page being written when
    // Stop came is therefore either complete and counted, or absent.
    QVERIFY2(written.size() >= 5 && written.size() < 50, qPrintable(written.join(' ')));
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QStringLiteral("Export stopped: %1 of 50 pages were written.").arg(written.size()));
    // Names are 1-based and zero-padded to three digits (n = 1 gives scan001.jpg, n = 12 gives
    // scan012.jpg). The sorted list must run without gaps from 001, and every file must be a full
    // 1240 x 1754 image.
    for (int n = 1; n <= written.size(); ++n) {
        const QString name = QStringLiteral("scan%1.jpg").arg(n, 3, 10, QLatin1Char('0'));
        QCOMPARE(written.at(n - 1), name);
        QCOMPARE(identifyFrames(m_out + name), QStringList{"1240 x 1754"});
    }
}

void TestExportWriter::closingMidwayStopsAndSaysSo()
{
    const QString pages =
        writeDocument(m_dir->filePath("pages.tif"), 30, 1240, 1754, NYBASE_IMGTYPE_GRAY);
    ModalAnswerer answerer(QMessageBox::Ok);
    // Closing the dialog midway must end like Stop, with one "Export stopped" message.
    answerer.setHandler(whenProgressed(3, [](QWidget* modal) { modal->close(); }));
    auto dialog = writer(m_out, ".tif", true, {pages});
    dialog->exec();

    QCOMPARE(answerer.seenBoxes().size(), 1);
    QVERIFY2(answerer.seenBoxes().at(0).text.startsWith(QStringLiteral("Export stopped: ")),
             qPrintable(answerer.seenBoxes().at(0).text));
    // In multi-page TIFF mode the pages already appended to scan.tif remain. The kept count must
    // match the message: 12 kept pages gives ": 12 of 30".
    const int kept = tiffPageCount(m_out + "scan.tif");
    QVERIFY2(kept >= 3 && kept < 30, qPrintable(QString::number(kept)));
    QVERIFY(answerer.seenBoxes().at(0).text.contains(QStringLiteral(": %1 of 30").arg(kept)));
}

void TestExportWriter::nothingToExportIsNoSuccess()
{
    ModalAnswerer answerer(QMessageBox::Ok);
    // An empty source list still runs and must end with a failure text, never "Export completed".
    writer(m_out, ".jpg", false, {})->exec();
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QCOMPARE(answerer.seenBoxes().at(0).text,
             QStringLiteral("Export failed: There was no page to export"));
}

void TestExportWriter::unreadableSourceIsAFailure()
{
    QFile broken(m_dir->filePath("broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The file has content but cannot be read as a picture, so the export fails on its only
    // source.
    broken.write("\x89PNG but no picture");
    broken.close();
    ModalAnswerer answerer(QMessageBox::Ok);
    writer(m_out, ".gif", true, {broken.fileName()})->exec();
    QCOMPARE(answerer.seenBoxes().size(), 1);
    QVERIFY2(answerer.seenBoxes().at(0).text.startsWith(QStringLiteral("Export failed: ")),
             qPrintable(answerer.seenBoxes().at(0).text));
    // A failure before any page is written leaves no partial output file behind.
    QVERIFY(QDir(m_out).entryList(QDir::Files).isEmpty());
}

void TestExportWriter::outcomeTextsInThreeLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    // Each row lists four texts in the order the test builds them: completed, stopped at 2 of 7,
    // nothing to export, missing file.
    QTest::newRow("english") << "english"
                             << QStringList{"Export completed",
                                            "Export stopped: 2 of 7 pages were written.",
                                            "Export failed: There was no page to export",
                                            "Export failed: File does not exist"};
    QTest::newRow("simplified") << "chinese"
                                << QStringList{"导出完成", "导出已停止：已写入 7 页中的 2 页。",
                                               "导出失败：没有可导出的页面",
                                               "导出失败：文件不存在"};
    QTest::newRow("traditional") << "chinese-trad"
                                 << QStringList{"匯出完成", "匯出已停止：已寫入 7 頁中的 2 頁。",
                                                "匯出失敗：沒有可匯出的頁面",
                                                "匯出失敗：檔案不存在"};
}

void TestExportWriter::outcomeTextsInThreeLanguages()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QVERIFY(m_translations.install(language));
    // outcomeText is static, so the texts are checked without running an export. A default Outcome
    // with 0 pages gives the "no page" text.
    export_run::Outcome done;
    done.written = 7;
    export_run::Outcome stopped;
    stopped.written = 2;
    stopped.stopped = true;
    export_run::Outcome missing;
    missing.code = NYBASE_ERR_FILENOTEXIST;
    const QStringList shown{Dialog_ExportImageFile::outcomeText(done, 7),
                            Dialog_ExportImageFile::outcomeText(stopped, 7),
                            Dialog_ExportImageFile::outcomeText(export_run::Outcome{}, 0),
                            Dialog_ExportImageFile::outcomeText(missing, 7)};
    QCOMPARE(shown, texts);
    QVERIFY(m_translations.install());
}

QTEST_MAIN(TestExportWriter)
#include "tst_export_writer.moc"

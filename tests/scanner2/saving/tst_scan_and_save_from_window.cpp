// Pages scanned from the simulated scanner into the real main window, then
// saved and exported as an operator does: the current page into PNG, TIFF
// (G4, LZW, JPEG) and PDF files, save as, the three pages exported to one
// PDF, to numbered JPEGs and to an animated GIF, an export of 50 pages
// stopped midway, and what the operator reads in three languages. Files
// are checked with identify, tiffinfo, pdfinfo and qpdf.
#include "main_window_fixture.h"
#include "sim_scenario.h"

#include "cfg_value.h"
#include "dialog_clrcache.h"
#include "dialog_driving.h"
#include "dialog_exportimagefile.h"
#include "modal_answerer.h"
#include "save_fixture.h"
#include "saved_by_window.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include <memory>

using namespace dialog_driving;
using namespace save_fixture;
using namespace saved_by_window;

namespace {

constexpr int kRunMs = 120000;
// One sheet, one side, delivered in colour, gray and line art.
const QByteArray kThreeKinds =
    R"({"sheets": 1, "start_values": {"page": "单面", "is-multiout": 1, "resolution": 100}})";

// The chooser is answered with choice; the export writer gets `writer`.
ModalAnswerer::Handler answerChooserAndWriter(Choice* choice, ModalAnswerer::Handler writer)
{
    ModalAnswerer::Handler chooser = answerWith(choice);
    return [chooser, writer = std::move(writer)](QWidget* modal) {
        if (qobject_cast<Dialog_ExportImageFile*>(modal) != nullptr) {
            writer(modal);
        } else {
            chooser(modal);
        }
    };
}

} // namespace

class TestScanAndSaveFromWindow : public QObject, private MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void savesTheCurrentPage_data();
    void savesTheCurrentPage();
    void saveAsLeavesTheListAlone();
    void exportsTheThreePages_data();
    void exportsTheThreePages();
    void anExportOfFiftyPagesStoppedMidway();
    void whatTheOperatorReads_data();
    void whatTheOperatorReads();

private:
    // A window on the scenario's scanner, "Scan" run and answered No at its
    // end; the run's pages are listed and the last one is current.
    void scan(const QByteArray& scenario, int pages);
    void switchAutoSaveOff();

    Translations m_translations;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_out;
    std::unique_ptr<ModalAnswerer> m_answerer;
    QStringList m_pages;
};

void TestScanAndSaveFromWindow::initTestCase()
{
    QVERIFY(m_translations.install());
}

void TestScanAndSaveFromWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_out = m_dir->filePath(QStringLiteral("out/"));
    QVERIFY(QDir().mkpath(m_out));
    saveCfgValue("save", "cachePath", m_dir->filePath(QStringLiteral("Cache/")));
    m_answerer = std::make_unique<ModalAnswerer>(QMessageBox::No);
}

void TestScanAndSaveFromWindow::cleanup()
{
    closeWindow();
    m_answerer.reset();
    qunsetenv("TAVSANESIM_SCENARIO");
    m_dir.reset();
}

void TestScanAndSaveFromWindow::scan(const QByteArray& scenario, int pages)
{
    QVERIFY(useSimScenario(m_dir->path(), scenario));
    QVERIFY(openWindow());
    probe()->action("act_acquire")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(boxesWithText(*m_answerer, kContinueQuestion), 1, kRunMs);
    m_pages = probe()->listedFiles();
    QCOMPARE(m_pages.size(), pages);
    QCOMPARE(probe()->currIndex(), pages - 1);
    QCOMPARE(probe()->currFilePath(), m_pages.back());
    QVERIFY(probe()->waitForShownPage());
    m_answerer->clear();
    m_answerer->setAnswer(QMessageBox::Ok);
}

void TestScanAndSaveFromWindow::switchAutoSaveOff()
{
    probe()->switchAutoSave(false);
    QVERIFY(!probe()->autoSave());
}

void TestScanAndSaveFromWindow::savesTheCurrentPage_data()
{
    QTest::addColumn<int>("page"); // 0 colour, 1 gray, 2 line art
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("compressionBW");
    QTest::addColumn<int>("compression");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("compressionSeen");
    QTest::newRow("png") << 1 << 2 << 1 << 1 << "page.png"
                         << "";
    QTest::newRow("tiff g4") << 2 << 6 << 2 << 1 << "page.tif"
                             << "CCITT Group 4";
    QTest::newRow("tiff lzw") << 1 << 6 << 2 << 1 << "page.tif"
                              << "LZW";
    QTest::newRow("tiff jpeg") << 0 << 6 << 2 << 2 << "page.tif"
                               << "JPEG";
    QTest::newRow("pdf") << 0 << 7 << 1 << 1 << "page.pdf"
                         << "";
}

// The scanned page leaves the page cache: the list item names the new file,
// the cache file stays until the window closes.
void TestScanAndSaveFromWindow::savesTheCurrentPage()
{
    QFETCH(int, page);
    QFETCH(int, format);
    QFETCH(int, compressionBW);
    QFETCH(int, compression);
    QFETCH(QString, file);
    QFETCH(QString, compressionSeen);
    saveCfgValue("saveParam", "tiffCompBW", compressionBW);
    saveCfgValue("saveParam", "tiffCompClr", compression);
    scan(kThreeKinds, 3);
    QVERIFY(m_pages[0].endsWith(".jpg") && m_pages[1].endsWith(".jpg") &&
            m_pages[2].endsWith(".bmp"));
    switchAutoSaveOff();
    probe()->thumb()->setCurrItem(page);
    QCOMPARE(probe()->currFilePath(), m_pages[page]);
    QVERIFY(probe()->waitForShownPage());

    Choice choice{m_out, format, QStringLiteral("page")};
    m_answerer->setHandler(answerWith(&choice));
    QVERIFY(probe()->action("act_save")->isEnabled());
    probe()->action("act_save")->trigger();

    const QString target = m_out + file;
    QCOMPARE(boxesWithText(*m_answerer, QStringLiteral("Saved successfully")), 1);
    // An image keeps the scanned page's size.
    const QStringList seen =
        file.endsWith(".tif") ? QStringList{compressionSeen} : identifyFrames(m_pages[page]);
    compareSavedPage(*probe(), m_pages, page, target, seen);
    QVERIFY(QFileInfo::exists(m_pages[page]));
}

// The line-art page as a TIFF with the stored black-and-white compression.
void TestScanAndSaveFromWindow::saveAsLeavesTheListAlone()
{
    saveCfgValue("saveParam", "tiffCompBW", 1);
    scan(kThreeKinds, 3);
    switchAutoSaveOff();
    Choice choice{m_out, 6, QStringLiteral("copy")};
    m_answerer->setHandler(answerWith(&choice));
    probe()->action("act_saveAs")->trigger();

    QCOMPARE(boxesWithText(*m_answerer, QStringLiteral("Saved successfully")), 1);
    QCOMPARE(tiffCompressions(m_out + "copy.tif"), QStringList{"LZW"});
    QCOMPARE(probe()->listedFiles(), m_pages);
    QCOMPARE(probe()->currFilePath(), m_pages.back());
}

void TestScanAndSaveFromWindow::exportsTheThreePages_data()
{
    addExportRows();
}

void TestScanAndSaveFromWindow::exportsTheThreePages()
{
    QFETCH(int, format);
    QFETCH(bool, multiPage);
    QFETCH(QStringList, files);
    QFETCH(int, frames);
    scan(kThreeKinds, 3);
    for (int i = 0; i < 3; ++i) {
        probe()->thumb()->selectItem(i, true);
    }
    Choice choice{m_out, format, QStringLiteral("doc"), multiPage};
    m_answerer->setHandler(answerWith(&choice));
    probe()->action("act_Export")->trigger();

    QCOMPARE(boxesWithText(*m_answerer, QStringLiteral("Export completed")), 1);
    compareExportedFiles(m_out, files, frames);
    QCOMPARE(probe()->listedFiles(), m_pages);
}

// What was written when the stop came is a complete document of the pages
// reported.
void TestScanAndSaveFromWindow::anExportOfFiftyPagesStoppedMidway()
{
    scan(R"({"sheets": 50, "start_values": {"page": "单面", "resolution": 150}})", 50);
    for (int i = 0; i < 50; ++i) {
        probe()->thumb()->selectItem(i, true);
    }
    Choice choice{m_out, 7, QStringLiteral("doc"), true};
    m_answerer->setHandler(answerChooserAndWriter(&choice, whenProgressed(5, [](QWidget* modal) {
        modal->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    })));
    probe()->action("act_Export")->trigger();

    const int written = pdfPageCount(m_out + "doc.pdf");
    QVERIFY2(written >= 5 && written < 50, qPrintable(QString::number(written)));
    QCOMPARE(
        boxesWithText(*m_answerer,
                      QStringLiteral("Export stopped: %1 of 50 pages were written.").arg(written)),
        1);
    QVERIFY(toolOutput(QStringLiteral("qpdf"), {QStringLiteral("--check"), m_out + "doc.pdf"})
                .contains(QStringLiteral("No syntax or stream encoding errors found")));
    QCOMPARE(QDir(m_out).entryList(QDir::Files), QStringList{"doc.pdf"});
}

void TestScanAndSaveFromWindow::whatTheOperatorReads_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("english") << "english"
                             << QStringList{"Saved successfully",
                                            "Failed to save image: File does not exist"};
    QTest::newRow("simplified") << "chinese" << QStringList{"保存成功", "保存图像失败：文件不存在"};
    QTest::newRow("traditional") << "chinese-trad"
                                 << QStringList{"儲存成功", "儲存影像失敗：檔案不存在"};
}

// A save that works, then one whose folder vanished, in the operator's
// language.
void TestScanAndSaveFromWindow::whatTheOperatorReads()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    scan(kThreeKinds, 3);
    switchAutoSaveOff();
    QVERIFY(m_translations.install(language));
    Choice choice{m_out, 2, QStringLiteral("first")};
    m_answerer->setHandler(answerWith(&choice));
    probe()->action("act_save")->trigger();
    probe()->thumb()->setCurrItem(1);
    QVERIFY(probe()->waitForShownPage());
    QVERIFY(QDir(m_out).removeRecursively());
    probe()->action("act_autoSave")->trigger();
    QCOMPARE(probe()->currFilePath(), m_pages[1]);
    QVERIFY(QDir(Dialog_ClrCache::getCachePath()).removeRecursively());
    probe()->action("act_save")->trigger();
    QVERIFY(m_translations.install());

    QStringList shown;
    for (const ModalAnswerer::SeenBox& box : m_answerer->seenBoxes()) {
        shown << box.text;
    }
    QCOMPARE(shown, texts);
    QCOMPARE(probe()->statusText(), texts.back());
}

QTEST_MAIN(TestScanAndSaveFromWindow)
#include "tst_scan_and_save_from_window.moc"

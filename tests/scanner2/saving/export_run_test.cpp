// The export's work on real files: numbered single files, multi-page TIFF,
// PDF and GIF, a stop midway, unreadable sources, unusable folders; and the
// save over a page's own file. Files are checked with tiffinfo, pdfinfo and
// identify.
#include "export_run.h"
#include "in_place_save.h"
#include "mainwindow.h"
#include "save_fixture.h"

#include "NyImgFmt.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace save_fixture;

// Each test gets a fresh temporary folder; source pages are written at its root and exports go
// into out/, so outEntries lists only exported files.
class ExportRun : public ::testing::Test
{
protected:
    QString dir() const { return QString::fromStdString(m_folder.dir()); }
    QString out() const { return dir() + "out/"; }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(out())); }

    export_run::Request request(const QString& name, const QString& extension, bool multiPage,
                                const QStringList& files) const
    {
        export_run::Request r;
        r.target = {out(), name, extension};
        r.multiPage = multiPage;
        r.fileNames = files;
        // Counts come from the source files themselves, so the run numbers its targets by the
        // pages they really hold.
        r.pageCounts = export_plan::pageCountsOf(files);
        return r;
    }

    export_run::Outcome run(const export_run::Request& r, int stopAfter = -1)
    {
        // stopAfter 0 raises the flag before the run starts; -1 never equals a reported count, so
        // the run goes to the end; any other value raises the flag from the callback as soon as
        // that many pages are reported.
        std::atomic<bool> stop{stopAfter == 0};
        m_progress.clear();
        return export_run::run(r, stop, [&](int handled) {
            // Every report is kept in order, so a test can compare the whole sequence.
            m_progress.push_back(handled);
            if (handled == stopAfter) {
                stop = true;
            }
        });
    }

    QStringList outEntries() const { return QDir(out()).entryList(QDir::Files, QDir::Name); }

    nytest::TempFolder m_folder;
    std::vector<int> m_progress;
};

TEST_F(ExportRun, SingleFilesAreNumberedAcrossFiles)
{
    const QStringList files{writeDocument(dir() + "three.tif", 3, 60, 40, NYBASE_IMGTYPE_GRAY),
                            writePage(dir() + "one.png", 50, 30, NYBASE_IMGTYPE_RGB)};
    const export_run::Outcome outcome = run(request("scan", ".jpg", false, files));
    EXPECT_EQ(outcome.code, NYBASE_ERR_OK);
    EXPECT_EQ(outcome.written, 4);
    EXPECT_FALSE(outcome.stopped);
    // Numbering runs on across files: three.tif gives pages 1 to 3 and one.png page 4.
    EXPECT_EQ(outEntries(),
              (QStringList{"scan001.jpg", "scan002.jpg", "scan003.jpg", "scan004.jpg"}));
    // The last file has the PNG's 50 x 30, so the pages follow the files' order.
    EXPECT_EQ(identifyFrames(out() + "scan004.jpg"), QStringList{"50 x 30"});
    // Four pages: the expected reports start at 0, give each inner count twice and end at 4.
    EXPECT_EQ(m_progress, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4}));
}

TEST_F(ExportRun, OneFileOfOnePageTakesTheNameAndReplacesAnExistingFile)
{
    const QString existing = writePage(out() + "scan.png", 10, 10, NYBASE_IMGTYPE_GRAY);
    const QStringList files{writePage(dir() + "page.jpg", 70, 20, NYBASE_IMGTYPE_GRAY)};
    // A single page of a single file takes the bare name and writes over the file already there.
    EXPECT_EQ(run(request("scan", ".png", false, files)).written, 1);
    EXPECT_EQ(outEntries(), QStringList{"scan.png"});
    EXPECT_EQ(identifyFrames(existing), QStringList{"70 x 20"});
}

TEST_F(ExportRun, MultiPageTiffCompressesByPageType)
{
    const QStringList files{writePage(dir() + "bw.png", 64, 32, NYBASE_IMGTYPE_BINARY),
                            writePage(dir() + "colour.png", 64, 32, NYBASE_IMGTYPE_RGB)};
    export_run::Request r = request("doc", ".tif", true, files);
    // Index 2 gives CCITT G4 for the bilevel page and JPEG for the colour one, as the compression
    // table in the decision tests also expects.
    r.settings.tiffCompressionBW = 2;
    r.settings.tiffCompressionColor = 2;
    const export_run::Outcome outcome = run(r);
    EXPECT_EQ(outcome.code, NYBASE_ERR_OK);
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(tiffCompressions(out() + "doc.tif"), (QStringList{"CCITT Group 4", "JPEG"}));
}

TEST_F(ExportRun, PdfAndOfdHoldEveryPage)
{
    const QStringList files{writeDocument(dir() + "two.tif", 2, 80, 60, NYBASE_IMGTYPE_GRAY),
                            writePage(dir() + "one.jpg", 80, 60, NYBASE_IMGTYPE_RGB)};
    EXPECT_EQ(run(request("doc", ".pdf", true, files)).written, 3);
    EXPECT_EQ(pdfPageCount(out() + "doc.pdf"), 3);
    EXPECT_EQ(run(request("doc", ".ofd", true, files)).written, 3);
    // toolOutput is empty whenever unzip exits with an error, so any output means the OFD archive
    // tests clean.
    EXPECT_FALSE(toolOutput("unzip", {"-t", out() + "doc.ofd"}).isEmpty());
}

TEST_F(ExportRun, GifCanvasTakesTheLargestWidthAndHeight)
{
    const QStringList files{writePage(dir() + "wide.png", 80, 60, NYBASE_IMGTYPE_RGB),
                            writePage(dir() + "tall.png", 60, 90, NYBASE_IMGTYPE_GRAY)};
    EXPECT_EQ(run(request("anim", ".gif", true, files)).written, 2);
    // The canvas takes the width of the wide page and the height of the tall one, so both frames
    // show 80 x 90.
    EXPECT_EQ(identifyFrames(out() + "anim.gif", true), (QStringList{"80 x 90", "80 x 90"}));
}

TEST_F(ExportRun, AStopLeavesCompleteFilesAndIsReportedAsAStop)
{
    const QStringList files{writeDocument(dir() + "ten.tif", 10, 40, 30, NYBASE_IMGTYPE_GRAY)};

    export_run::Outcome outcome = run(request("doc", ".tif", true, files), 3);
    EXPECT_EQ(outcome.code, NYBASE_ERR_OK);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.written, 3);
    // The multi-page TIFF is closed after the third page and holds exactly the pages written.
    EXPECT_EQ(tiffPageCount(out() + "doc.tif"), 3);

    // The second run writes into the same out/, so doc.tif from the first run is still listed.
    outcome = run(request("page", ".png", false, files), 4);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.written, 4);
    EXPECT_EQ(outEntries(),
              (QStringList{"doc.tif", "page001.png", "page002.png", "page003.png", "page004.png"}));
    // The fourth numbered file is the fourth page of ten.tif, at the document's 40 x 30.
    EXPECT_EQ(identifyFrames(out() + "page004.png"), QStringList{"40 x 30"});
}

TEST_F(ExportRun, AStopBeforeTheFirstPageLeavesAnExistingDocumentAlone)
{
    const QString existing = writeDocument(out() + "doc.pdf", 2, 40, 30, NYBASE_IMGTYPE_GRAY);
    const QStringList files{writePage(dir() + "one.png", 40, 30, NYBASE_IMGTYPE_GRAY)};
    // 0 raises the flag before any page is handled, so the earlier doc.pdf must keep its two
    // pages.
    const export_run::Outcome outcome = run(request("doc", ".pdf", true, files), 0);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.written, 0);
    EXPECT_EQ(pdfPageCount(existing), 2);
}

TEST_F(ExportRun, AnUnreadableSourceEndsTheRunWithItsFailure)
{
    QFile broken(dir() + "broken.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const QString good = writePage(dir() + "good.png", 40, 30, NYBASE_IMGTYPE_GRAY);

    // Both multi-page formats are tried, each with the broken file first and then last.
    for (const QString& extension : {QStringLiteral(".tif"), QStringLiteral(".gif")}) {
        const export_run::Outcome first =
            run(request("doc", extension, true, {broken.fileName(), good}));
        EXPECT_NE(first.code, NYBASE_ERR_OK) << qPrintable(extension);
        EXPECT_EQ(first.written, 0);
        EXPECT_TRUE(outEntries().isEmpty()) << "no document without a page";

        const export_run::Outcome later =
            run(request("doc", extension, true, {good, broken.fileName()}));
        EXPECT_NE(later.code, NYBASE_ERR_OK);
        EXPECT_EQ(later.written, 1);
        // A failure after one page still closes the document holding that page.
        EXPECT_EQ(identifyFrames(out() + "doc" + extension).size(), 1)
            << "completed with the page before the failure";
        // Removed so that the next extension's first run starts with an empty out/.
        QFile::remove(out() + "doc" + extension);
    }
}

TEST_F(ExportRun, TextRecognisedDocumentsHoldEveryPage)
{
    const QStringList files{writeDocument(dir() + "two.tif", 2, 200, 120, NYBASE_IMGTYPE_GRAY)};
    export_run::Request r = request("text", ".pdf", true, files);
    r.ocr = true;
    const export_run::Outcome outcome = run(r);
    EXPECT_EQ(outcome.code, NYBASE_ERR_OK);
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(pdfPageCount(out() + "text.pdf"), 2);

    r.target.name = "stopped";
    // Stopped before its first page, the text-recognised run must leave no file either.
    EXPECT_TRUE(run(r, 0).stopped);
    EXPECT_FALSE(QFileInfo::exists(out() + "stopped.pdf")) << "no document without a page";

    const Image page = makePage(200, 120, NYBASE_IMGTYPE_RGB);
    EXPECT_EQ(MainWindow::saveImage(page.get(), nullptr, true, (out() + "one.pdf").toUtf8()),
              NYBASE_ERR_OK);
    EXPECT_EQ(pdfPageCount(out() + "one.pdf"), 1);
}

TEST_F(ExportRun, AnUnusableFolderWritesNothing)
{
    const QStringList files{writePage(dir() + "one.png", 40, 30, NYBASE_IMGTYPE_GRAY)};
    // The current folder is moved into the test folder, so a relative folder would land there,
    // where the last checks look; it is restored afterwards.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir()));
    // An empty folder, a relative one and one that does not exist are each refused with the same
    // code.
    for (const QString& folder : {QString(), QStringLiteral("relative/"), dir() + "missing/"}) {
        export_run::Request r = request("scan", ".png", false, files);
        r.target.folder = folder;
        EXPECT_EQ(run(r).code, NYBASE_ERR_FILENOTEXIST) << qPrintable(folder);
    }
    QDir::setCurrent(cwd);
    EXPECT_FALSE(QFileInfo::exists(dir() + "scan.png"));
    EXPECT_FALSE(QFileInfo::exists(dir() + "relative"));
}

class InPlaceSave : public ExportRun
{
protected:
    QStringList compressionsAfterSave(const QString& file, NyUInt pageType)
    {
        // 150 dpi differs from the 200 that tiff() writes with, so tiffinfo's resolution line
        // shows the saved page's value.
        const Image page = makePage(48, 24, pageType, 150);
        EXPECT_EQ(in_place_save::saveOverOwnFile(page.get(), file), NYBASE_ERR_OK);
        return tiffCompressions(file);
    }

    // Writes a one-page TIFF with a chosen compression, as the file an in-place save then
    // replaces.
    QString tiff(const QString& name, NyUInt type, NyUInt compression)
    {
        const Image page = makePage(48, 24, type);
        NyImgFmtSaveInfo info{80, compression, 80};
        const QString file = dir() + name;
        NyImgFmt_SaveImage(page.get(), 0, &info, file.toUtf8().constData());
        return file;
    }
};

TEST_F(InPlaceSave, TiffKeepsASuitableCompressionAndThePageResolution)
{
    const QString g4 = tiff("g4.tif", NYBASE_IMGTYPE_BINARY, NYIMGFMT_TIFF_CCITT_G4);
    EXPECT_EQ(compressionsAfterSave(g4, NYBASE_IMGTYPE_BINARY), QStringList{"CCITT Group 4"});
    EXPECT_TRUE(toolOutput("tiffinfo", {g4}).contains("Resolution: 150, 150 pixels/inch"));
    // A grey page cannot stay in G4, so the save falls back to LZW.
    EXPECT_EQ(compressionsAfterSave(g4, NYBASE_IMGTYPE_GRAY), QStringList{"LZW"})
        << "G4 holds bilevel pages only";

    const QString jpeg = tiff("jpeg.tif", NYBASE_IMGTYPE_RGB, NYIMGFMT_TIFF_JPEG);
    EXPECT_EQ(compressionsAfterSave(jpeg, NYBASE_IMGTYPE_RGB), QStringList{"JPEG"});
    EXPECT_EQ(compressionsAfterSave(jpeg, NYBASE_IMGTYPE_BINARY), QStringList{"LZW"});

    // PNG bytes under a .tif name give no TIFF compression to keep, which also ends in LZW.
    const QString notTiff = dir() + "png.tif";
    ASSERT_TRUE(QFile::copy(writePage(dir() + "p.png", 8, 8, NYBASE_IMGTYPE_GRAY), notTiff));
    EXPECT_EQ(compressionsAfterSave(notTiff, NYBASE_IMGTYPE_GRAY), QStringList{"LZW"});
}

TEST_F(InPlaceSave, OtherFormatsAreRewrittenByName)
{
    const QString png = writePage(dir() + "page.png", 8, 8, NYBASE_IMGTYPE_GRAY);
    const Image page = makePage(30, 20, NYBASE_IMGTYPE_RGB);
    EXPECT_EQ(in_place_save::saveOverOwnFile(page.get(), png), NYBASE_ERR_OK);
    EXPECT_EQ(identifyFrames(png), QStringList{"30 x 20"});
}

TEST_F(InPlaceSave, AFailedSaveLeavesTheFileAsItWas)
{
    const QString odd = writePage(dir() + "page.png", 8, 8, NYBASE_IMGTYPE_GRAY);
    // The .xyz copy has a suffix no writer takes, so the save must fail.
    const QString unknown = dir() + "page.xyz";
    ASSERT_TRUE(QFile::copy(odd, unknown));
    const Image page = makePage(30, 20, NYBASE_IMGTYPE_RGB);
    EXPECT_NE(in_place_save::saveOverOwnFile(page.get(), unknown), NYBASE_ERR_OK);
    QFile a(odd);
    QFile b(unknown);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // A byte comparison with the untouched PNG proves the failed save changed nothing.
    EXPECT_EQ(a.readAll(), b.readAll());
}

} // namespace

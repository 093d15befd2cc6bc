/*
 * Checks shared by the tests that save and export through the main window. compareSavedPage checks
 * the file written over a page by its suffix and then checks that the window lists the new path at
 * that page and shows it as current. addExportRows and compareExportedFiles give a data-driven
 * export test its rows and its check of the folder. QCOMPARE returns from these helpers on a
 * mismatch, so the calling test must stop when one fails.
 */
#include "saved_by_window.h"

#include "main_window_probe.h"
#include "save_fixture.h"

#include <QDir>
#include <QTest>

using namespace save_fixture;

namespace saved_by_window {

void compareSavedPage(const MainWindowProbe& probe, const QStringList& pages, int page,
                      const QString& target, const QStringList& seen)
{
    if (target.endsWith(".tif")) {
        // seen holds tiffinfo's compression lines for a TIFF and identify's frame sizes for other
        // files; a PDF is only checked for holding one page.
        QCOMPARE(tiffCompressions(target), seen);
    } else if (target.endsWith(".pdf")) {
        QCOMPARE(pdfPageCount(target), 1);
    } else {
        QCOMPARE(identifyFrames(target), seen);
    }
    QStringList expected = pages;
    // Only the saved page's entry changes; every other listed file must stay as it was.
    expected[page] = target;
    QCOMPARE(probe.listedFiles(), expected);
    QCOMPARE(probe.currFilePath(), target);
}

void addExportRows()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("multiPage");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("frames");
    // The PDF and GIF rows expect one file of three frames; the JPEG row expects three numbered
    // files of one frame each.
    QTest::newRow("one pdf") << 7 << true << QStringList{"doc.pdf"} << 3;
    QTest::newRow("numbered jpegs")
        << 0 << false << QStringList{"doc001.jpg", "doc002.jpg", "doc003.jpg"} << 1;
    QTest::newRow("animated gif") << 9 << true << QStringList{"doc.gif"} << 3;
}

void compareExportedFiles(const QString& folder, const QStringList& files, int frames)
{
    const QDir dir(folder);
    QCOMPARE(dir.entryList(QDir::Files, QDir::Name), files);
    for (const QString& file : files) {
        const QString path = dir.filePath(file);
        // PDF pages are counted with pdfinfo and other files' frames with identify.
        QCOMPARE(file.endsWith(".pdf") ? pdfPageCount(path) : identifyFrames(path).size(), frames);
    }
}

} // namespace saved_by_window

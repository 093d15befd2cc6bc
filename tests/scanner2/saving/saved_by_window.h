// What the window's save and export commands leave behind, checked the same
// way whether the listed pages were scanned or written by the test.
#ifndef NY_TEST_SAVED_BY_WINDOW_H
#define NY_TEST_SAVED_BY_WINDOW_H

#include "main_window_probe.h"
#include "save_fixture.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTest>

namespace saved_by_window {

// The page listed at `page` of pages was saved into target: a TIFF has the
// compression `seen`, a PDF one page, any other file identify's frames
// `seen`; the list names target there and it is the current file.
inline void compareSavedPage(const MainWindowProbe& probe, const QStringList& pages, int page,
                             const QString& target, const QStringList& seen)
{
    if (target.endsWith(".tif")) {
        QCOMPARE(save_fixture::tiffCompressions(target), seen);
    } else if (target.endsWith(".pdf")) {
        QCOMPARE(save_fixture::pdfPageCount(target), 1);
    } else {
        QCOMPARE(save_fixture::identifyFrames(target), seen);
    }
    QStringList expected = pages;
    expected[page] = target;
    QCOMPARE(probe.listedFiles(), expected);
    QCOMPARE(probe.currFilePath(), target);
}

// Rows of an export of three pages: one PDF, numbered JPEGs, an animated GIF
// (columns format, multiPage, files, frames).
inline void addExportRows()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("multiPage");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("frames");
    QTest::newRow("one pdf") << 7 << true << QStringList{"doc.pdf"} << 3;
    QTest::newRow("numbered jpegs")
        << 0 << false << QStringList{"doc001.jpg", "doc002.jpg", "doc003.jpg"} << 1;
    QTest::newRow("animated gif") << 9 << true << QStringList{"doc.gif"} << 3;
}

// The folder holds just the row's files, each with its frames (PDF pages).
inline void compareExportedFiles(const QString& folder, const QStringList& files, int frames)
{
    const QDir dir(folder);
    QCOMPARE(dir.entryList(QDir::Files, QDir::Name), files);
    for (const QString& file : files) {
        const QString path = dir.filePath(file);
        QCOMPARE(file.endsWith(".pdf") ? save_fixture::pdfPageCount(path)
                                       : save_fixture::identifyFrames(path).size(),
                 frames);
    }
}

} // namespace saved_by_window

#endif

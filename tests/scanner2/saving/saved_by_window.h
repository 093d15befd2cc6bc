// What the window's save and export commands leave behind, checked the same
// way whether the listed pages were scanned or written by the test.
#ifndef NY_TEST_SAVED_BY_WINDOW_H
#define NY_TEST_SAVED_BY_WINDOW_H

#include <QString>
#include <QStringList>

class MainWindowProbe;

namespace saved_by_window {

// The page listed at `page` of pages was saved into target: a TIFF has the
// compression `seen`, a PDF one page, any other file identify's frames
// `seen`; the list names target there and it is the current file.
void compareSavedPage(const MainWindowProbe& probe, const QStringList& pages, int page,
                      const QString& target, const QStringList& seen);

// Rows of an export of three pages: one PDF, numbered JPEGs, an animated GIF
// (columns format, multiPage, files, frames).
void addExportRows();
// The folder holds just the row's files, each with its frames (PDF pages).
void compareExportedFiles(const QString& folder, const QStringList& files, int frames);

} // namespace saved_by_window

#endif

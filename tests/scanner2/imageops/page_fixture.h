// Pages and files of the page-operation tests: a page whose orientation can
// be read back from a black corner mark, and what the tests read of pages,
// files and dialogs.
#ifndef NY_TEST_IMAGEOPS_PAGE_FIXTURE_H
#define NY_TEST_IMAGEOPS_PAGE_FIXTURE_H

#include "NyImgFmt.h"
#include "save_fixture.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class Dialog_MultiRotateImageFile;

namespace page_fixture {

using save_fixture::Image;

// A grey page of one level with a black square of side mark in its
// top-left corner.
Image markedPage(int width, int height, NyByte level, NyUInt xDpi, NyUInt yDpi, int mark = 8);
// The first page of a file, top-down; null when it cannot be read.
Image loadFile(const QString& name, NyImgFmtLoadInfo* info = nullptr);
int grayAt(NyImage image, int x, int y);
QByteArray bytesOf(const QString& name);

// Holds the rotation run's worker for a second once it has rewritten
// fileName, so that a stop the test asks for on that file's refresh comes
// before the next file.
void pauseRunAfter(Dialog_MultiRotateImageFile& run, const QString& fileName);

template <typename T> T* child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (found == nullptr) {
        qFatal("no child %s", name);
    }
    return found;
}

} // namespace page_fixture

#endif

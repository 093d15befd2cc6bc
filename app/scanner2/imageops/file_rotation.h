// Turning a one-page image file on disk: the page is read in its own type,
// turned and written back over the file in its own format, compression and
// resolution. The file is replaced only by a complete new one.
#ifndef NY_FILE_ROTATION_H
#define NY_FILE_ROTATION_H

#include "NyBase.h"

#include <QString>
#include <QStringList>

#include <vector>

enum RotateType
{
    RotateType_Clockwise = 0,
    RotateType_180Degree = 1,
    RotateType_Anticlockwise = 2,
};

enum PageType
{
    PageType_Current = 0,
    PageType_Selected = 1,
    PageType_Odd = 2,
    PageType_Even = 3,
    PageType_All = 4,
};

namespace file_rotation {

// The files a page choice names, in list order. "Odd" and "even" count
// from 1: PageType_Odd takes positions 0, 2, 4, ... An unknown choice, or
// no current file for PageType_Current, gives none.
QStringList filesFor(int pageType, const QStringList& items, const std::vector<bool>& selected,
                     const QString& currentFile);

// Turns image in place by rotateType (another value leaves it as it is);
// the resolution turns with the page.
NyResult turnImage(NyImage* image, int rotateType);

// Whether turning the file would rewrite a document of one page (PDF or
// OFD) as an image, which loses its text.
bool flattensDocument(const QString& fileName);

// Rewrites fileName with its page turned. A file of more than one page (or
// none) is left alone: *rewritten tells which happened.
NyResult rotateFile(const QString& fileName, int rotateType, bool* rewritten);

} // namespace file_rotation

#endif

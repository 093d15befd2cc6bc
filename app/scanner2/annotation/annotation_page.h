// The page between the view's image and the annotation editor: which image
// types the editor takes and gives back, and the pixels wrapped both ways
// without copying.
#ifndef NY_ANNOTATION_PAGE_H
#define NY_ANNOTATION_PAGE_H

#include "NyBase.h"

#include <QImage>

namespace annotation_page {

// The format the editor shows a page of this type in; Format_Invalid for a
// type it does not take.
QImage::Format editorFormatOf(NyUInt type);
// The page type of an image in this format; 0 for any other format.
NyUInt pageTypeOf(QImage::Format format);

// The page's pixels, valid while the page lives; null for a type the
// editor does not take.
QImage wrapPage(NyImage page);
// A top-down page over the image's pixels, to be destroyed before the
// image; null when the image has no page type.
NyImage wrapEdited(QImage& edited);

} // namespace annotation_page

#endif

// The annotation editor's image given back as a page without copying; the
// editor is handed the page through imageToQImage(), keeping 1-bit pages
// 1-bit.
#ifndef NY_ANNOTATION_PAGE_H
#define NY_ANNOTATION_PAGE_H

#include "NyBase.h"

#include <QImage>

namespace annotation_page {

// A top-down page over the image's pixels, to be destroyed before the
// image; null when the image's format is no page type.
NyImage wrapEdited(QImage& edited);

} // namespace annotation_page

#endif

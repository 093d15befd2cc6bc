// The facts of the image-information command that are worked out rather
// than read: the size text of a file, the bit depth of a page type and the
// print size of a page at its resolution.
#ifndef NY_IMAGE_FACTS_H
#define NY_IMAGE_FACTS_H

#include "NyBase.h"

#include <QString>

namespace image_facts {

// "1.50 MB (1,572,864)": the size in the largest unit of B, KB, MB and GB
// that leaves more than 1024, with two decimals, then the byte count with
// digit groups.
QString sizeText(qint64 bytes);

// Bits per pixel as the base library lays the type out; 1 for a type it
// does not know.
int depthOf(NyUInt type);

// "21.00 x 29.70 cm, 8.27 x 11.69 inches"; a dpi of 0 gives 0.00.
QString printSizeText(NyUInt width, NyUInt height, NyUInt xDpi, NyUInt yDpi);

// Whether files of the image-file library's format type carry a
// resolution (PNM, GIF and OFD do not).
bool formatHasResolution(NyUInt fmtType);

} // namespace image_facts

#endif

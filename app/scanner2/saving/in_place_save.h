// Saving a page over the file it came from, keeping what the file was:
// its format by name, for JPEG its quality, and for TIFF its compression
// where it suits the page and the page's resolution.
#ifndef NY_IN_PLACE_SAVE_H
#define NY_IN_PLACE_SAVE_H

#include "NyBase.h"

#include <QString>

namespace in_place_save {

// Whether the file is a document (PDF or OFD, by its content), whose text a
// save of its page as an image would lose.
bool isDocument(const QString& fileName);

// The image stays the caller's. The file is replaced only by a complete
// one: a failure leaves it as it was.
NyResult saveOverOwnFile(NyImage image, const QString& fileName);

} // namespace in_place_save

#endif

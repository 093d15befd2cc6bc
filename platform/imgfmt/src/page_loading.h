// Loading one page of an open reader as the caller asked for it.
#ifndef NYIMGFMT_PAGE_LOADING_H
#define NYIMGFMT_PAGE_LOADING_H

#include "codec.h"

namespace nyimgfmt {

// Opens a reader of the format given (0: by content) on the file.
NyResult openPageReader(InputFilePtr file, NyUInt fmtType, std::unique_ptr<PageReader>* reader);

// Measures the page into facts and, when image is not NULL, decodes it (as
// small as reducedSide lets the codec make it, see PageRequest) and converts
// it to imageType and origin (0 = the page's own).
NyResult loadPage(PageReader& reader, NyUInt page, NyUInt imageType, NyUInt origin,
                  PageFacts* facts, NyImage* image, NyUInt reducedSide = 0);

// Gives the image the type and origin asked (0 = keep); a new alpha channel
// is opaque.
NyResult convertImage(ImageHolder* image, NyUInt imageType, NyUInt origin);

} // namespace nyimgfmt

#endif // NYIMGFMT_PAGE_LOADING_H

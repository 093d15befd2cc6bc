// In-memory encoders of the image streams that PDF and OFD documents embed.
// Pages come prepared by prepareDocumentPage.
#ifndef NYIMGFMT_DOCUMENTS_PAGE_CODECS_H
#define NYIMGFMT_DOCUMENTS_PAGE_CODECS_H

#include "NyImgFmt.h"
#include "source_pixels.h"

#include <cstdint>
#include <vector>

namespace nyimgfmt::documents {

using Bytes = std::vector<uint8_t>;

// A gray or RGB page; quality 0..100. The JFIF header carries the dpi.
NyResult encodeJpeg(const SourcePixels& page, NyUInt quality, Bytes* out);

// Lossless; a bilevel page becomes a 1-bit gray PNG.
NyResult encodePng(const SourcePixels& page, Bytes* out);

// CCITT Group 4 (T.6) data of a bilevel page, as PDF's CCITTFaxDecode reads
// it with K -1 and BlackIs1 false.
NyResult encodeCcittG4(const SourcePixels& page, Bytes* out);

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PAGE_CODECS_H

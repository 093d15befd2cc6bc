// Physical size of a page image, and the pixel types the documents embed.
#ifndef NYIMGFMT_DOCUMENTS_PAGE_GEOMETRY_H
#define NYIMGFMT_DOCUMENTS_PAGE_GEOMETRY_H

#include "codec.h"
#include "source_pixels.h"

namespace nyimgfmt::documents {

// The page's pixels as documents take them: bilevel, gray or RGB.
NyResult prepareDocumentPage(NyImage image, SourcePixels* page);

inline NyUInt dpiOrDefault(NyUInt dpi)
{
    return dpi == 0 ? kDefaultDpi : dpi;
}

inline double pixelsToPoints(NyUInt pixels, NyUInt dpi)
{
    return static_cast<double>(pixels) * 72.0 / dpiOrDefault(dpi);
}

inline double pixelsToMillimetres(NyUInt pixels, NyUInt dpi)
{
    return static_cast<double>(pixels) * 25.4 / dpiOrDefault(dpi);
}

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PAGE_GEOMETRY_H

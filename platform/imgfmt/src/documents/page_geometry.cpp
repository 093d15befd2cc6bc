/*
 * Gets the image's pixels through prepareSource in one of the three types documents embed, refuses
 * missing or zero-sized pixels, and replaces a zero dpi with the default so page sizes come from a
 * non-zero dpi.
 */
#include "page_geometry.h"

namespace nyimgfmt::documents {

NyResult prepareDocumentPage(NyImage image, SourcePixels* page)
{
    const NyResult prepared =
        prepareSource(image, {NYBASE_IMGTYPE_BINARY, NYBASE_IMGTYPE_GRAY, NYBASE_IMGTYPE_RGB},
                      NYBASE_IMGTYPE_RGB, page);
    if (prepared != NYBASE_ERR_OK) {
        return prepared;
    }
    if (page->rows.data == nullptr || page->rows.width == 0 || page->rows.height == 0) {
        return NYBASE_ERR_INVALIDARG;
    }
    page->xDpi = dpiOrDefault(page->xDpi);
    page->yDpi = dpiOrDefault(page->yDpi);
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt::documents

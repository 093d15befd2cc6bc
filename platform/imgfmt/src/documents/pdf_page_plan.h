// How a PDF page becomes pixels: its size, resolution and pixel type. A page
// that shows one image is rendered at that image's own resolution and type,
// so that a scanned page comes back with the pixels it was made of.
#ifndef NYIMGFMT_DOCUMENTS_PDF_PAGE_PLAN_H
#define NYIMGFMT_DOCUMENTS_PDF_PAGE_PLAN_H

#include "NyBase.h"

#include <cstdint>

#include <optional>

namespace nyimgfmt::documents {

// Resolution of pages that are not one image.
constexpr double kDocumentRenderDpi = 200.0;
// Largest rendering of such a page: an A0 page at 200 dpi fits, a poster is
// rendered at less.
constexpr uint64_t kMaxDocumentPagePixels = 100ull * 1000 * 1000;

struct PageImage
{
    NyUInt width = 0;
    NyUInt height = 0;
    NyUInt type = NYBASE_IMGTYPE_RGB;
};

struct RenderPlan
{
    double xDpi = kDocumentRenderDpi;
    double yDpi = kDocumentRenderDpi;
    NyUInt width = 0; // pixels of the rendered page
    NyUInt height = 0;
    NyUInt type = NYBASE_IMGTYPE_RGB;
};

// pageWidth and pageHeight are the page's displayed size in points, after
// its rotation; quarterTurned tells that the rotation is 90 or 270 degrees.
// The plan is scaled down when it would exceed the library's picture limits,
// or for pages that are not one image, kMaxDocumentPagePixels.
RenderPlan planPageRender(double pageWidth, double pageHeight, bool quarterTurned,
                          const std::optional<PageImage>& image);

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PDF_PAGE_PLAN_H

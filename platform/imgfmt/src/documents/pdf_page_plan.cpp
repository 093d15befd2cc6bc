#include "pdf_page_plan.h"

#include "image_holder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nyimgfmt::documents {
namespace {

constexpr double kMinimumDpi = 10.0;
constexpr double kMaximumDpi = 2400.0;
// Aspect ratios closer than this are taken as the image filling the page.
constexpr double kAspectTolerance = 0.02;
constexpr double kBelowPixelEdge = 1.0 - 1e-7;

bool sameAspect(double width1, double height1, double width2, double height2)
{
    const double ratio = (width1 * height2) / (height1 * width2);
    return std::fabs(ratio - 1.0) <= kAspectTolerance;
}

bool plausibleDpi(double dpi)
{
    return dpi >= kMinimumDpi && dpi <= kMaximumDpi;
}

NyUInt pixelsFor(double points, double dpi)
{
    return static_cast<NyUInt>(std::lround(std::max(1.0, points * dpi / 72.0)));
}

// The image's resolution when it fills the page, in the page's displayed axes.
bool imageResolution(double pageWidth, double pageHeight, bool quarterTurned,
                     const PageImage& image, double* xDpi, double* yDpi)
{
    double width = image.width;
    double height = image.height;
    if (quarterTurned || !sameAspect(width, height, pageWidth, pageHeight)) {
        std::swap(width, height);
    }
    if (!sameAspect(width, height, pageWidth, pageHeight)) {
        return false;
    }
    *xDpi = width * 72.0 / pageWidth;
    *yDpi = height * 72.0 / pageHeight;
    if (quarterTurned) {
        // The renderer applies one resolution per output axis; keep them equal.
        *xDpi = *yDpi = (*xDpi + *yDpi) / 2.0;
    }
    // Poppler's rasteriser gives an image that ends exactly on a pixel edge
    // one more device pixel, which duplicates a row and a column of the
    // page. A hair less keeps the image at its own pixel count, 1:1.
    *xDpi *= kBelowPixelEdge;
    *yDpi *= kBelowPixelEdge;
    return plausibleDpi(*xDpi) && plausibleDpi(*yDpi);
}

} // namespace

RenderPlan planPageRender(double pageWidth, double pageHeight, bool quarterTurned,
                          const std::optional<PageImage>& image)
{
    RenderPlan plan;
    pageWidth = std::max(pageWidth, 1.0);
    pageHeight = std::max(pageHeight, 1.0);
    uint64_t maxPixels = std::min(kMaxPixels, kMaxDocumentPagePixels);
    if (image && image->width > 0 && image->height > 0 &&
        imageResolution(pageWidth, pageHeight, quarterTurned, *image, &plan.xDpi, &plan.yDpi)) {
        plan.type = image->type;
        maxPixels = kMaxPixels;
    }
    double width = pageWidth * plan.xDpi / 72.0;
    double height = pageHeight * plan.yDpi / 72.0;
    const double side = static_cast<double>(kMaxSide);
    double scale = std::min({1.0, side / width, side / height});
    const double pixels = width * height * scale * scale;
    if (pixels > static_cast<double>(maxPixels)) {
        scale *= std::sqrt(static_cast<double>(maxPixels) / pixels);
    }
    if (scale < 1.0) {
        // Rounding to whole pixels must not step over the limits again.
        scale *= 0.999;
    }
    plan.xDpi *= scale;
    plan.yDpi *= scale;
    plan.width = pixelsFor(pageWidth, plan.xDpi);
    plan.height = pixelsFor(pageHeight, plan.yDpi);
    return plan;
}

} // namespace nyimgfmt::documents

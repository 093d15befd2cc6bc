#include "auto_crop.h"

#include "deskew.h"
#include "page_region.h"

#include <algorithm>
#include <cmath>

namespace nyimgproc {
namespace {

constexpr float kLevelEnough = 0.01f; // degrees: smaller turns are not made
constexpr l_int32 kEdgeSample = 2;    // pixels of the picture's edge that show the backing
constexpr float kBackingRank = 0.25f;

// The pixel value of a colour in a picture of pix's depth; for 1 bpp black
// is 1 below the middle grey.
l_uint32 pixelValue(PIX* pix, Rgb colour)
{
    switch (pixGetDepth(pix)) {
    case 1:
        return luminance(colour.r, colour.g, colour.b) < 128 ? 1 : 0;
    case 8:
        return luminance(colour.r, colour.g, colour.b);
    default: {
        l_uint32 value = 0;
        composeRGBPixel(colour.r, colour.g, colour.b, &value);
        return value;
    }
    }
}

// The grey picture the analysis runs on.
PixHolder analysisGray(PIX* picture)
{
    switch (pixGetDepth(picture)) {
    case 1:
        return PixHolder(pixConvert1To8(nullptr, picture, 255, 0));
    case 8:
        return PixHolder(pixClone(picture));
    default:
        return PixHolder(pixConvertRGBToLuminance(picture));
    }
}

// The colour of a picture's own pixels under a mask at a rank; 1 bpp
// pictures are taken as white paper on black backing.
Rgb colourUnder(PIX* picture, PIX* mask, float rank, l_int32 factor, Rgb bilevel)
{
    return pixGetDepth(picture) == 1 ? bilevel : rankColour(picture, mask, rank, factor);
}

// Every so many rows and columns for a quarter of a million samples.
l_int32 sampleFactor(PIX* pix)
{
    const double pixels = static_cast<double>(pixGetWidth(pix)) * pixGetHeight(pix);
    return std::max(1, static_cast<l_int32>(std::sqrt(pixels / 250000.0)));
}

struct Page
{
    PixHolder picture;
    PixHolder alpha;
    PixHolder gray;
    PixHolder uncovered; // what a turn brought in; null without one
    int backingLevel = 0;
    Rgb backing;
};

// Turns every plane of the page; what the turn brings in shows the backing.
NyResult levelPage(Page& page, float degrees, bool smooth)
{
    const l_int32 width = pixGetWidth(page.picture.get());
    const l_int32 height = pixGetHeight(page.picture.get());
    PixHolder uncovered = uncoveredByTurn(width, height, degrees, smooth);
    PixHolder picture = turnPix(page.picture.get(), degrees, smooth);
    PixHolder gray = turnPix(page.gray.get(), degrees, smooth);
    if (!uncovered || !picture || !gray) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    pixSetMasked(picture.get(), uncovered.get(), pixelValue(picture.get(), page.backing));
    pixSetMasked(gray.get(), uncovered.get(), static_cast<l_uint32>(page.backingLevel));
    if (page.alpha) {
        PixHolder alpha = turnPix(page.alpha.get(), degrees, false);
        if (!alpha) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        page.alpha = std::move(alpha);
    }
    page.picture = std::move(picture);
    page.gray = std::move(gray);
    page.uncovered = std::move(uncovered);
    return NYBASE_ERR_OK;
}

NyResult fillOutside(Page& page, PIX* region, const NyImgProcAutoCropParam& param)
{
    PixHolder inside =
        param.convex != 0 ? convexOutline(region) : PixHolder(pixCopy(nullptr, region));
    if (!inside) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    const Rgb white{255, 255, 255};
    const Rgb colour = param.autoColor != 0 ? colourUnder(page.picture.get(), region, 0.5f,
                                                          sampleFactor(region), white)
                       : param.defaultColor == NYIMGPROC_FILL_BLACK ? Rgb{}
                                                                    : white;
    pixInvert(inside.get(), inside.get());
    // The outline's edge passes through the steps of a turned picture edge;
    // what the turn brought in is never page.
    if (page.uncovered) {
        pixOr(inside.get(), inside.get(), page.uncovered.get());
    }
    pixSetMasked(page.picture.get(), inside.get(), pixelValue(page.picture.get(), colour));
    return NYBASE_ERR_OK;
}

NyResult cropTo(Page& page, PIX* region, l_int32 indent)
{
    BOX* found = nullptr;
    if (pixClipBoxToForeground(region, nullptr, nullptr, &found) != 0 || found == nullptr) {
        return NYIMGPROC_ERR_PROCESS;
    }
    l_int32 x = 0, y = 0, w = 0, h = 0;
    boxGetGeometry(found, &x, &y, &w, &h);
    boxDestroy(&found);
    if (w > 2 * indent && h > 2 * indent) {
        x += indent;
        y += indent;
        w -= 2 * indent;
        h -= 2 * indent;
    }
    BOX* box = boxCreate(x, y, w, h);
    PixHolder picture(pixClipRectangle(page.picture.get(), box, nullptr));
    PixHolder alpha(page.alpha ? pixClipRectangle(page.alpha.get(), box, nullptr) : nullptr);
    boxDestroy(&box);
    if (!picture || (page.alpha && !alpha)) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    page.picture = std::move(picture);
    page.alpha = std::move(alpha);
    return NYBASE_ERR_OK;
}

} // namespace

bool cropValuesValid(const NyImgProcAutoCropParam& param)
{
    return param.convex <= 1 && param.autoColor <= 1 && param.threshold >= 0 &&
           param.threshold <= 255 && param.noise >= 2 && param.noise <= 80 && param.indent <= 20 &&
           param.defaultColor <= 1 && param.smooth <= 1;
}

NyResult autoCrop(const CropRequest& request, PixHolder& picture, PixHolder& alpha)
{
    Page page;
    page.gray = analysisGray(picture.get());
    page.picture = std::move(picture);
    page.alpha = std::move(alpha);
    if (!page.gray) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    const l_int32 width = pixGetWidth(page.gray.get());
    const l_int32 height = pixGetHeight(page.gray.get());
    const PixHolder edge = edgeRing(width, height, kEdgeSample);
    if (!edge) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    // The darker quarter of the edge: a skewed sheet may cover much of it.
    page.backingLevel = rankColour(page.gray.get(), edge.get(), kBackingRank, 1).r;
    page.backing = colourUnder(page.picture.get(), edge.get(), kBackingRank, 1, Rgb{});
    const NyImgProcAutoCropParam& param = request.param;
    // A picture whose edge is as light as paper shows no backing: the whole
    // picture is the page.
    const bool backingSeen = page.backingLevel + param.threshold < 255;
    auto findPage = [&] {
        return backingSeen ? pageMask(page.gray.get(), page.backingLevel, param.threshold,
                                      static_cast<int>(param.noise))
                           : nullptr;
    };
    PixHolder region = findPage();
    l_int32 empty = 0;
    if (region && pixZero(region.get(), &empty) == 0 && empty != 0) {
        if (request.crop || request.fill) {
            return NYIMGPROC_ERR_PROCESS;
        }
        region.reset();
    }

    if (request.deskew) {
        const float degrees = findSkew(page.gray.get(), region.get());
        if (std::fabs(degrees) >= kLevelEnough) {
            if (const NyResult levelled = levelPage(page, degrees, param.smooth != 0)) {
                return levelled;
            }
            if (region) {
                region = findPage();
            }
        }
    }
    if (region && request.fill) {
        if (const NyResult filled = fillOutside(page, region.get(), param)) {
            return filled;
        }
    }
    if (region && request.crop) {
        if (const NyResult cropped =
                cropTo(page, region.get(), static_cast<l_int32>(param.indent))) {
            return cropped;
        }
    }
    picture = std::move(page.picture);
    alpha = std::move(page.alpha);
    return NYBASE_ERR_OK;
}

} // namespace nyimgproc

/*
 * Finds how far a page is skewed, using leptonica's sweep-and-search over a binary picture, and
 * turns pictures by that angle. findSkew thresholds the grey picture below a share of the paper's
 * level and keeps only ink well inside the page mask. It hands that ink to sweep, and falls back
 * to the mask's boundary when the ink gives no confident angle. uncoveredByTurn rotates a uniform
 * 8 bpp picture, so the pixels a turn of the same size brings in can be masked afterwards.
 */
#include "deskew.h"

#include <algorithm>
#include <cmath>

namespace nyimgproc {
namespace {

constexpr float kSweepRange = 10.0f; // degrees either way
constexpr float kSweepStep = 1.0f;
constexpr float kFinestStep = 0.01f;
constexpr float kMinConfidence = 3.0f; // leptonica's own floor for a reliable angle
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

bool sweep(PIX* binary, float* degrees)
{
    const l_int32 larger = std::max(pixGetWidth(binary), pixGetHeight(binary));
    // Larger pictures are swept at a coarser reduction. For example, 3000 px gives 4, 1500 px
    // gives 2 and 800 px gives 1.
    const l_int32 reduction = larger > 2000 ? 4 : larger > 1000 ? 2 : 1;
    l_float32 angle = 0;
    l_float32 confidence = 0;
    // The binary search runs at the sweep's reduction but never coarser than 2, so a 3000 px page
    // sweeps at 4 and searches at 2.
    if (pixFindSkewSweepAndSearch(binary, &angle, &confidence, reduction, std::min(reduction, 2),
                                  kSweepRange, kSweepStep, kFinestStep) != 0 ||
        confidence < kMinConfidence) {
        // A failed search and a confidence below the floor both count as no answer, and *degrees
        // is left as it was.
        return false;
    }
    *degrees = angle;
    return true;
}

} // namespace

float findSkew(PIX* gray, PIX* page)
{
    // Ink: well below the paper's level, on the page away from its edge.
    l_uint32 paper = 255;
    // The level that 90% of every fourth pixel lie at or below is taken as the paper. It stays 255
    // if the call fails.
    pixGetRankValue(gray, 4, 0.9f, &paper);
    // Pixels darker than 3/5 of the paper become ink; for example, paper 200 gives a cut of 120.
    // The max keeps the threshold at least 1 on very dark paper.
    PixHolder ink(pixThresholdToBinary(gray, std::max(1, static_cast<l_int32>(paper * 3 / 5))));
    if (!ink) {
        return 0;
    }
    if (page != nullptr) {
        // Eroding by a 31x31 brick drops ink within about 15 pixels of the mask's edge. If the
        // erosion fails, the ink stays unmasked.
        const PixHolder inside(pixErodeBrick(nullptr, page, 31, 31));
        if (inside) {
            pixAnd(ink.get(), ink.get(), inside.get());
        }
    }
    float degrees = 0;
    if (sweep(ink.get(), &degrees)) {
        return degrees;
    }
    if (page != nullptr) {
        // When there is too little text, the one-pixel outer boundary of the page mask is swept
        // instead, so the sheet's own edges give the angle.
        const PixHolder outline(pixExtractBoundary(page, 1));
        if (outline && sweep(outline.get(), &degrees)) {
            return degrees;
        }
    }
    // 0 means no turn when neither the ink nor the outline was confident.
    return 0;
}

PixHolder turnPix(PIX* pix, float degrees, bool smooth)
{
    // Interpolation only applies to grey or colour; 1 bpp pictures are always sampled.
    const bool interpolate = smooth && pixGetDepth(pix) > 1;
    return PixHolder(pixRotate(pix, degrees * kDegreesToRadians,
                               interpolate ? L_ROTATE_AREA_MAP : L_ROTATE_SAMPLING,
                               L_BRING_IN_WHITE, 0, 0));
}

PixHolder uncoveredByTurn(l_int32 width, l_int32 height, float degrees, bool smooth)
{
    // A grey picture turned the way the page is: what comes in is black.
    const PixHolder all(pixCreate(width, height, 8));
    if (!all) {
        return nullptr;
    }
    // Every pixel is set to 255, so after the turn only the pixels that came in are dark.
    pixSetAll(all.get());
    const bool interpolate = smooth;
    const PixHolder covered(pixRotate(all.get(), degrees * kDegreesToRadians,
                                      interpolate ? L_ROTATE_AREA_MAP : L_ROTATE_SAMPLING,
                                      L_BRING_IN_BLACK, 0, 0));
    // Pixels below 128 become 1. This covers what came in black and, with smoothing, edge pixels
    // blended more than halfway toward it.
    return covered ? PixHolder(pixThresholdToBinary(covered.get(), 128)) : nullptr;
}

} // namespace nyimgproc

/*
 * Finds the page within a scan that shows the scanner's backing, and gives the page's convex
 * outline. pageMask marks the dark pixels, grows the backing from those on a one-pixel edge ring
 * through 4-connected dark pixels, and takes the rest as the page. convexOutline reduces the page
 * to each row's leftmost and rightmost pixel, builds their convex hull, and refills each row
 * between where the hull's edges cross it. rankColour gives a ranked value per channel under a
 * mask.
 */
#include "page_region.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nyimgproc {
namespace {

struct Point
{
    double x, y;
};

double cross(const Point& o, const Point& a, const Point& b)
{
    // The z of (a−o)×(b−o) is positive for a counter-clockwise turn in x-right, y-up terms and 0
    // when the three points are collinear.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain, counter-clockwise.
std::vector<Point> convexHull(std::vector<Point> points)
{
    // Points are ordered by x, then y, so the lower chain can be built left to right and the upper
    // chain right to left.
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    // Both chains together never exceed twice the point count.
    std::vector<Point> hull(2 * points.size());
    size_t k = 0;
    for (const Point& p : points) {
        // Any point that does not make a strict left turn is popped, so collinear points never
        // stay on the hull.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    // The upper chain walks from the second-to-last point back to the first. Setting lower = k + 1
    // stops it from popping into the finished lower chain.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) {
            --k;
        }
        hull[k++] = points[i - 1];
    }
    // The last point pushed repeats the first and is dropped. For two points, k goes 2 then 3, and
    // the result is 2.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// First and last set pixel of a 1 bpp row; false for an empty row.
bool rowSpan(const l_uint32* line, l_int32 wpl, l_int32 width, l_int32* first, l_int32* last)
{
    l_int32 word = 0;
    // Whole zero words are skipped before looking at bits.
    while (word < wpl && line[word] == 0) {
        ++word;
    }
    if (word == wpl) {
        return false;
    }
    // A set bit must exist in this word, found MSB-first as GET_DATA_BIT numbers them.
    l_int32 x = word * 32;
    while (GET_DATA_BIT(line, x) == 0) {
        ++x;
    }
    *first = x;
    word = wpl - 1;
    while (line[word] == 0) {
        --word;
    }
    // The backward search starts no later than the last real column, since the last word may run
    // past the width.
    x = std::min(word * 32 + 31, width - 1);
    while (GET_DATA_BIT(line, x) == 0) {
        --x;
    }
    *last = x;
    return true;
}

} // namespace

Rgb rankColour(PIX* pix, PIX* mask, float rank, l_int32 factor)
{
    auto median = [&](PIX* plane) {
        l_float32 value = 0;
        // Only every factor-th row and column under the mask is sampled, and the value is rounded
        // to the nearest level.
        pixGetRankValueMasked(plane, mask, 0, 0, factor, rank, &value, nullptr);
        return static_cast<uint8_t>(std::lround(value));
    };
    // Any depth other than 32 is read as one grey plane and copied to all three channels.
    if (pixGetDepth(pix) != 32) {
        const uint8_t level = median(pix);
        return Rgb{level, level, level};
    }
    Rgb colour;
    uint8_t* channels[] = {&colour.r, &colour.g, &colour.b};
    const l_int32 components[] = {COLOR_RED, COLOR_GREEN, COLOR_BLUE};
    for (int c = 0; c < 3; ++c) {
        const PixHolder plane(pixGetRGBComponent(pix, components[c]));
        // A channel whose plane could not be extracted stays 0.
        if (plane) {
            *channels[c] = median(plane.get());
        }
    }
    return colour;
}

PixHolder edgeRing(l_int32 width, l_int32 height, l_int32 ring)
{
    PixHolder mask(pixCreate(width, height, 1));
    if (mask) {
        // The new picture starts cleared, so only the border of width ring is set.
        pixSetOrClearBorder(mask.get(), ring, ring, ring, ring, PIX_SET);
    }
    return mask;
}

PixHolder pageMask(PIX* gray, int backingLevel, double threshold, int noise)
{
    // Pixels at or below backingLevel + floor(threshold) count as dark. For example, 40 and 25.7
    // give a cut of 66, so values up to 65 are dark. The clamp to 256 lets every level be dark.
    const l_int32 cut =
        std::clamp(static_cast<l_int32>(backingLevel + std::floor(threshold)) + 1, 1, 256);
    const PixHolder dark(pixThresholdToBinary(gray, cut));
    const PixHolder seed = edgeRing(pixGetWidth(gray), pixGetHeight(gray), 1);
    if (!dark || !seed) {
        return nullptr;
    }
    // The seed is limited to dark pixels on the outermost ring.
    pixAnd(seed.get(), seed.get(), dark.get());
    // The backing is every dark pixel 4-connected to a seed; dark areas enclosed by the page are
    // not reached.
    const PixHolder backing(pixSeedfillBinary(nullptr, seed.get(), dark.get(), 4));
    if (!backing) {
        return nullptr;
    }
    // Everything the fill did not reach is the page, including the dark ink on it.
    PixHolder page(pixInvert(nullptr, backing.get()));
    if (page && noise > 1) {
        // Opening with a noise×noise brick removes page parts thinner than noise in either
        // direction. A noise of 1 or less skips this step.
        pixOpenBrick(page.get(), page.get(), noise, noise);
    }
    return page;
}

PixHolder convexOutline(PIX* page)
{
    const l_int32 width = pixGetWidth(page);
    const l_int32 height = pixGetHeight(page);
    const l_int32 wpl = pixGetWpl(page);
    std::vector<Point> points;
    for (l_int32 y = 0; y < height; ++y) {
        l_int32 first = 0, last = 0;
        // Each non-empty row adds two points, its first and last set pixel.
        if (rowSpan(pixGetData(page) + static_cast<size_t>(y) * wpl, wpl, width, &first, &last)) {
            points.push_back({static_cast<double>(first), static_cast<double>(y)});
            points.push_back({static_cast<double>(last), static_cast<double>(y)});
        }
    }
    PixHolder outline(pixCreate(width, height, 1));
    // An empty page gives a blank outline.
    if (!outline || points.empty()) {
        return outline;
    }
    const std::vector<Point> hull = convexHull(std::move(points));
    // Each row's span inside the hull, from the edges that cross it.
    std::vector<double> left(static_cast<size_t>(height), width);
    std::vector<double> right(static_cast<size_t>(height), -1);
    for (size_t i = 0; i < hull.size(); ++i) {
        const Point& a = hull[i];
        const Point& b = hull[(i + 1) % hull.size()];
        // Only the integer rows the edge spans are touched, clipped to the picture.
        const l_int32 top = static_cast<l_int32>(std::ceil(std::min(a.y, b.y)));
        const l_int32 bottom = static_cast<l_int32>(std::floor(std::max(a.y, b.y)));
        for (l_int32 y = std::max(top, 0); y <= std::min(bottom, height - 1); ++y) {
            // A horizontal edge gives both of its ends; any other edge gives its x interpolated at
            // row y.
            const double x =
                a.y == b.y ? std::min(a.x, b.x) : a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            const double xEnd = a.y == b.y ? std::max(a.x, b.x) : x;
            left[static_cast<size_t>(y)] = std::min(left[static_cast<size_t>(y)], x);
            right[static_cast<size_t>(y)] = std::max(right[static_cast<size_t>(y)], xEnd);
        }
    }
    for (l_int32 y = 0; y < height; ++y) {
        // Rounding outward fills the row inclusively. For example, 10.4..20.2 sets columns 10
        // through 21.
        const auto from = static_cast<l_int32>(std::floor(left[static_cast<size_t>(y)]));
        const auto to = static_cast<l_int32>(std::ceil(right[static_cast<size_t>(y)]));
        if (to >= from) {
            pixRasterop(outline.get(), from, y, to - from + 1, 1, PIX_SET, nullptr, 0, 0);
        }
    }
    return outline;
}

} // namespace nyimgproc

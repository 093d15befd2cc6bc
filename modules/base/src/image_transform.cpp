// Mirror, flip, half and quarter turns, grayscale and negative of a region of
// interest, in place or into the region of a distinct destination.
#include "image_impl.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace nybase {
namespace {

enum class Geometry
{
    Mirror,
    Flip,
    HalfTurn,
    QuarterLeft,
    QuarterRight,
    QuarterLeftMirror,
    QuarterRightMirror,
};

bool isQuarterTurn(Geometry geometry)
{
    return geometry != Geometry::Mirror && geometry != Geometry::Flip &&
           geometry != Geometry::HalfTurn;
}

// Resolves the destination (NULL means in place) and refuses, before anything
// is written, what the operation cannot do.
NyResult checkTransform(NyImageImpl* image, NyImageImpl*& dst, bool quarterTurn)
{
    if (image == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    if (dst == nullptr || dst == image) {
        if (quarterTurn) {
            return NYBASE_ERR_INVALIDARG;
        }
        dst = image;
        return NYBASE_ERR_OK;
    }
    if (dst->m_type != image->m_type) {
        return NYBASE_ERR_INVALIDDATA;
    }
    const NyUInt wantedWidth = quarterTurn ? roiHeight(*image) : roiWidth(*image);
    const NyUInt wantedHeight = quarterTurn ? roiWidth(*image) : roiHeight(*image);
    if (roiWidth(*dst) != wantedWidth || roiHeight(*dst) != wantedHeight) {
        return NYBASE_ERR_INVALIDDATA;
    }
    return NYBASE_ERR_OK;
}

template <size_t N> inline void swapPixels(NyByte* a, NyByte* b)
{
    std::array<NyByte, N> held{};
    std::memcpy(held.data(), a, N);
    std::memcpy(a, b, N);
    std::memcpy(b, held.data(), N);
}

template <size_t N> void reverseRowInPlace(NyByte* row, size_t width)
{
    for (size_t x = 0; x < width / 2; ++x) {
        swapPixels<N>(row + x * N, row + (width - 1 - x) * N);
    }
}

template <size_t N> void copyRowReversed(const NyByte* src, NyByte* dst, size_t width)
{
    for (size_t x = 0; x < width; ++x) {
        std::memcpy(dst + (width - 1 - x) * N, src + x * N, N);
    }
}

// Spans of the region: row(i) + left * N is where the region's row i starts.
template <size_t N> struct Spans
{
    RegionRows rows;
    size_t left;

    NyByte* operator()(size_t i) const { return rows.row(i) + left * N; }
};

template <size_t N> Spans<N> spansOf(const NyImageImpl& image)
{
    return {regionRows(image), image.roiLeft};
}

template <size_t N> void mirror(const NyImageImpl& src, NyImageImpl& dst)
{
    const Spans<N> from = spansOf<N>(src);
    const Spans<N> to = spansOf<N>(dst);
    const size_t width = roiWidth(src);
    for (size_t y = 0; y < roiHeight(src); ++y) {
        if (&src == &dst) {
            reverseRowInPlace<N>(to(y), width);
        } else {
            copyRowReversed<N>(from(y), to(y), width);
        }
    }
}

template <size_t N> void flip(const NyImageImpl& src, NyImageImpl& dst)
{
    const Spans<N> from = spansOf<N>(src);
    const Spans<N> to = spansOf<N>(dst);
    const size_t bytes = roiWidth(src) * N;
    const size_t height = roiHeight(src);
    if (&src == &dst) {
        for (size_t y = 0; y < height / 2; ++y) {
            std::swap_ranges(to(y), to(y) + bytes, to(height - 1 - y));
        }
        return;
    }
    for (size_t y = 0; y < height; ++y) {
        std::memcpy(to(height - 1 - y), from(y), bytes);
    }
}

template <size_t N> void halfTurn(const NyImageImpl& src, NyImageImpl& dst)
{
    const Spans<N> from = spansOf<N>(src);
    const Spans<N> to = spansOf<N>(dst);
    const size_t width = roiWidth(src);
    const size_t height = roiHeight(src);
    if (&src != &dst) {
        for (size_t y = 0; y < height; ++y) {
            copyRowReversed<N>(from(y), to(height - 1 - y), width);
        }
        return;
    }
    for (size_t y = 0; y < height / 2; ++y) {
        NyByte* upper = to(y);
        NyByte* lower = to(height - 1 - y);
        for (size_t x = 0; x < width; ++x) {
            swapPixels<N>(upper + x * N, lower + (width - 1 - x) * N);
        }
    }
    if (height % 2 != 0) {
        reverseRowInPlace<N>(to(height / 2), width);
    }
}

// Destination row of source column x and destination column of source row y
// for a region W wide and H high.
struct QuarterMap
{
    bool rowReversed;    // y' = W - 1 - x rather than x
    bool columnReversed; // x' = H - 1 - y rather than y
};

QuarterMap quarterMap(Geometry geometry)
{
    switch (geometry) {
    case Geometry::QuarterLeft:
        return {true, false};
    case Geometry::QuarterRight:
        return {false, true};
    case Geometry::QuarterLeftMirror:
        return {true, true};
    default:
        return {false, false};
    }
}

// Walks each source row in strips of 32 pixels and writes each strip down a
// destination column, so the 32 destination rows in use stay in cache.
template <size_t N> void quarterTurn(const NyImageImpl& src, NyImageImpl& dst, QuarterMap map)
{
    constexpr size_t strip = 32;
    const Spans<N> from = spansOf<N>(src);
    const Spans<N> to = spansOf<N>(dst);
    const size_t width = roiWidth(src);
    const size_t height = roiHeight(src);
    std::array<NyByte*, strip> targets{};
    for (size_t x0 = 0; x0 < width; x0 += strip) {
        const size_t n = std::min(strip, width - x0);
        for (size_t i = 0; i < n; ++i) {
            const size_t x = x0 + i;
            targets[i] = to(map.rowReversed ? width - 1 - x : x);
        }
        for (size_t y = 0; y < height; ++y) {
            const NyByte* source = from(y) + x0 * N;
            const size_t column = (map.columnReversed ? height - 1 - y : y) * N;
            for (size_t i = 0; i < n; ++i) {
                std::memcpy(targets[i] + column, source + i * N, N);
            }
        }
    }
}

template <size_t N> void applyGeometry(const NyImageImpl& src, NyImageImpl& dst, Geometry geometry)
{
    switch (geometry) {
    case Geometry::Mirror:
        mirror<N>(src, dst);
        break;
    case Geometry::Flip:
        flip<N>(src, dst);
        break;
    case Geometry::HalfTurn:
        halfTurn<N>(src, dst);
        break;
    default:
        quarterTurn<N>(src, dst, quarterMap(geometry));
        break;
    }
}

void applyToBytes(const NyImageImpl& src, NyImageImpl& dst, Geometry geometry)
{
    switch (channelCount(src.m_type)) {
    case 1:
        applyGeometry<1>(src, dst, geometry);
        break;
    case 3:
        applyGeometry<3>(src, dst, geometry);
        break;
    case 4:
        applyGeometry<4>(src, dst, geometry);
        break;
    default:
        invariantBroken("channelCount(src.m_type) is 1, 3 or 4", __PRETTY_FUNCTION__);
    }
}

// 1-bit regions are turned as gray levels 0 and 255, which the copy back
// thresholds into the same bits.
NyResult applyToBits(NyImageImpl& image, NyImageImpl& dst, Geometry geometry)
{
    NyImage gray = nullptr;
    NyResult result = NyBase_CloneImage(toHandle(&image), NYBASE_IMGTYPE_GRAY, image.origin, &gray);
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    const ImageHolder first(toImpl(gray));
    ImageHolder second;
    NyImageImpl* transformed = first.get();
    if (isQuarterTurn(geometry)) {
        NyImage turned = nullptr;
        result = NyBase_CreateImage(first->height, first->width, NYBASE_IMGTYPE_GRAY, first->origin,
                                    &turned);
        if (result != NYBASE_ERR_OK) {
            return result;
        }
        second.reset(toImpl(turned));
        transformed = second.get();
    }
    applyToBytes(*first, *transformed, geometry);
    return NyBase_CopyImage(toHandle(transformed), toHandle(&dst));
}

NyResult transform(NyImage image, NyImage destination, Geometry geometry)
{
    NyImageImpl* src = toImpl(image);
    NyImageImpl* dst = toImpl(destination);
    const NyResult checked = checkTransform(src, dst, isQuarterTurn(geometry));
    if (checked != NYBASE_ERR_OK) {
        return checked;
    }
    if (src->m_type == NYBASE_IMGTYPE_BINARY) {
        return applyToBits(*src, *dst, geometry);
    }
    applyToBytes(*src, *dst, geometry);
    return NYBASE_ERR_OK;
}

// Colour types: the gray level of every pixel into its three colour bytes,
// through a stack buffer of levels so the same code serves in place.
void grayscaleColour(const NyImageImpl& src, NyImageImpl& dst)
{
    constexpr size_t chunk = 512;
    const RowConverter toGray = rowConverter(src.m_type, NYBASE_IMGTYPE_GRAY);
    const RowConverter fromGray = rowConverter(NYBASE_IMGTYPE_GRAY, src.m_type);
    const RegionRows from = regionRows(src);
    const RegionRows to = regionRows(dst);
    const size_t width = roiWidth(src);
    std::array<NyByte, chunk> levels{};
    for (size_t y = 0; y < roiHeight(src); ++y) {
        for (size_t done = 0; done < width; done += chunk) {
            const size_t n = std::min(chunk, width - done);
            toGray(from.row(y), src.roiLeft + done, levels.data(), 0, n);
            fromGray(levels.data(), 0, to.row(y), dst.roiLeft + done, n);
        }
    }
}

void invertRegion(const NyImageImpl& src, NyImageImpl& dst)
{
    const RegionRows from = regionRows(src);
    const RegionRows to = regionRows(dst);
    const size_t width = roiWidth(src);
    const size_t channels = channelCount(src.m_type);
    for (size_t y = 0; y < roiHeight(src); ++y) {
        if (channels == 0) {
            transferBits(from.row(y), src.roiLeft, to.row(y), dst.roiLeft, width, true);
            continue;
        }
        const NyByte* s = from.row(y) + src.roiLeft * channels;
        NyByte* d = to.row(y) + dst.roiLeft * channels;
        for (size_t i = 0; i < width * channels; ++i) {
            d[i] = static_cast<NyByte>(~s[i]);
        }
    }
}

} // namespace
} // namespace nybase

using namespace nybase;

extern "C" {

NYBASE_API NyResult NyBase_ImageMirror(NyImage image, NyImage dst)
{
    return transform(image, dst, Geometry::Mirror);
}

NYBASE_API NyResult NyBase_ImageFlip(NyImage image, NyImage dst)
{
    return transform(image, dst, Geometry::Flip);
}

NYBASE_API NyResult NyBase_ImageRotate180(NyImage image, NyImage dst)
{
    return transform(image, dst, Geometry::HalfTurn);
}

NYBASE_API NyResult NyBase_ImageRotateLeft(NyImage image, NyImage dst)
{
    return transform(image, dst, Geometry::QuarterLeft);
}

NYBASE_API NyResult NyBase_ImageRotateRight(NyImage image, NyImage dst)
{
    return transform(image, dst, Geometry::QuarterRight);
}

NYBASE_API NyResult NyBase_ImageRotateLeftMirror(NyImage image, NyImage dst)
{
    return transform(image, dst, Geometry::QuarterLeftMirror);
}

NYBASE_API NyResult NyBase_ImageRotateRightMirror(NyImage image, NyImage dst)
{
    return transform(image, dst, Geometry::QuarterRightMirror);
}

NYBASE_API NyResult NyBase_ImageGrayscale(NyImage image, NyImage dst)
{
    NyImageImpl* src = toImpl(image);
    NyImageImpl* destination = toImpl(dst);
    const NyResult checked = checkTransform(src, destination, false);
    if (checked != NYBASE_ERR_OK) {
        return checked;
    }
    const bool alreadyGray =
        src->m_type == NYBASE_IMGTYPE_BINARY || src->m_type == NYBASE_IMGTYPE_GRAY;
    if (!alreadyGray) {
        grayscaleColour(*src, *destination);
    } else if (destination != src) {
        copyRegion(*src, *destination);
    }
    return NYBASE_ERR_OK;
}

NYBASE_API NyResult NyBase_ReverseImage(NyImage image, NyImage dst)
{
    NyImageImpl* src = toImpl(image);
    NyImageImpl* destination = toImpl(dst);
    const NyResult checked = checkTransform(src, destination, false);
    if (checked != NYBASE_ERR_OK) {
        return checked;
    }
    invertRegion(*src, *destination);
    return NYBASE_ERR_OK;
}

} // extern "C"

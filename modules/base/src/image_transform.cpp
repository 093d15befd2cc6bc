// Mirror, flip, half and quarter turns, grayscale and negative of a region of
// interest, in place or into the region of a distinct destination.
#include "c_api_guard.h"
#include "image_impl.h"
#include "image_simd.h"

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

// dst pixel count - 1 - i = src pixel i; src and dst do not overlap.
template <size_t N> void copyReversed(const NyByte* src, NyByte* dst, size_t count)
{
    size_t done = 0;
    if constexpr (N == 3) {
        done = simd::available() ? simd::reverse3(src, dst, count) : 0;
    }
    for (size_t i = done; i < count; ++i) {
        std::memcpy(dst + (count - 1 - i) * N, src + i * N, N);
    }
}

// Exchanges pixel i of a with pixel count - 1 - i of b (a and b do not
// overlap), through stack chunks so that in-place work uses the same copy.
template <size_t N> void exchangeReversed(NyByte* a, NyByte* b, size_t count)
{
    constexpr size_t chunk = 256;
    std::array<NyByte, chunk * N> heldA{};
    std::array<NyByte, chunk * N> heldB{};
    for (size_t done = 0; done < count; done += chunk) {
        const size_t n = std::min(chunk, count - done);
        NyByte* front = a + done * N;
        NyByte* back = b + (count - done - n) * N;
        std::memcpy(heldA.data(), front, n * N);
        std::memcpy(heldB.data(), back, n * N);
        copyReversed<N>(heldB.data(), front, n);
        copyReversed<N>(heldA.data(), back, n);
    }
}

template <size_t N> void reverseInPlace(NyByte* row, size_t width)
{
    const size_t half = width / 2;
    exchangeReversed<N>(row, row + (width - half) * N, half);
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
            reverseInPlace<N>(to(y), width);
        } else {
            copyReversed<N>(from(y), to(y), width);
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
            copyReversed<N>(from(y), to(height - 1 - y), width);
        }
        return;
    }
    for (size_t y = 0; y < height / 2; ++y) {
        exchangeReversed<N>(to(y), to(height - 1 - y), width);
    }
    if (height % 2 != 0) {
        reverseInPlace<N>(to(height / 2), width);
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

// Works in tiles of 32 source columns by a band of 256 source rows: the strip
// of 32 pixels of every row in the band is read while the tile is written
// down its destination rows, so each destination row gets one long run. The
// vector code fetches the next strip while it works on this one; without
// that, the start of every strip waits on memory (measured: the turn of an
// A4 RGB page went from 4.1 to about 2.3 times a memcpy of its bytes).
template <size_t N> void quarterTurn(const NyImageImpl& src, NyImageImpl& dst, QuarterMap map)
{
    constexpr size_t strip = 32;
    constexpr size_t band = 256;
    const Spans<N> from = spansOf<N>(src);
    const Spans<N> to = spansOf<N>(dst);
    const size_t width = roiWidth(src);
    const size_t height = roiHeight(src);
    const bool fourColumns = N == 3 && simd::available();
    std::array<const NyByte*, band> sources{};
    std::array<NyByte*, 4> targets{};
    for (size_t y0 = 0; y0 < height; y0 += band) {
        const size_t rows = std::min(band, height - y0);
        // Source rows of the band in the order the destination columns take them.
        for (size_t j = 0; j < rows; ++j) {
            sources[j] = from(map.columnReversed ? y0 + rows - 1 - j : y0 + j);
        }
        const size_t column = (map.columnReversed ? height - y0 - rows : y0) * N;
        const auto target = [&](size_t x) {
            return to(map.rowReversed ? width - 1 - x : x) + column;
        };
        for (size_t x0 = 0; x0 < width; x0 += strip) {
            const size_t end = std::min(width, x0 + strip);
            size_t x = x0;
            if (fourColumns) {
                for (; x + 4 <= end; x += 4) {
                    for (size_t k = 0; k < 4; ++k) {
                        targets[k] = target(x + k);
                    }
                    const size_t done = simd::transpose3(sources.data(), rows, x * N,
                                                         targets.data(), x + 6 <= width, strip * N);
                    for (size_t k = 0; k < 4; ++k) {
                        for (size_t j = done; j < rows; ++j) {
                            std::memcpy(targets[k] + j * N, sources[j] + (x + k) * N, N);
                        }
                    }
                }
            }
            for (; x < end; ++x) {
                NyByte* row = target(x);
                for (size_t j = 0; j < rows; ++j) {
                    std::memcpy(row + j * N, sources[j] + x * N, N);
                }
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

NyResult guardedTransform(NyImage image, NyImage dst, Geometry geometry)
{
    return guarded(NYBASE_ERR_FAIL, [&]() -> NyResult { return transform(image, dst, geometry); });
}

} // namespace
} // namespace nybase

using namespace nybase;

extern "C" {

NYBASE_API NyResult NyBase_ImageMirror(NyImage image, NyImage dst)
{
    return guardedTransform(image, dst, Geometry::Mirror);
}

NYBASE_API NyResult NyBase_ImageFlip(NyImage image, NyImage dst)
{
    return guardedTransform(image, dst, Geometry::Flip);
}

NYBASE_API NyResult NyBase_ImageRotate180(NyImage image, NyImage dst)
{
    return guardedTransform(image, dst, Geometry::HalfTurn);
}

NYBASE_API NyResult NyBase_ImageRotateLeft(NyImage image, NyImage dst)
{
    return guardedTransform(image, dst, Geometry::QuarterLeft);
}

NYBASE_API NyResult NyBase_ImageRotateRight(NyImage image, NyImage dst)
{
    return guardedTransform(image, dst, Geometry::QuarterRight);
}

NYBASE_API NyResult NyBase_ImageRotateLeftMirror(NyImage image, NyImage dst)
{
    return guardedTransform(image, dst, Geometry::QuarterLeftMirror);
}

NYBASE_API NyResult NyBase_ImageRotateRightMirror(NyImage image, NyImage dst)
{
    return guardedTransform(image, dst, Geometry::QuarterRightMirror);
}

NYBASE_API NyResult NyBase_ImageGrayscale(NyImage image, NyImage dst)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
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
    });
}

NYBASE_API NyResult NyBase_ReverseImage(NyImage image, NyImage dst)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        NyImageImpl* src = toImpl(image);
        NyImageImpl* destination = toImpl(dst);
        const NyResult checked = checkTransform(src, destination, false);
        if (checked != NYBASE_ERR_OK) {
            return checked;
        }
        invertRegion(*src, *destination);
        return NYBASE_ERR_OK;
    });
}

} // extern "C"

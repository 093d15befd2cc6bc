// Copying regions between images of any two types and origins, cloning, and
// copying caller memory into a new image.
#include "c_api_guard.h"
#include "image_impl.h"
#include "image_simd.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace nybase {
namespace {

// Byte layout of a pixel: channel count and the positions of R, G, B and
// alpha (-1 when there is none).
template <size_t N, int R, int G, int B, int A> struct Layout
{
    static constexpr size_t channels = N;
    static constexpr int r = R;
    static constexpr int g = G;
    static constexpr int b = B;
    static constexpr int a = A;
};

// Bits tags the 1-bit type. It has no byte layout, so convertRow sends it to transferBits,
// expandBits or thresholdToBits and never into convertPixel.
struct Bits
{
};
using Gray = Layout<1, 0, 0, 0, -1>;
using Bgr = Layout<3, 2, 1, 0, -1>;
using Rgb = Layout<3, 0, 1, 2, -1>;
using Bgra = Layout<4, 2, 1, 0, 3>;
using Rgba = Layout<4, 0, 1, 2, 3>;

// A gray source is copied into R, G and B, and a gray destination takes grayLevel of the source
// colours. Otherwise channels move by position, and alpha is written only when both layouts have
// it, so a destination alpha byte keeps its old value when the source has none.
template <class S, class D> inline void convertPixel(const NyByte* s, NyByte* d)
{
    if constexpr (S::channels == 1) {
        d[D::r] = s[0];
        d[D::g] = s[0];
        d[D::b] = s[0];
    } else if constexpr (D::channels == 1) {
        d[0] = grayLevel(s[S::r], s[S::g], s[S::b]);
    } else {
        d[D::r] = s[S::r];
        d[D::g] = s[S::g];
        d[D::b] = s[S::b];
        if constexpr (S::a >= 0 && D::a >= 0) {
            d[D::a] = s[S::a];
        }
    }
}

// Identical layouts are a plain byte copy. Otherwise a vector kernel, when the processor has one,
// converts a leading run of 3-to-3 or 3-to-1 pixels and returns how many it did, and the scalar
// loop converts the rest from that index.
template <class S, class D> void convertPixels(const NyByte* s, NyByte* d, size_t count)
{
    if constexpr (std::is_same_v<S, D>) {
        std::memcpy(d, s, count * S::channels);
    } else {
        size_t done = 0;
        if constexpr (S::channels == 3 && D::channels == 3) {
            done = simd::available() ? simd::swapOuterBytes3(s, d, count) : 0;
        } else if constexpr (S::channels == 3 && D::channels == 1) {
            // S::r == 0 tells the kernel that the source is red-first (Rgb) rather than blue-first
            // (Bgr).
            done = simd::available() ? simd::grayFrom3(s, d, count, S::r == 0) : 0;
        }
        for (size_t i = done; i < count; ++i) {
            convertPixel<S, D>(s + i * S::channels, d + i * D::channels);
        }
    }
}

// 1-bit rows go through gray levels in a small stack buffer, so no
// conversion allocates.
constexpr size_t levelChunk = 512;

template <class D>
void expandBits(const NyByte* srcRow, size_t srcX, NyByte* dstRow, size_t dstX, size_t count)
{
    // Each pass turns up to 512 bits into levels of 0 or 255 and then reuses the Gray-to-D path.
    // For 1300 pixels the passes take 512, 512 and 276.
    std::array<NyByte, levelChunk> levels{};
    for (size_t done = 0; done < count; done += levelChunk) {
        const size_t n = std::min(levelChunk, count - done);
        for (size_t i = 0; i < n; ++i) {
            levels[i] = getBit(srcRow, srcX + done + i) ? 255 : 0;
        }
        convertPixels<Gray, D>(levels.data(), dstRow + (dstX + done) * D::channels, n);
    }
}

template <class S>
void thresholdToBits(const NyByte* srcRow, size_t srcX, NyByte* dstRow, size_t dstX, size_t count)
{
    std::array<NyByte, levelChunk> levels{};
    for (size_t done = 0; done < count; done += levelChunk) {
        const size_t n = std::min(levelChunk, count - done);
        convertPixels<S, Gray>(srcRow + (srcX + done) * S::channels, levels.data(), n);
        for (size_t i = 0; i < n; ++i) {
            // A gray level of 128 or more becomes bit 1. Bits are set one by one, so bits outside
            // the span in the same destination byte keep their values.
            setBit(dstRow, dstX + done + i, levels[i] >= 128 ? 1u : 0u);
        }
    }
}

template <class S, class D>
void convertRow(const NyByte* srcRow, size_t srcX, NyByte* dstRow, size_t dstX, size_t count)
{
    if constexpr (std::is_same_v<S, Bits> && std::is_same_v<D, Bits>) {
        transferBits(srcRow, srcX, dstRow, dstX, count, false);
    } else if constexpr (std::is_same_v<S, Bits>) {
        expandBits<D>(srcRow, srcX, dstRow, dstX, count);
    } else if constexpr (std::is_same_v<D, Bits>) {
        thresholdToBits<S>(srcRow, srcX, dstRow, dstX, count);
    } else {
        convertPixels<S, D>(srcRow + srcX * S::channels, dstRow + dstX * D::channels, count);
    }
}

// Indexed by image type - 1.
template <class S> constexpr std::array<RowConverter, 6> convertersFrom()
{
    // The columns run Bits, Gray, Bgr, Rgb, Bgra, Rgba, the same order as the rows of converters,
    // so both indices are image type - 1.
    return {convertRow<S, Bits>, convertRow<S, Gray>, convertRow<S, Bgr>,
            convertRow<S, Rgb>,  convertRow<S, Bgra>, convertRow<S, Rgba>};
}

constexpr std::array<std::array<RowConverter, 6>, 6> converters = {
    convertersFrom<Bits>(), convertersFrom<Gray>(), convertersFrom<Bgr>(),
    convertersFrom<Rgb>(),  convertersFrom<Bgra>(), convertersFrom<Rgba>()};

void transferBitByBit(const NyByte* srcRow, size_t srcX, NyByte* dstRow, size_t dstX, size_t count,
                      bool invert)
{
    for (size_t i = 0; i < count; ++i) {
        setBit(dstRow, dstX + i, getBit(srcRow, srcX + i) != invert ? 1u : 0u);
    }
}

} // namespace

RowConverter rowConverter(NyUInt srcType, NyUInt dstType)
{
    NY_ASSERT(isValidType(srcType) && isValidType(dstType));
    return converters[srcType - 1][dstType - 1];
}

void transferBits(const NyByte* srcRow, size_t srcX, NyByte* dstRow, size_t dstX, size_t count,
                  bool invert)
{
    // When the source and destination bits sit at different positions within their bytes, no whole
    // byte lines up, so every bit is moved singly.
    if (srcX % 8 != dstX % 8) {
        transferBitByBit(srcRow, srcX, dstRow, dstX, count, invert);
        return;
    }
    // Same bit phase: whole bytes in the middle move at once.
    const size_t head = std::min(count, (8 - srcX % 8) % 8);
    // The head runs up to the next byte boundary. For srcX = dstX = 5 and count 20 it is 3 bits,
    // which leaves 2 whole bytes and a 1-bit tail; when srcX is already a multiple of 8 the head
    // is empty.
    transferBitByBit(srcRow, srcX, dstRow, dstX, head, invert);
    srcX += head;
    dstX += head;
    count -= head;
    const size_t bytes = count / 8;
    const NyByte* s = srcRow + srcX / 8;
    NyByte* d = dstRow + dstX / 8;
    // Inverting needs a pass that complements each byte. Otherwise memmove copies the middle
    // bytes, which also copes with overlapping memory.
    if (invert) {
        for (size_t i = 0; i < bytes; ++i) {
            d[i] = static_cast<NyByte>(~s[i]);
        }
    } else {
        std::memmove(d, s, bytes);
    }
    transferBitByBit(srcRow, srcX + bytes * 8, dstRow, dstX + bytes * 8, count % 8, invert);
}

void copyRegion(const NyImageImpl& src, NyImageImpl& dst)
{
    // Both regions are walked as picture rows from top to bottom, so a change of origin comes from
    // the two RegionRows strides alone. The left edge is passed as a pixel offset because in a
    // 1-bit row it may fall inside a byte.
    const RowConverter convert = rowConverter(src.m_type, dst.m_type);
    const RegionRows srcRows = regionRows(src);
    const RegionRows dstRows = regionRows(dst);
    const NyUInt width = roiWidth(src);
    for (NyUInt y = 0; y < roiHeight(src); ++y) {
        convert(srcRows.row(y), src.roiLeft, dstRows.row(y), dst.roiLeft, width);
    }
}

} // namespace nybase

using namespace nybase;

extern "C" {

NYBASE_API NyResult NyBase_CopyImage(NyImage src, NyImage dst)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        const NyImageImpl* source = toImpl(src);
        NyImageImpl* destination = toImpl(dst);
        if (source == nullptr || destination == nullptr || source == destination) {
            return NYBASE_ERR_INVALIDARG;
        }
        // Only the region sizes must agree; types, origins and the positions of the regions may
        // differ.
        if (roiWidth(*source) != roiWidth(*destination) ||
            roiHeight(*source) != roiHeight(*destination)) {
            return NYBASE_ERR_INVALIDDATA;
        }
        copyRegion(*source, *destination);
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_CloneImage(NyImage src, NyUInt type, NyUInt origin, NyImage* clone)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        const NyImageImpl* source = toImpl(src);
        if (source == nullptr || clone == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // Zero for type or origin keeps the source's value.
        const NyUInt cloneType = type == 0 ? source->m_type : type;
        const NyUInt cloneOrigin = origin == 0 ? source->origin : origin;
        NyImage created = nullptr;
        NyResult result = NyBase_CreateImage(roiWidth(*source), roiHeight(*source), cloneType,
                                             cloneOrigin, &created);
        if (result != NYBASE_ERR_OK) {
            return result;
        }
        // The holder destroys the new image on every early return below, and release hands it to
        // the caller only after the copy has succeeded.
        ImageHolder holder(toImpl(created));
        // The copy writes no alpha when the source has none: make it opaque
        // rather than leave uninitialised memory in the picture.
        if (channelCount(cloneType) == 4 && channelCount(source->m_type) != 4) {
            // channelCount is 0 for the 1-bit type, so a 1-bit source takes this path as well.
            std::memset(holder->data, 0xFF, holder->size);
        }
        // This copies the source's region into the whole clone, whose size equals that region.
        result = NyBase_CopyImage(src, created);
        if (result != NYBASE_ERR_OK) {
            return result;
        }
        holder->xDpi = source->xDpi;
        holder->yDpi = source->yDpi;
        *clone = toHandle(holder.release());
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_CreateImageFromData(NyByte* data, const NyImageInfo* info,
                                               const NyImageRoi* roi, NyUInt type, NyUInt origin,
                                               NyImage* image)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        NyImage wrapped = nullptr;
        NyResult result = NyBase_CreateImageWithData(data, info, &wrapped);
        if (result != NYBASE_ERR_OK) {
            return result;
        }
        // The wrapper record does not own the caller's memory, so destroying it when this lambda
        // returns leaves the data alone.
        const ImageHolder wrapper(toImpl(wrapped));
        if (roi != nullptr) {
            result = NyBase_SetImageROI(wrapped, roi);
            if (result != NYBASE_ERR_OK) {
                return result;
            }
        }
        // The clone's pixels are allocated by NyBase_CreateImage, so the returned image does not
        // refer to the caller's buffer. Only the wrapper's region is copied.
        return NyBase_CloneImage(wrapped, type, origin, image);
    });
}

} // extern "C"

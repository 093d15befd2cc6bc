// Internal record behind the NyImage handle and the addressing helpers that
// the image object, conversion and transform code share.
#ifndef NYBASE_IMAGE_IMPL_H
#define NYBASE_IMAGE_IMPL_H

#include "NyBase.h"
#include "invariant.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// A stride and a height of 32 bits each always give a size that fits.
static_assert(sizeof(size_t) >= sizeof(uint64_t), "64-bit platform expected");

struct NyImageImpl
{
    NyByte* data;     // first byte of the first memory row
    uint64_t size;    // widthStep * height
    int32_t ownsData; // 1 when the library frees data with the image
    NyUInt width;
    NyUInt height;
    NyUInt m_type;
    NyUInt widthStep;
    NyUInt origin;
    NyUInt roiLeft;
    NyUInt roiTop;
    NyUInt roiRight;  // exclusive
    NyUInt roiBottom; // exclusive
    NyUInt xDpi;
    NyUInt yDpi;
};

namespace nybase {

inline NyImageImpl* toImpl(NyImage image)
{
    return reinterpret_cast<NyImageImpl*>(image);
}

inline NyImage toHandle(NyImageImpl* impl)
{
    return reinterpret_cast<NyImage>(impl);
}

inline bool isValidType(NyUInt type)
{
    return type >= NYBASE_IMGTYPE_BINARY && type <= NYBASE_IMGTYPE_RGBA;
}

inline bool isValidOrigin(NyUInt origin)
{
    return origin == NYBASE_IMGORIGIN_TOP || origin == NYBASE_IMGORIGIN_BOTTOM;
}

// Bits per pixel of a valid type: 1, 8, 24 or 32.
NyUInt bitsPerPixel(NyUInt type);

// Bytes per pixel in memory; 0 for the 1-bit type.
inline NyUInt channelCount(NyUInt type)
{
    return bitsPerPixel(type) / 8;
}

// Row stride of an image that the library allocates: rows padded to 4 bytes.
// Computed in 64 bits so that the caller can refuse what the 32-bit field
// cannot hold.
inline uint64_t paddedWidthStep(NyUInt width, NyUInt type)
{
    return (static_cast<uint64_t>(width) * bitsPerPixel(type) + 31) / 32 * 4;
}

// Fewest bytes that one row of pixels occupies.
inline uint64_t minimalWidthStep(NyUInt width, NyUInt type)
{
    return (static_cast<uint64_t>(width) * bitsPerPixel(type) + 7) / 8;
}

// First byte of picture row y (counted from the top whatever the origin).
inline NyByte* pictureRow(const NyImageImpl& image, NyUInt y)
{
    const NyUInt memoryRow = image.origin == NYBASE_IMGORIGIN_TOP ? y : image.height - 1 - y;
    return image.data + static_cast<size_t>(memoryRow) * image.widthStep;
}

inline NyUInt roiWidth(const NyImageImpl& image)
{
    return image.roiRight - image.roiLeft;
}

inline NyUInt roiHeight(const NyImageImpl& image)
{
    return image.roiBottom - image.roiTop;
}

inline bool getBit(const NyByte* row, size_t x)
{
    return (row[x / 8] >> (7 - x % 8)) & 1u;
}

inline void setBit(NyByte* row, size_t x, NyUInt value)
{
    NY_ASSERT(value <= 1u);
    const auto mask = static_cast<NyByte>(0x80u >> (x % 8));
    row[x / 8] = static_cast<NyByte>(value ? row[x / 8] | mask : row[x / 8] & ~mask);
}

// Gray level of a colour pixel; the weights add up to 256.
inline NyByte grayLevel(NyByte r, NyByte g, NyByte b)
{
    return static_cast<NyByte>((r * 76u + g * 150u + b * 30u) >> 8);
}

// Picture rows of an image's region of interest, top to bottom: row(i) is the
// first byte of picture row roiTop + i (the region's left edge not applied).
struct RegionRows
{
    NyByte* first;
    ptrdiff_t step;

    NyByte* row(size_t i) const { return first + static_cast<ptrdiff_t>(i) * step; }
};

inline RegionRows regionRows(const NyImageImpl& image)
{
    const auto stride = static_cast<ptrdiff_t>(image.widthStep);
    return {pictureRow(image, image.roiTop),
            image.origin == NYBASE_IMGORIGIN_TOP ? stride : -stride};
}

// Converts count pixels starting at pixel srcX of one row into pixels starting
// at dstX of another, between any two image types.
using RowConverter = void (*)(const NyByte* srcRow, size_t srcX, NyByte* dstRow, size_t dstX,
                              size_t count);

RowConverter rowConverter(NyUInt srcType, NyUInt dstType);

// Copies count 1-bit pixels (inverted when asked); the bits around the
// destination span keep their values.
void transferBits(const NyByte* srcRow, size_t srcX, NyByte* dstRow, size_t dstX, size_t count,
                  bool invert);

// Copies the region of src into the equally sized region of dst, converting
// type and origin.
void copyRegion(const NyImageImpl& src, NyImageImpl& dst);

struct ImageDestroyer
{
    void operator()(NyImageImpl* image) const { NyBase_DestroyImage(toHandle(image)); }
};

using ImageHolder = std::unique_ptr<NyImageImpl, ImageDestroyer>;

} // namespace nybase

#endif // NYBASE_IMAGE_IMPL_H

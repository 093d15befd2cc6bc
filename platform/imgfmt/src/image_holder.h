// Ownership of NyImage handles inside the library, and the checks that keep a
// damaged header from asking for a huge picture.
#ifndef NYIMGFMT_IMAGE_HOLDER_H
#define NYIMGFMT_IMAGE_HOLDER_H

#include "NyBase.h"
#include "image_ptr.h"

#include <cstddef>
#include <cstdint>

namespace nyimgfmt {

using ImageHolder = nybase::ImagePtr;

// Largest picture a reader decodes: an A0 page at 600 dpi fits. Fuzzing
// builds lower it so that the fuzzer does not spend its memory on pixels.
#ifdef NYIMGFMT_FUZZING
constexpr uint64_t kMaxPixels = 1ull << 22;
#else
constexpr uint64_t kMaxPixels = 600ull * 1000 * 1000;
#endif
constexpr uint64_t kMaxSide = 1u << 20;

// 0 when a picture of that size may be decoded, else the result to give.
NyResult checkPictureSize(uint64_t width, uint64_t height);

// Compressed data gives at most this many picture bytes per byte of file,
// past a first allowance that holds an A4 colour page at 600 dpi: a small
// damaged file cannot make the reader allocate a huge picture.
constexpr uint64_t kFreeDecodedBytes = 128ull << 20;
constexpr uint64_t kDecodedBytesPerFileByte = 2048;

// As checkPictureSize, and the picture of the type must be in proportion to
// the file it is decoded from.
NyResult checkDecodedSize(uint64_t width, uint64_t height, NyUInt type, uint64_t fileSize);

// A new image of the picture size, with the resolution set.
NyResult createImage(NyUInt width, NyUInt height, NyUInt type, NyUInt origin, NyUInt xDpi,
                     NyUInt yDpi, ImageHolder* image);

// The pixel rows of a whole image, addressed in picture order.
struct PixelRows
{
    NyByte* data = nullptr;
    size_t stride = 0;
    NyUInt width = 0;
    NyUInt height = 0;
    NyUInt type = 0;
    bool bottomUp = false;

    NyByte* row(NyUInt y) const { return data + stride * (bottomUp ? height - 1 - y : y); }
};
PixelRows pixelRows(NyImage image);

} // namespace nyimgfmt

#endif // NYIMGFMT_IMAGE_HOLDER_H

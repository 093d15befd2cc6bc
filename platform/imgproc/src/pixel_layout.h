// How the pixels of each image type lie in a row, and the rows of an image
// pair that a filter reads from one and writes into the other.
#ifndef NYIMGPROC_PIXEL_LAYOUT_H
#define NYIMGPROC_PIXEL_LAYOUT_H

#include "image_holder.h"

#include <cstddef>
#include <cstdint>

namespace nyimgproc {

using nyimgfmt::PixelRows;

struct PixelLayout
{
    unsigned bytes = 0; // per pixel; 0 for bilevel rows
    unsigned red = 0, green = 0, blue = 0;
    bool alpha = false; // the last byte of each pixel
};

// false for a type this library does not know.
bool pixelLayout(NyUInt type, PixelLayout* layout);

// Bytes of a row's pixels, without the padding.
size_t rowBytes(NyUInt width, NyUInt type);

// Grey level of the pixel the way a scanner's grey mode sees it.
inline uint8_t luminance(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
}

// Row y of an image as grey levels (bilevel: 0 or 255) into out (width bytes).
void grayRow(const PixelRows& rows, NyUInt y, uint8_t* out);

// The rows of src and of dst when both are valid images of one size and a
// known type (3 otherwise); dst may be src.
NyResult imagePair(NyImage src, NyImage dst, PixelRows* from, PixelRows* to);

// Copies every row of from into to (same size and type).
void copyRows(const PixelRows& from, const PixelRows& to);

} // namespace nyimgproc

#endif // NYIMGPROC_PIXEL_LAYOUT_H

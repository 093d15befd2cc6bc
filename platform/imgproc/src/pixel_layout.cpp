/*
 * Describes where each image type keeps a pixel's bytes, and uses that to size rows, turn any row
 * into grey levels and pair a source image with a target image for a filter. Bilevel is the only
 * type whose layout has zero bytes per pixel, because eight pixels share one byte. Each function
 * here checks for that case before it multiplies by the byte count.
 */
#include "pixel_layout.h"

#include <cstring>

namespace nyimgproc {

// Sets the pixel size and the byte index of each colour within a pixel. For example, BGR puts red
// at 2 and blue at 0. An unknown type returns false and leaves layout as it was.
bool pixelLayout(NyUInt type, PixelLayout* layout)
{
    switch (type) {
    // Bilevel keeps the all-zero layout, and callers take bytes == 0 to mean packed bits.
    case NYBASE_IMGTYPE_BINARY:
        *layout = PixelLayout{};
        return true;
    case NYBASE_IMGTYPE_GRAY:
        *layout = PixelLayout{1, 0, 0, 0, false};
        return true;
    case NYBASE_IMGTYPE_BGR:
        *layout = PixelLayout{3, 2, 1, 0, false};
        return true;
    case NYBASE_IMGTYPE_RGB:
        *layout = PixelLayout{3, 0, 1, 2, false};
        return true;
    case NYBASE_IMGTYPE_BGRA:
        *layout = PixelLayout{4, 2, 1, 0, true};
        return true;
    case NYBASE_IMGTYPE_RGBA:
        *layout = PixelLayout{4, 0, 1, 2, true};
        return true;
    default:
        return false;
    }
}

size_t rowBytes(NyUInt width, NyUInt type)
{
    PixelLayout layout;
    if (!pixelLayout(type, &layout)) {
        return 0;
    }
    // Eight bilevel pixels fit in a byte, rounded up: width 10 gives 2 bytes, while an RGB row of
    // width 10 gives 30.
    return layout.bytes == 0 ? (static_cast<size_t>(width) + 7) / 8
                             : static_cast<size_t>(width) * layout.bytes;
}

void grayRow(const PixelRows& rows, NyUInt y, uint8_t* out)
{
    const uint8_t* in = rows.row(y);
    PixelLayout layout;
    pixelLayout(rows.type, &layout);
    if (layout.bytes == 0) {
        for (NyUInt x = 0; x < rows.width; ++x) {
            // The most significant bit comes first: x = 9 reads byte 1 with mask 0x40, and a set
            // bit becomes 255.
            out[x] = (in[x >> 3] & (0x80u >> (x & 7))) != 0 ? 255 : 0;
        }
    } else if (layout.bytes == 1) {
        std::memcpy(out, in, rows.width);
    } else {
        for (NyUInt x = 0; x < rows.width; ++x, in += layout.bytes) {
            // Alpha is stepped over. The luminance weights add up to 256, so white (255, 255, 255)
            // stays 255.
            out[x] = luminance(in[layout.red], in[layout.green], in[layout.blue]);
        }
    }
}

NyResult imagePair(NyImage src, NyImage dst, PixelRows* from, PixelRows* to)
{
    *from = nyimgfmt::pixelRows(src);
    *to = src == dst ? *from : nyimgfmt::pixelRows(dst);
    PixelLayout layout;
    // Only the source type is checked against the known types; the target's type has to equal it.
    if (from->data == nullptr || to->data == nullptr || !pixelLayout(from->type, &layout) ||
        from->width != to->width || from->height != to->height || from->type != to->type) {
        return NYBASE_ERR_INVALIDARG;
    }
    return NYBASE_ERR_OK;
}

void copyRows(const PixelRows& from, const PixelRows& to)
{
    // A single image used as both source and target shares its buffer, so there is nothing to
    // copy.
    if (from.data == to.data) {
        return;
    }
    // Rows are copied one at a time through row(), so only pixel bytes move and each image's row
    // padding stays untouched.
    const size_t bytes = rowBytes(from.width, from.type);
    for (NyUInt y = 0; y < from.height; ++y) {
        std::memcpy(to.row(y), from.row(y), bytes);
    }
}

} // namespace nyimgproc

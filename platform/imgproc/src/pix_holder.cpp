/*
 * Moves image rows into leptonica pictures and back. grayPix and alphaPix write bytes in memory
 * order, then byte-swap the whole picture so leptonica's word-based byte access finds them in
 * place. colourPix picks 1, 8 or 32 bpp from the row layout. storePix writes a picture at its own
 * depth, with the optional alpha, back into rows of the same size and layout.
 */
#include "pix_holder.h"

#include <cstring>

namespace nyimgproc {
namespace {

l_int32 side(NyUInt length)
{
    return static_cast<l_int32>(length);
}

uint8_t* pixRow(PIX* pix, NyUInt y)
{
    // wpl counts 32-bit words per row, so the byte pointer lands on the start of row y.
    return reinterpret_cast<uint8_t*>(pixGetData(pix) + static_cast<size_t>(y) * pixGetWpl(pix));
}

} // namespace

PixHolder grayPix(const PixelRows& rows)
{
    PixHolder pix(pixCreate(side(rows.width), side(rows.height), 8));
    if (!pix) {
        return pix;
    }
    for (NyUInt y = 0; y < rows.height; ++y) {
        grayRow(rows, y, pixRow(pix.get(), y));
    }
    // Rows were written in memory order; leptonica keeps bytes in words.
    pixEndianByteSwap(pix.get());
    return pix;
}

PixHolder colourPix(const PixelRows& rows)
{
    PixelLayout layout;
    pixelLayout(rows.type, &layout);
    // Single-byte rows are grey and go through grayRow.
    if (layout.bytes == 1) {
        return grayPix(rows);
    }
    // A layout of 0 bytes per pixel means packed bilevel rows.
    const l_int32 depth = layout.bytes == 0 ? 1 : 32;
    PixHolder pix(pixCreate(side(rows.width), side(rows.height), depth));
    if (!pix) {
        return pix;
    }
    const size_t bytes = rowBytes(rows.width, rows.type);
    for (NyUInt y = 0; y < rows.height; ++y) {
        const uint8_t* in = rows.row(y);
        if (depth == 1) {
            uint8_t* out = pixRow(pix.get(), y);
            for (size_t i = 0; i < bytes; ++i) {
                // Whole bytes are copied with every bit inverted, because the rows' bit sense is
                // the opposite of leptonica's 1 = black.
                out[i] = static_cast<uint8_t>(~in[i]);
            }
            continue;
        }
        l_uint32* out = pixGetData(pix.get()) + static_cast<size_t>(y) * pixGetWpl(pix.get());
        for (NyUInt x = 0; x < rows.width; ++x, in += layout.bytes) {
            // composeRGBPixel packs the channels read from their layout offsets into one word, so
            // no swap is needed.
            composeRGBPixel(in[layout.red], in[layout.green], in[layout.blue], out + x);
        }
    }
    // Only the 1 bpp rows were written as bytes and need the swap.
    if (depth == 1) {
        pixEndianByteSwap(pix.get());
    }
    return pix;
}

PixHolder alphaPix(const PixelRows& rows)
{
    PixelLayout layout;
    pixelLayout(rows.type, &layout);
    if (!layout.alpha) {
        return nullptr;
    }
    PixHolder pix(pixCreate(side(rows.width), side(rows.height), 8));
    if (!pix) {
        return pix;
    }
    for (NyUInt y = 0; y < rows.height; ++y) {
        // Alpha is the last byte of each pixel.
        const uint8_t* in = rows.row(y) + layout.bytes - 1;
        uint8_t* out = pixRow(pix.get(), y);
        for (NyUInt x = 0; x < rows.width; ++x, in += layout.bytes) {
            out[x] = *in;
        }
    }
    pixEndianByteSwap(pix.get());
    return pix;
}

void storePix(PIX* pix, PIX* alpha, const PixelRows& rows)
{
    PixelLayout layout;
    pixelLayout(rows.type, &layout);
    const l_int32 depth = pixGetDepth(pix);
    for (NyUInt y = 0; y < rows.height; ++y) {
        const l_uint32* line = pixGetData(pix) + static_cast<size_t>(y) * pixGetWpl(pix);
        uint8_t* out = rows.row(y);
        if (depth == 1) {
            for (NyUInt x = 0; x < rows.width; ++x) {
                // Bits are taken MSB-first within each row byte.
                const auto bit = static_cast<uint8_t>(0x80u >> (x & 7));
                // A set leptonica bit (black) clears the row's bit, and a clear one sets it; the
                // other bits in the byte stay.
                out[x >> 3] = GET_DATA_BIT(line, x) != 0 ? static_cast<uint8_t>(out[x >> 3] & ~bit)
                                                         : static_cast<uint8_t>(out[x >> 3] | bit);
            }
            continue;
        }
        if (depth == 8) {
            for (NyUInt x = 0; x < rows.width; ++x) {
                // GET_DATA_BYTE reads in leptonica's word order, so no swap is needed on the way
                // out.
                out[x] = static_cast<uint8_t>(GET_DATA_BYTE(line, x));
            }
            continue;
        }
        const l_uint32* alphaLine =
            alpha != nullptr ? pixGetData(alpha) + static_cast<size_t>(y) * pixGetWpl(alpha)
                             : nullptr;
        for (NyUInt x = 0; x < rows.width; ++x, out += layout.bytes) {
            l_int32 r = 0, g = 0, b = 0;
            extractRGBValues(line[x], &r, &g, &b);
            out[layout.red] = static_cast<uint8_t>(r);
            out[layout.green] = static_cast<uint8_t>(g);
            out[layout.blue] = static_cast<uint8_t>(b);
            if (layout.alpha) {
                // Without an alpha picture, the alpha channel is written opaque as 255.
                out[layout.bytes - 1] =
                    alphaLine != nullptr ? static_cast<uint8_t>(GET_DATA_BYTE(alphaLine, x)) : 255;
            }
        }
    }
}

} // namespace nyimgproc

// Pages turned into GIF frames: at most 256 colours and one index per pixel.
#ifndef NYIMGFMT_GIF_PALETTE_H
#define NYIMGFMT_GIF_PALETTE_H

#include "NyImgFmt.h"

#include <cstdint>
#include <gif_lib.h>
#include <vector>

namespace nyimgfmt {

struct IndexedFrame
{
    NyUInt width = 0;
    NyUInt height = 0;
    std::vector<GifColorType> palette; // 1..256 entries
    std::vector<uint8_t> indices;      // width * height, top row first
    int transparentIndex = NO_TRANSPARENT_COLOR;
};

// Bilevel and gray pages keep their levels exactly; colour pages are
// quantised with giflib's median cut. Pixels whose alpha is below 128, or
// whose colour is transparentColor (0x00RRGGBB, or
// NYIMGFMT_GIF_NO_TRANSPARENCY), take a palette entry of their own.
NyResult indexFrame(NyImage image, NyUInt transparentColor, IndexedFrame* frame);

} // namespace nyimgfmt

#endif // NYIMGFMT_GIF_PALETTE_H

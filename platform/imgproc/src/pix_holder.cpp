#include "pix_holder.h"

namespace nyimgproc {

PixHolder grayPix(const PixelRows& rows)
{
    PixHolder pix(
        pixCreate(static_cast<l_int32>(rows.width), static_cast<l_int32>(rows.height), 8));
    if (!pix) {
        return pix;
    }
    l_uint32* data = pixGetData(pix.get());
    const l_int32 wpl = pixGetWpl(pix.get());
    for (NyUInt y = 0; y < rows.height; ++y) {
        grayRow(rows, y, reinterpret_cast<uint8_t*>(data + static_cast<size_t>(y) * wpl));
    }
    // Rows were written in memory order; leptonica keeps bytes in words.
    pixEndianByteSwap(pix.get());
    return pix;
}

} // namespace nyimgproc

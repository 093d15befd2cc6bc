// The A4 page at 300 dpi (2480 x 3508) that the image-file benchmarks work
// on: white paper, lines of "text" and a photo block, in colour or bilevel.
#ifndef BENCH_A4_PAGE_H
#define BENCH_A4_PAGE_H

#include "NyBase.h"

#include <cstdint>
#include <stdexcept>

namespace benchpage {

constexpr NyUInt kWidth = 2480;
constexpr NyUInt kHeight = 3508;

// A scanned-looking page: white paper, lines of "text" and a photo block.
inline NyImage makePage(NyUInt type)
{
    NyImage page = nullptr;
    if (NyBase_CreateImage(kWidth, kHeight, type, NYBASE_IMGORIGIN_TOP, &page) != 0)
        throw std::runtime_error("no page");
    NyBase_SetImageDpi(page, 300, 300);
    NyImageInfo info{};
    NyBase_GetImageInfo(page, &info);
    NyByte* data = nullptr;
    NyBase_GetImageData(page, &data);
    uint32_t noise = 12345;
    for (NyUInt y = 0; y < kHeight; ++y) {
        NyByte* row = data + static_cast<size_t>(y) * info.widthStep;
        for (NyUInt x = 0; x < kWidth; ++x) {
            noise = noise * 1103515245u + 12345u;
            const bool inPhoto = x > 300 && x < 2180 && y > 2200 && y < 3200;
            const bool ink = !inPhoto && y % 60 < 28 && y > 200 && y < 2100 && x > 200 &&
                             x < 2280 && ((x / 7 + y / 5) % 5 == 0 || (x % 97) < 9);
            uint8_t r = 245, g = 244, b = 240;
            if (ink)
                r = g = b = 20;
            if (inPhoto) {
                r = static_cast<uint8_t>(x / 9 + (noise >> 28));
                g = static_cast<uint8_t>(y / 7 + (noise >> 27));
                b = static_cast<uint8_t>((x + y) / 13);
            }
            if (type == NYBASE_IMGTYPE_BINARY) {
                const auto mask = static_cast<NyByte>(0x80u >> (x % 8));
                row[x / 8] = static_cast<NyByte>(
                    ink || (inPhoto && (noise >> 31)) ? row[x / 8] & ~mask : row[x / 8] | mask);
            } else {
                NyByte* pixel = row + static_cast<size_t>(x) * 3;
                pixel[0] = r;
                pixel[1] = g;
                pixel[2] = b;
            }
        }
    }
    return page;
}

} // namespace benchpage

#endif // BENCH_A4_PAGE_H

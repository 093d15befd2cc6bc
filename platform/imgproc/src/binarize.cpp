/*
 * Turns an image into black and white with Sauvola's threshold. The source is made into a grey
 * leptonica picture, and pixSauvolaBinarize provides windowed mean and deviation maps. A pixel is
 * black when its grey level is below mean*(1+k*(deviation/range-1)). When the window cannot fit,
 * or no maps come back, one threshold from the whole picture's mean and deviation serves every
 * pixel. Each row is decided into a 0/1 vector first, then written by writeLevels, which sets
 * every colour byte to 0 or 255 and keeps alpha.
 */
#include "binarize.h"

#include "pix_holder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nyimgproc {
namespace {

// Sauvola's threshold for a mean m and deviation s.
float threshold(float mean, float deviation, float k, float range)
{
    // Example: mean 200, deviation 64, k 0.5, range 128 gives 200*(1+0.5*(0.5-1)) = 150. A
    // deviation equal to the range leaves the threshold at the mean.
    return mean * (1.0f + k * (deviation / range - 1.0f));
}

// `in` and `out` advance by the same pixel size, taken from to's type, so both rows must share one
// type. The alpha byte is assumed to be the last byte of each pixel.
void writeLevels(const PixelRows& from, const PixelRows& to, NyUInt y,
                 const std::vector<uint8_t>& black)
{
    PixelLayout layout;
    pixelLayout(to.type, &layout);
    const uint8_t* in = from.row(y);
    uint8_t* out = to.row(y);
    for (NyUInt x = 0; x < to.width; ++x, in += layout.bytes, out += layout.bytes) {
        const uint8_t level = black[x] != 0 ? 0 : 255;
        const unsigned colours = layout.alpha ? layout.bytes - 1 : layout.bytes;
        if (layout.alpha) {
            out[colours] = in[colours]; // in may be out
        }
        for (unsigned c = 0; c < colours; ++c) {
            out[c] = level;
        }
    }
}

} // namespace

NyResult binarizeSauvola(const PixelRows& from, const PixelRows& to, const SauvolaValues& values)
{
    // k arrives in hundredths: a value of 34 becomes 0.34.
    const float k = static_cast<float>(values.k) / 100.0f;
    const float range = static_cast<float>(values.range);
    PixHolder gray = grayPix(from);
    if (!gray) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    // Leptonica wants the window inside the picture; small pictures get a
    // smaller window, tiny ones one threshold for all.
    const NyUInt smaller = std::min(from.width, from.height);
    // Example: window 31 on a 20×500 picture gives min(15, (20-3)/2=8) = 8. A 6-pixel side gives
    // 1, and anything under 3 pixels gives 0.
    const l_int32 halfSide = static_cast<l_int32>(
        std::min<NyUInt>(values.window / 2, smaller >= 3 ? (smaller - 3) / 2 : 0));
    // Leptonica 1.82 fails when the threshold and result are not asked for.
    PIX* meanRaw = nullptr;
    PIX* deviationRaw = nullptr;
    PIX* thresholdRaw = nullptr;
    PIX* resultRaw = nullptr;
    // A half side below 2 skips leptonica entirely: failed stays 0, and mean and deviation stay
    // null.
    const bool local = halfSide >= 2;
    const l_ok failed = local ? pixSauvolaBinarize(gray.get(), halfSide, k, 1, &meanRaw,
                                                   &deviationRaw, &thresholdRaw, &resultRaw)
                              : 0;
    // Holders take ownership of all four outputs. The threshold and result maps are released at
    // once, since only mean and deviation are read.
    const PixHolder mean(meanRaw);
    const PixHolder deviation(deviationRaw);
    PixHolder(thresholdRaw).reset();
    PixHolder(resultRaw).reset();
    // Any leptonica failure is reported as out of memory, after its outputs have been released.
    if (failed != 0) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    float wholeThreshold = 0;
    if (!mean || !deviation) {
        double sum = 0;
        double squares = 0;
        for (NyUInt y = 0; y < from.height; ++y) {
            for (NyUInt x = 0; x < from.width; ++x) {
                l_uint32 v = 0;
                pixGetPixel(gray.get(), static_cast<l_int32>(x), static_cast<l_int32>(y), &v);
                sum += v;
                squares += static_cast<double>(v) * v;
            }
        }
        const double count = static_cast<double>(from.width) * from.height;
        const double m = sum / count;
        // This is the population deviation. The max with 0 keeps rounding from giving a negative
        // variance to sqrt.
        const double s = std::sqrt(std::max(0.0, squares / count - m * m));
        wholeThreshold = threshold(static_cast<float>(m), static_cast<float>(s), k, range);
    }

    // Rows of the 8-bit grey, mean and deviation pictures are reached by their words per line.
    // GET_DATA_BYTE then picks the col-th byte.
    const l_int32 grayWpl = pixGetWpl(gray.get());
    std::vector<uint8_t> black(from.width);
    for (NyUInt y = 0; y < from.height; ++y) {
        const l_uint32* levels = pixGetData(gray.get()) + static_cast<size_t>(y) * grayWpl;
        const l_uint32* means = mean ? pixGetData(mean.get()) + y * pixGetWpl(mean.get()) : nullptr;
        const l_uint32* deviations =
            mean ? pixGetData(deviation.get()) + y * pixGetWpl(deviation.get()) : nullptr;
        for (NyUInt x = 0; x < from.width; ++x) {
            const l_int32 col = static_cast<l_int32>(x);
            const float t =
                means != nullptr
                    ? threshold(static_cast<float>(GET_DATA_BYTE(means, col)),
                                static_cast<float>(GET_DATA_BYTE(deviations, col)), k, range)
                    : wholeThreshold;
            // Only levels strictly below the threshold turn black; a level equal to it stays
            // white.
            black[x] = static_cast<float>(GET_DATA_BYTE(levels, col)) < t ? 1 : 0;
        }
        // The whole row is decided before anything is written, because `to` may share its pixels
        // with `from`.
        writeLevels(from, to, y, black);
    }
    return NYBASE_ERR_OK;
}

} // namespace nyimgproc

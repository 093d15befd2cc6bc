/*
 * Turns brightness, contrast and gamma into a 256-entry table for one channel. makeToneTable
 * divides 1 by gamma, so the range check in toneValuesValid is what keeps gamma above zero.
 */
#include "tone_table.h"

#include <algorithm>
#include <cmath>

namespace nyimgproc {

bool toneValuesValid(int32_t brightness, int32_t contrast, float gamma)
{
    // The negated test also refuses NaN.
    return brightness >= -255 && brightness <= 255 && contrast >= -127 && contrast <= 127 &&
           !(gamma < 0.01f || gamma > 5.0f || std::isnan(gamma));
}

ToneTable makeToneTable(int32_t brightness, int32_t contrast, float gamma)
{
    // -127 flattens every level to the middle grey, 127 makes a near step.
    const double slope = contrast <= 0 ? (127.0 + contrast) / 127.0 : 127.0 / (128.0 - contrast);
    // Gamma 2.0 gives an exponent of 0.5: level 64 becomes 255·√(64/255) ≈ 127.75, which is stored
    // as 128.
    const double exponent = 1.0 / static_cast<double>(gamma);
    ToneTable table{};
    for (int level = 0; level < 256; ++level) {
        // Contrast 64 gives a slope of 127/64 ≈ 1.98, so level 200 stretches to about 271 and is
        // clamped to 255 before gamma is applied.
        const double stretched = (level - 127.5) * slope + 127.5 + brightness;
        const double clamped = std::clamp(stretched, 0.0, 255.0);
        const double bent = 255.0 * std::pow(clamped / 255.0, exponent);
        table[static_cast<size_t>(level)] = static_cast<uint8_t>(std::lround(bent));
    }
    return table;
}

} // namespace nyimgproc

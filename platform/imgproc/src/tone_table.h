// The lookup table of a colour adjustment: brightness, contrast and gamma
// folded into one mapping of the 256 levels of a channel.
#ifndef NYIMGPROC_TONE_TABLE_H
#define NYIMGPROC_TONE_TABLE_H

#include <array>
#include <cstdint>

namespace nyimgproc {

using ToneTable = std::array<uint8_t, 256>;

bool toneValuesValid(int32_t brightness, int32_t contrast, float gamma);

// Contrast stretches around the middle grey, brightness is added, then
// gamma bends the result; 0, 0, 1.0 gives the identity.
ToneTable makeToneTable(int32_t brightness, int32_t contrast, float gamma);

} // namespace nyimgproc

#endif // NYIMGPROC_TONE_TABLE_H

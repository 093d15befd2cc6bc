// Sauvola's local threshold on leptonica's windowed mean and deviation.
#ifndef NYIMGPROC_BINARIZE_H
#define NYIMGPROC_BINARIZE_H

#include "pixel_layout.h"

namespace nyimgproc {

struct SauvolaValues
{
    NyUInt range;  // dynamic range of the standard deviation
    NyUInt window; // odd side of the window in pixels
    NyUInt k;      // hundredths

    bool valid() const
    {
        return range >= 1 && range <= 255 && window >= 3 && window <= 255 && window % 2 == 1 &&
               k >= 1 && k <= 100;
    }
};

// Writes black or white pixels of from's type into to; alpha is kept.
NyResult binarizeSauvola(const PixelRows& from, const PixelRows& to, const SauvolaValues& values);

} // namespace nyimgproc

#endif // NYIMGPROC_BINARIZE_H

// Skew of a page and the turn that levels it, on leptonica's sweep and
// binary search over the variance of row sums.
#ifndef NYIMGPROC_CROP_DESKEW_H
#define NYIMGPROC_CROP_DESKEW_H

#include "pix_holder.h"

namespace nyimgproc {

// Degrees to turn the page (clockwise positive) so that its text lines lie
// level; from the page's outline when it carries too little text, 0 when
// neither tells. gray is 8 bpp; page (1 bpp, 1 = page) may be null.
float findSkew(PIX* gray, PIX* page);

// pix turned by degrees about its centre at its own size; with smooth, grey
// and colour pixels are interpolated. Pixels the turn brings in are white.
PixHolder turnPix(PIX* pix, float degrees, bool smooth);

// 1 bpp, 1 = the pixels the same turn of a width x height picture brings in.
PixHolder uncoveredByTurn(l_int32 width, l_int32 height, float degrees, bool smooth);

} // namespace nyimgproc

#endif // NYIMGPROC_CROP_DESKEW_H

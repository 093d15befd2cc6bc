// Where the sheet lies on the scanner's backing: the backing is what is
// darker than its own level plus a threshold and reaches the picture's edge;
// the page is everything else, less specks and slivers up to a noise size.
#ifndef NYIMGPROC_CROP_PAGE_REGION_H
#define NYIMGPROC_CROP_PAGE_REGION_H

#include "pix_holder.h"

namespace nyimgproc {

struct Rgb
{
    uint8_t r = 0, g = 0, b = 0;
};

// The value of each channel at a rank (0 darkest, 1 lightest) over the
// masked pixels, every factor-th row and column; pix is 8 or 32 bpp (grey
// gives r = g = b).
Rgb rankColour(PIX* pix, PIX* mask, float rank, l_int32 factor);

// A ring of the given width along the picture's edge, 1 bpp.
PixHolder edgeRing(l_int32 width, l_int32 height, l_int32 ring);

// 1 bpp, 1 = page; null when memory runs out. gray is 8 bpp.
PixHolder pageMask(PIX* gray, int backingLevel, double threshold, int noise);

// 1 bpp, 1 = inside the convex outline of the page.
PixHolder convexOutline(PIX* page);

} // namespace nyimgproc

#endif // NYIMGPROC_CROP_PAGE_REGION_H

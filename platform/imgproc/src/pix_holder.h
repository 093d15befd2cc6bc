// Ownership of leptonica pictures, and the moves of image rows into them
// and back.
#ifndef NYIMGPROC_PIX_HOLDER_H
#define NYIMGPROC_PIX_HOLDER_H

#include "pixel_layout.h"

#include <leptonica/allheaders.h>

#include <memory>

namespace nyimgproc {

struct PixDestroyer
{
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixHolder = std::unique_ptr<PIX, PixDestroyer>;

// Leptonica's result, owned.
inline PixHolder held(PIX* pix)
{
    return PixHolder(pix);
}

// 8 bpp grey levels of the rows; null when memory runs out.
PixHolder grayPix(const PixelRows& rows);

// The rows in leptonica's own form: bilevel 1 bpp (1 = black), grey 8 bpp,
// colour 32 bpp RGB. The alpha of four-channel rows comes apart, as 8 bpp.
PixHolder colourPix(const PixelRows& rows);
PixHolder alphaPix(const PixelRows& rows);

// Writes pix (and alpha, when the rows carry it) into rows of its size.
void storePix(PIX* pix, PIX* alpha, const PixelRows& rows);

} // namespace nyimgproc

#endif // NYIMGPROC_PIX_HOLDER_H

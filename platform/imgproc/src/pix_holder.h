// Ownership of leptonica pictures, and the move of image rows into them.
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

// 8 bpp grey levels of the rows; null when memory runs out.
PixHolder grayPix(const PixelRows& rows);

} // namespace nyimgproc

#endif // NYIMGPROC_PIX_HOLDER_H

// The pixels an encoder writes: the image's region of interest in one of the
// types the encoder takes, converted only when it has to be.
#ifndef NYIMGFMT_SOURCE_PIXELS_H
#define NYIMGFMT_SOURCE_PIXELS_H

#include "image_holder.h"

#include <initializer_list>

namespace nyimgfmt {

struct SourcePixels
{
    PixelRows rows; // picture rows of the region, in rows.type
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    ImageHolder converted; // owns the pixels when a conversion was needed
};

// Types the image may keep, and the type to convert to otherwise.
NyResult prepareSource(NyImage image, std::initializer_list<NyUInt> accepted, NyUInt fallback,
                       SourcePixels* source);

// The type an image holds (its whole-image type).
NyUInt imageType(NyImage image);

} // namespace nyimgfmt

#endif // NYIMGFMT_SOURCE_PIXELS_H

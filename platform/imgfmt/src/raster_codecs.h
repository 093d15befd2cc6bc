// The raster formats of the library.
#ifndef NYIMGFMT_RASTER_CODECS_H
#define NYIMGFMT_RASTER_CODECS_H

#include "codec.h"

namespace nyimgfmt {

const FormatCodec& bmpCodec();
const FormatCodec& jpegCodec();
const FormatCodec& pngCodec();
const FormatCodec& tiffCodec();
const FormatCodec& pnmCodec();
const FormatCodec& gifCodec();

} // namespace nyimgfmt

#endif // NYIMGFMT_RASTER_CODECS_H

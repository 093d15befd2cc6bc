// The JPEG and PNG encoders of the raster formats. PDF and OFD documents
// embed their page images through the same encoders.
#ifndef NYIMGFMT_RASTER_ENCODERS_H
#define NYIMGFMT_RASTER_ENCODERS_H

#include "NyImgFmt.h"
#include "byte_sink.h"
#include "source_pixels.h"

namespace nyimgfmt {

// A gray, RGB, BGR, RGBA or BGRA source (alpha is dropped); quality 1..100.
// The JFIF density carries the resolution.
NyResult encodeJpegTo(const SourcePixels& source, int quality, ByteSink& out);

// Lossless; any type but a bilevel one keeps its channels, a bilevel source
// becomes a 1-bit gray PNG. The pHYs chunk carries the resolution.
NyResult encodePngTo(const SourcePixels& source, ByteSink& out);

} // namespace nyimgfmt

#endif // NYIMGFMT_RASTER_ENCODERS_H

// The JPEG and PNG streams of document pages come from the raster formats'
// encoders, written to memory.
#include "page_codecs.h"

#include "raster_encoders.h"
#include "save_defaults.h"

namespace nyimgfmt::documents {
namespace {

template <typename Encode> NyResult encodeToMemory(Bytes* out, Encode&& encode)
{
    out->clear();
    MemorySink sink(*out);
    const NyResult encoded = encode(sink);
    if (encoded != NYBASE_ERR_OK) {
        return encoded;
    }
    return sink.failed() ? NYBASE_ERR_OUTOFMEMORY : NYBASE_ERR_OK;
}

} // namespace

NyResult encodeJpeg(const SourcePixels& page, NyUInt quality, Bytes* out)
{
    if (page.rows.type != NYBASE_IMGTYPE_GRAY && page.rows.type != NYBASE_IMGTYPE_RGB) {
        return NYBASE_ERR_INVALIDARG;
    }
    return encodeToMemory(
        out, [&](ByteSink& sink) { return encodeJpegTo(page, jpegQualityOf(quality), sink); });
}

NyResult encodePng(const SourcePixels& page, Bytes* out)
{
    return encodeToMemory(out, [&](ByteSink& sink) { return encodePngTo(page, sink); });
}

} // namespace nyimgfmt::documents

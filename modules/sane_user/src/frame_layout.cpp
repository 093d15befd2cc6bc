#include "frame_layout.h"

#include <cstdint>
#include <limits>

namespace {

NyUInt imageTypeOf(const SANE_Parameters& params)
{
    if (params.format == SANE_FRAME_GRAY && params.depth == 1) {
        return NYBASE_IMGTYPE_BINARY;
    }
    if (params.format == SANE_FRAME_GRAY && params.depth == 8) {
        return NYBASE_IMGTYPE_GRAY;
    }
    if (params.format == SANE_FRAME_RGB && params.depth == 8) {
        return NYBASE_IMGTYPE_RGB;
    }
    return 0;
}

} // namespace

FrameLayout layoutOfFrame(const SANE_Parameters& params)
{
    FrameLayout layout;
    // A hand-held scanner does not know its line count ahead (-1): there is
    // no size to allocate from.
    if (params.lines < 0) {
        layout.refusal = SANE_STATUS_UNSUPPORTED;
        return layout;
    }
    if (params.bytes_per_line < 0 || params.pixels_per_line < 0) {
        layout.refusal = SANE_STATUS_INVAL;
        return layout;
    }
    const uint64_t size =
        static_cast<uint64_t>(params.bytes_per_line) * static_cast<uint64_t>(params.lines);
    if (size > std::numeric_limits<size_t>::max()) {
        layout.refusal = SANE_STATUS_NO_MEM;
        return layout;
    }
    layout.bufferSize = static_cast<size_t>(size);
    layout.imageType = imageTypeOf(params);
    layout.invertBits = layout.imageType == NYBASE_IMGTYPE_BINARY;
    return layout;
}

void invertLineArt(NyByte* data, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        data[i] = static_cast<NyByte>(~data[i]);
    }
}

#include "frame_layout.h"

#include <cstdint>
#include <cstring>

namespace {

// The format as the backend wrote it: a value outside SANE's frames must not
// be read through the enumeration.
int formatValue(const SANE_Parameters& params)
{
    int value = 0;
    static_assert(sizeof(value) == sizeof(params.format), "SANE_Frame is an int");
    std::memcpy(&value, &params.format, sizeof(value));
    return value;
}

bool isSaneFrame(int format)
{
    return format >= SANE_FRAME_GRAY && format <= SANE_FRAME_BLUE;
}

NyUInt imageTypeOf(int format, int depth)
{
    if (format == SANE_FRAME_GRAY && depth == 1) {
        return NYBASE_IMGTYPE_BINARY;
    }
    if (format == SANE_FRAME_GRAY && depth == 8) {
        return NYBASE_IMGTYPE_GRAY;
    }
    if (format == SANE_FRAME_RGB && depth == 8) {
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
    const int format = formatValue(params);
    if (!isSaneFrame(format) || params.bytes_per_line < 0 || params.pixels_per_line < 0) {
        layout.refusal = SANE_STATUS_INVAL;
        return layout;
    }
    const uint64_t size =
        static_cast<uint64_t>(params.bytes_per_line) * static_cast<uint64_t>(params.lines);
    if (size > kMaxFrameBytes) {
        layout.refusal = SANE_STATUS_NO_MEM;
        return layout;
    }
    layout.bufferSize = static_cast<size_t>(size);
    layout.imageType = imageTypeOf(format, params.depth);
    layout.invertBits = layout.imageType == NYBASE_IMGTYPE_BINARY;
    return layout;
}

void invertLineArt(NyByte* data, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        data[i] = static_cast<NyByte>(~data[i]);
    }
}

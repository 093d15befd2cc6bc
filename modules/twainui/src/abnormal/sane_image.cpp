/*
 * Turns a SANE frame's parameters into an image description: width, height, row stride and a top
 * origin, with the type chosen by frameImageType.
 */
#include "sane_image.h"

namespace nytwainui {

NyUInt frameImageType(const SANE_Parameters& header)
{
    if (header.format == SANE_FRAME_GRAY && header.depth == 1) {
        return NYBASE_IMGTYPE_BINARY;
    }
    if (header.format == SANE_FRAME_GRAY && header.depth == 8) {
        return NYBASE_IMGTYPE_GRAY;
    }
    if (header.format == SANE_FRAME_RGB) {
        return NYBASE_IMGTYPE_RGB;
    }
    // Grey frames of any other depth, and separate red, green or blue frames, give 0.
    return 0;
}

NyImageInfo frameImageInfo(const SANE_Parameters& header)
{
    NyImageInfo info{};
    info.width = static_cast<NyUInt>(header.pixels_per_line);
    info.height = static_cast<NyUInt>(header.lines);
    info.type = frameImageType(header);
    // The stride is the frame's bytes per line, so padding at the end of a row is kept.
    info.widthStep = static_cast<NyUInt>(header.bytes_per_line);
    info.origin = NYBASE_IMGORIGIN_TOP;
    return info;
}

} // namespace nytwainui

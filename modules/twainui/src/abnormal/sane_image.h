// One SANE frame as the scan hands it over: its parameters and its pixels.
#ifndef NYTWAINUI_ABNORMAL_SANE_IMAGE_H
#define NYTWAINUI_ABNORMAL_SANE_IMAGE_H

#include "NyBase.h"

#include <sane/sane.h>

struct SANE_Image
{
    SANE_Parameters header;
    SANE_Byte* data;
};

namespace nytwainui {

// The image type of a frame: binary or grey by depth for grey frames, RGB
// for RGB frames, 0 for anything else.
NyUInt frameImageType(const SANE_Parameters& header);

// The description of an image that wraps the frame's pixels.
NyImageInfo frameImageInfo(const SANE_Parameters& header);

} // namespace nytwainui

#endif

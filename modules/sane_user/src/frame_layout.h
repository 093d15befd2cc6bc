// How a SANE frame becomes a page: its buffer size, computed in 64 bits and
// bounded, and the image type that can wrap its bytes.
#ifndef NYSANE_FRAME_LAYOUT_H
#define NYSANE_FRAME_LAYOUT_H

#include "NyBase.h"

#include <sane/sane.h>

#include <cstddef>
#include <cstdint>

// The largest page buffer a frame may ask for (2 GiB); a larger frame is
// refused as out of memory before anything is reserved.
constexpr uint64_t kMaxFrameBytes = uint64_t{1} << 31;

struct FrameLayout
{
    // SANE_STATUS_GOOD, or the status that refuses the frame.
    SANE_Int refusal = SANE_STATUS_GOOD;
    size_t bufferSize = 0;
    // 0 when no image type holds the frame: it is read but handed to nobody.
    NyUInt imageType = 0;
    // SANE's line art has 1 = black, a binary page 1 = white.
    bool invertBits = false;
};

FrameLayout layoutOfFrame(const SANE_Parameters& params);

// Turns SANE line art into the page's bit sense, in place.
void invertLineArt(NyByte* data, size_t size);

#endif

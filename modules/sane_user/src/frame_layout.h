// How a SANE frame becomes a page: its buffer size, computed in 64 bits and
// bounded, the image type of the page it makes and how its samples are
// brought into that page's form.
#ifndef NYSANE_FRAME_LAYOUT_H
#define NYSANE_FRAME_LAYOUT_H

#include "NyBase.h"

#include <sane/sane.h>

#include <cstddef>
#include <cstdint>

// The largest page buffer a frame may ask for (2 GiB); a larger frame is
// refused as out of memory before anything is reserved.
constexpr uint64_t kMaxFrameBytes = uint64_t{1} << 31;

enum class SampleForm
{
    AsRead,
    // SANE's line art has 1 = black, a binary page 1 = white.
    LineArt,
    // Pages hold 8-bit samples: a 16-bit sample keeps its high byte.
    HighByte,
};

struct FrameLayout
{
    // SANE_STATUS_GOOD, or the status that refuses the frame: a frame that
    // cannot become a page ends the page with an error.
    SANE_Int refusal = SANE_STATUS_GOOD;
    size_t bufferSize = 0;
    NyUInt imageType = 0;
    SampleForm form = SampleForm::AsRead;
    // The colour of a three-pass frame (0 red, 1 green, 2 blue); -1 for a
    // frame that is a whole page.
    int plane = -1;
};

// The format as the backend wrote it: a value outside SANE's frames must not
// be read through the enumeration.
int formatValue(const SANE_Parameters& params);

FrameLayout layoutOfFrame(const SANE_Parameters& params);

// The page a whole-page frame's buffer makes once in the page's form.
NyImageInfo pageInfoOf(const SANE_Parameters& params, const FrameLayout& layout);

// Brings a whole-page frame's samples into the page's form in place; every
// line keeps its place and length.
void toPageSamples(NyByte* data, const SANE_Parameters& params, SampleForm form);

// Copies the samples of a three-pass frame into their colour of an RGB page
// whose lines are pixels_per_line * 3 bytes long.
void placePlane(const NyByte* frame, const SANE_Parameters& params, int plane, NyByte* page);

#endif

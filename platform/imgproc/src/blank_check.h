// Blank-page detection on a grid of small cells: a cell is dark when enough
// of its sampled pixels are well below the paper's level; dark cells joined
// to the picture's edge through flat dark cells are the scanner's backing,
// and a ring around them the sheet's edge. What stays, less specks, is the
// page's content.
#ifndef NYIMGPROC_BLANK_CHECK_H
#define NYIMGPROC_BLANK_CHECK_H

#include "pixel_layout.h"

namespace nyimgproc {

struct BlankVerdict
{
    bool blank = true;
    NyRect content{}; // box of the marks, empty when blank
};

// dpi 0 stands for 200.
BlankVerdict checkBlank(const PixelRows& rows, NyUInt dpi);

} // namespace nyimgproc

#endif // NYIMGPROC_BLANK_CHECK_H

// Synthetic document pages, generated one row at a time: a light sheet with
// text-like lines, a page number and colour patches on the device's darker
// backing, optionally skewed.
#ifndef TAVSANESIM_PAGE_RENDERER_H
#define TAVSANESIM_PAGE_RENDERER_H

#include "frame_plan.h"

#include <cstdint>
#include <vector>

namespace tavsanesim {

class PageRenderer
{
public:
    explicit PageRenderer(const FrameSpec& frame);

    // Writes row y of the frame (bytes_per_line bytes) into out.
    void renderRow(int y, uint8_t* out);

private:
    void renderPageRow(int pageY, uint8_t* rgb) const;
    void renderSkewedRow(int pageY, uint8_t* rgb);
    void convert(const uint8_t* rgb, uint8_t* out) const;
    void applyToneCurve(uint8_t* rgb) const;

    FrameSpec m_frame;
    std::vector<uint8_t> m_pageRow; // RGB of one whole paper row
    std::vector<uint8_t> m_page;    // the whole unskewed page, only when skewed
    // Tone-curve lookups: red, green and blue (the RGB table, then the
    // channel's own), and grey. Empty without a curve.
    std::vector<uint8_t> m_channelCurves;
    std::vector<uint8_t> m_grayCurve;
};

} // namespace tavsanesim

#endif

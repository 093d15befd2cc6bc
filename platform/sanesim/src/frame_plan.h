// The frames one fed sheet gives, worked out from the device's options.
#ifndef TAVSANESIM_FRAME_PLAN_H
#define TAVSANESIM_FRAME_PLAN_H

#include <sane/sane.h>

#include <cstdint>
#include <vector>

namespace tavsanesim {

class OptionSet;

enum class FrameKind
{
    Colour,
    Gray,
    LineArt
};

struct FrameSpec
{
    FrameKind kind = FrameKind::Colour;
    int dpi = 200;
    int pageWidth = 0; // the whole paper, in pixels
    int pageHeight = 0;
    int originX = 0; // the frame's place on the paper
    int originY = 0;
    int width = 0;
    int height = 0;
    int threshold = 128;
    bool backSide = false;
    // Set when the frame is started.
    int number = 0;
    bool blank = false;
    double skewDegrees = 0.0;
    // Custom tone curve ("is-custom-gamma"): the 1312-byte block of the
    // device, empty when the curve is off.
    std::vector<uint8_t> toneCurve;

    SANE_Parameters parameters() const;
};

// Millimetres to pixels at a resolution.
int mmToPixels(double mm, int dpi);

// The frames of one sheet in delivery order; empty when the scan area is
// not usable.
std::vector<FrameSpec> planSheet(const OptionSet& options);

} // namespace tavsanesim

#endif

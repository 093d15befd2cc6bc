// Pages of the simulated scanner as images, and the marks of an imperfect
// scan (specks, show-through) laid on them.
#ifndef IMGPROC_TEST_SIM_PAGES_H
#define IMGPROC_TEST_SIM_PAGES_H

#include "test_images.h"

#include <cstdint>

namespace imgproc_test {

using nytest::Image;

enum class Mode
{
    Colour, // RGB
    Gray,
    LineArt // bilevel
};

struct SimPage
{
    Mode mode = Mode::Gray;
    int dpi = 300;
    int number = 1;
    bool blank = false;
    double skewDegrees = 0;
    bool backSide = false;
};

// A whole A4 sheet on the backing, as the simulator scans it.
Image scanSimPage(const SimPage& page);

// Dark specks of side 1..maxSide pixels at places chosen by seed.
void addSpecks(NyImage image, int count, int maxSide, uint32_t seed);

// Fills a rectangle of every type of image with one grey level.
void fillRect(NyImage image, int left, int top, int right, int bottom, uint8_t level);

// Grey level of a pixel, whatever the type.
int grayAt(NyImage image, NyUInt x, NyUInt y);

} // namespace imgproc_test

#endif // IMGPROC_TEST_SIM_PAGES_H

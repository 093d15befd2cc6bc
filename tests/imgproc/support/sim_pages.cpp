/*
 * Turns pages from the simulated scanner into A4 library images, and adds helpers that mark or
 * read them. scanSimPage maps the page's mode to both a frame kind and an image type. It sizes the
 * frame from millimetres at the page's dpi, then renders it row by row into the image's pixel
 * buffer. fillRect and addSpecks paint clipped grey squares through a pixel writer, and grayAt
 * reduces any pixel to one grey level.
 */
#include "sim_pages.h"

#include "frame_plan.h"
#include "page_renderer.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

namespace imgproc_test {

using tavsanesim::FrameKind;
using tavsanesim::FrameSpec;
using tavsanesim::mmToPixels;

Image scanSimPage(const SimPage& page)
{
    FrameSpec frame;
    frame.kind = page.mode == Mode::Colour ? FrameKind::Colour
                 : page.mode == Mode::Gray ? FrameKind::Gray
                                           : FrameKind::LineArt;
    frame.dpi = page.dpi;
    // 210 mm is about 8.27 inches, so at 300 dpi the page is about 2480 pixels wide.
    frame.pageWidth = mmToPixels(210, page.dpi);
    frame.pageHeight = mmToPixels(297, page.dpi);
    frame.width = frame.pageWidth;
    frame.height = frame.pageHeight;
    frame.number = page.number;
    frame.blank = page.blank;
    frame.skewDegrees = page.skewDegrees;
    frame.backSide = page.backSide;

    const NyUInt type = page.mode == Mode::Colour ? NYBASE_IMGTYPE_RGB
                        : page.mode == Mode::Gray ? NYBASE_IMGTYPE_GRAY
                                                  : NYBASE_IMGTYPE_BINARY;
    NyImage image = nullptr;
    if (NyBase_CreateImage(static_cast<NyUInt>(frame.width), static_cast<NyUInt>(frame.height),
                           type, NYBASE_IMGORIGIN_TOP, &image) != NYBASE_ERR_OK) {
        throw std::runtime_error("no image");
    }
    Image held(image);
    NyBase_SetImageDpi(image, static_cast<NyUInt>(page.dpi), static_cast<NyUInt>(page.dpi));
    NyImageInfo info{};
    NyByte* data = nullptr;
    NyBase_GetImageInfo(image, &info);
    NyBase_GetImageData(image, &data);
    tavsanesim::PageRenderer renderer(frame);
    // Only the renderer's bytes per line are copied into each row; any padding up to widthStep is
    // left as it was.
    const size_t lineBytes = static_cast<size_t>(frame.parameters().bytes_per_line);
    std::vector<uint8_t> line(lineBytes);
    for (int y = 0; y < frame.height; ++y) {
        renderer.renderRow(y, line.data());
        // Rows are found by the image's widthStep, not by lineBytes, since the two can differ.
        NyByte* row = data + static_cast<size_t>(y) * info.widthStep;
        for (size_t i = 0; i < lineBytes; ++i) {
            // SANE line art sets a bit for black, our bilevel images for white.
            row[i] = page.mode == Mode::LineArt ? static_cast<NyByte>(~line[i]) : line[i];
        }
    }
    return held;
}

// Fills the half-open box left to right and top to bottom, clipped to the image, so boxes that
// partly leave the image are cut rather than refused.
void fillRect(NyImage image, int left, int top, int right, int bottom, uint8_t level)
{
    const NyImageInfo info = nytest::infoOf(image);
    const nytest::PixelWriter writer(image);
    for (int y = std::max(top, 0); y < std::min(bottom, static_cast<int>(info.height)); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, static_cast<int>(info.width)); ++x) {
            writer.setColour(static_cast<NyUInt>(x), static_cast<NyUInt>(y),
                             {level, level, level, 0});
        }
    }
}

// The same seed always gives the same specks. The image needs a width and height of at least 1,
// and maxSide must be at least 1, for the distributions to be valid. Specks near the right or
// bottom edge are clipped by fillRect.
void addSpecks(NyImage image, int count, int maxSide, uint32_t seed)
{
    NyImageInfo info{};
    NyBase_GetImageInfo(image, &info);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> x(0, static_cast<int>(info.width) - 1);
    std::uniform_int_distribution<int> y(0, static_cast<int>(info.height) - 1);
    std::uniform_int_distribution<int> side(1, maxSide);
    for (int i = 0; i < count; ++i) {
        const int left = x(random);
        const int top = y(random);
        const int s = side(random);
        fillRect(image, left, top, left + s, top + s, 30);
    }
}

int grayAt(NyImage image, NyUInt x, NyUInt y)
{
    NyImagePixel pixel{};
    NyBase_GetImagePixel(image, x, y, &pixel);
    // The weights sum to 256, so the shift divides them back out: a white pixel of 255, 255, 255
    // gives 255 * 256 >> 8 = 255.
    return (pixel.r * 77 + pixel.g * 150 + pixel.b * 29) >> 8;
}

} // namespace imgproc_test

// The shared test images in the widgets' own colours: pixels given and read
// as QRgb.
#ifndef NY_TEST_IMAGE_H
#define NY_TEST_IMAGE_H

#include "test_images.h"

#include <QRgb>

#include <functional>

using PixelColour = std::function<QRgb(int x, int y)>;

// Gray images take the red channel, binary ones set a bit for red >= 128.
nytest::Image makeImage(int width, int height, NyUInt type, const PixelColour& colour);
nytest::Image makeSolidImage(int width, int height, NyUInt type, QRgb colour);

// The pixel as the base library reads it, as an opaque colour.
QRgb imagePixel(NyImage image, int x, int y);

#endif

// Images made by the tests: an owning holder and a maker that paints every
// pixel from a function of its position.
#ifndef NY_TEST_IMAGE_H
#define NY_TEST_IMAGE_H

#include "NyBase.h"
#include "image_ptr.h"

#include <QRgb>

#include <functional>
#include <memory>

using ImageHolder = nybase::ImagePtr;

using PixelColour = std::function<QRgb(int x, int y)>;

// Gray images take the red channel, binary ones set a bit for red >= 128.
ImageHolder makeImage(int width, int height, NyUInt type, const PixelColour& colour);
ImageHolder makeSolidImage(int width, int height, NyUInt type, QRgb colour);

// The pixel as the base library reads it, as an opaque colour.
QRgb imagePixel(NyImage image, int x, int y);

#endif

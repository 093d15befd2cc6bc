/*
 * Bridges QRgb colour callbacks to the base library's images: makeImage asks the callback once per
 * pixel through nytest::paintedImage, makeSolidImage wraps one constant colour, and imagePixel
 * reads a pixel back with its alpha dropped.
 */
#include "test_image.h"

nytest::Image makeImage(int width, int height, NyUInt type, const PixelColour& colour)
{
    return nytest::paintedImage(
        static_cast<NyUInt>(width), static_cast<NyUInt>(height), type,
        [&colour](NyUInt x, NyUInt y) {
            const QRgb c = colour(static_cast<int>(x), static_cast<int>(y));
            return NyImagePixel{static_cast<NyByte>(qRed(c)), static_cast<NyByte>(qGreen(c)),
                                static_cast<NyByte>(qBlue(c)), static_cast<NyByte>(qAlpha(c))};
        });
}

nytest::Image makeSolidImage(int width, int height, NyUInt type, QRgb colour)
{
    return makeImage(width, height, type, [colour](int, int) { return colour; });
}

QRgb imagePixel(NyImage image, int x, int y)
{
    // Zero-initialised, so if the read leaves it untouched the result is black.
    NyImagePixel pixel{};
    NyBase_GetImagePixel(image, static_cast<NyUInt>(x), static_cast<NyUInt>(y), &pixel);
    return qRgb(pixel.r, pixel.g, pixel.b);
}

// Images that the tests make and compare: an owning handle, a painter that
// stores a colour in every image type, the tests' standard picture, and
// pixel differences between two images.
#ifndef NYTEST_TEST_IMAGES_H
#define NYTEST_TEST_IMAGES_H

#include "NyBase.h"
#include "image_ptr.h"

#include <functional>

namespace nytest {

using Image = nybase::ImagePtr;

// Zeros when the handle is refused.
NyImageInfo infoOf(NyImage image);

// Writes pixels into an image's memory by its type and origin; x and y count
// from the top left. Gray images take the red channel, binary ones set the
// (white) bit for red >= 128.
class PixelWriter
{
public:
    explicit PixelWriter(NyImage image);

    void set(NyUInt x, NyUInt y, const NyImagePixel& pixel) const;
    // Leaves the alpha channel as it is.
    void setColour(NyUInt x, NyUInt y, const NyImagePixel& pixel) const;

private:
    NyByte* address(NyUInt x, NyUInt y) const;

    NyImageInfo m_info{};
    NyByte* m_data = nullptr;
};

using PixelColour = std::function<NyImagePixel(NyUInt x, NyUInt y)>;

// A new image with every pixel painted from its position; null when the
// base library refuses to make it.
Image paintedImage(NyUInt width, NyUInt height, NyUInt type, const PixelColour& colour,
                   NyUInt origin = NYBASE_IMGORIGIN_TOP);

// A picture with gradients, edges and a few saturated spots; the same for
// every call with the same arguments. Bilevel pictures are a checker of
// 3-pixel squares with a diagonal line. Throws when it cannot be made.
Image makePicture(NyUInt type, NyUInt width, NyUInt height, NyUInt origin = NYBASE_IMGORIGIN_TOP,
                  NyUInt dpi = 300);

// The largest difference of any channel between the pixels of a and b as
// NyBase_GetImagePixel reads them (alpha only when both carry it); -1 when
// the sizes differ.
int maxPixelDifference(NyImage a, NyImage b);

// The mean absolute difference over the colour channels of every pixel, for
// lossy formats; -1 when the sizes differ.
double meanPixelDifference(NyImage a, NyImage b);

} // namespace nytest

#endif // NYTEST_TEST_IMAGES_H

/*
 * Builds and compares test images through the base library. PixelWriter reads an image's info and
 * data pointer once, then stores colours straight into its memory: it maps top-left coordinates to
 * the stored row and packs each pixel by the image type. paintedImage creates an image and runs
 * such a writer over every pixel, and makePicture feeds it the fixed pattern from picturePixel.
 * The difference functions read both images back pixel by pixel through NyBase_GetImagePixel, so
 * images of different types or origins compare by their pixel values.
 */
#include "test_images.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace nytest {

// The info is zero-initialised, so a refused query leaves zeros rather than indeterminate fields.
NyImageInfo infoOf(NyImage image)
{
    NyImageInfo info{};
    NyBase_GetImageInfo(image, &info);
    return info;
}

// Info and data pointer are taken once here, so the writer must not outlive the image it was built
// on.
PixelWriter::PixelWriter(NyImage image) : m_info(infoOf(image))
{
    NyBase_GetImageData(image, &m_data);
}

// Bottom-origin images store the last visible row first: with height 40, y 0 maps to stored row
// 39. Binary rows pack eight pixels per byte, so x 10 lands in byte 1. Gray takes one byte per
// pixel, BGR and RGB three, and every other type four.
NyByte* PixelWriter::address(NyUInt x, NyUInt y) const
{
    const NyUInt row = m_info.origin == NYBASE_IMGORIGIN_BOTTOM ? m_info.height - 1 - y : y;
    NyByte* start = m_data + static_cast<size_t>(row) * m_info.widthStep;
    switch (m_info.type) {
    case NYBASE_IMGTYPE_BINARY:
        return start + x / 8;
    case NYBASE_IMGTYPE_GRAY:
        return start + x;
    case NYBASE_IMGTYPE_BGR:
    case NYBASE_IMGTYPE_RGB:
        return start + static_cast<size_t>(3) * x;
    default:
        return start + static_cast<size_t>(4) * x;
    }
}

void PixelWriter::setColour(NyUInt x, NyUInt y, const NyImagePixel& pixel) const
{
    NyByte* p = address(x, y);
    switch (m_info.type) {
    case NYBASE_IMGTYPE_BINARY: {
        // The leftmost pixel of a byte is its high bit: x 10 gives 0x80 >> 2, which is 0x20, and
        // only that bit is set or cleared.
        const auto bit = static_cast<NyByte>(0x80u >> (x % 8));
        *p = pixel.r >= 128 ? static_cast<NyByte>(*p | bit) : static_cast<NyByte>(*p & ~bit);
        break;
    }
    case NYBASE_IMGTYPE_GRAY:
        *p = pixel.r;
        break;
    // BGR and BGRA store blue first; every remaining type, RGB and RGBA among them, takes red
    // first.
    case NYBASE_IMGTYPE_BGR:
    case NYBASE_IMGTYPE_BGRA:
        p[0] = pixel.b;
        p[1] = pixel.g;
        p[2] = pixel.r;
        break;
    default:
        p[0] = pixel.r;
        p[1] = pixel.g;
        p[2] = pixel.b;
        break;
    }
}

void PixelWriter::set(NyUInt x, NyUInt y, const NyImagePixel& pixel) const
{
    setColour(x, y, pixel);
    // Only the four-channel types have a fourth byte per pixel; on the others, index 3 would
    // belong to the next pixel.
    if (m_info.type == NYBASE_IMGTYPE_BGRA || m_info.type == NYBASE_IMGTYPE_RGBA) {
        address(x, y)[3] = pixel.alpha;
    }
}

Image paintedImage(NyUInt width, NyUInt height, NyUInt type, const PixelColour& colour,
                   NyUInt origin)
{
    NyImage made = nullptr;
    // A refused create gives an empty handle instead of throwing; makePicture turns that into an
    // exception.
    if (NyBase_CreateImage(width, height, type, origin, &made) != NYBASE_ERR_OK) {
        return nullptr;
    }
    // Ownership is taken before painting, so the image is released if colour throws.
    Image image(made);
    const PixelWriter writer(made);
    for (NyUInt y = 0; y < height; ++y) {
        for (NyUInt x = 0; x < width; ++x) {
            writer.set(x, y, colour(x, y));
        }
    }
    return image;
}

namespace {

// The value depends only on the position. Channel 0 rises with x, e.g. x 97 gives 255 and x 98
// wraps to 1; channel 1 does the same with y. Channel 2 is 255 on bands where (x + y) % 23 is
// below 3.
NyByte channel(NyUInt x, NyUInt y, int which)
{
    switch (which) {
    case 0:
        return static_cast<NyByte>((x * 255) / 97 % 256);
    case 1:
        return static_cast<NyByte>((y * 255) / 61 % 256);
    default:
        return static_cast<NyByte>(((x + y) % 23 < 3) ? 255 : (x * 7 + y * 3) % 200);
    }
}

NyImagePixel picturePixel(NyUInt type, NyUInt x, NyUInt y)
{
    if (type == NYBASE_IMGTYPE_BINARY) {
        // Comparing with x == y flips the checker along the diagonal, which draws the line across
        // it.
        const bool white = ((x / 3 + y / 3) % 2 == 0) != (x == y);
        const NyByte level = white ? 255 : 0;
        return {level, level, level, 255};
    }
    // Alpha varies with x, so round trips through four-channel types are checked on it too.
    const NyImagePixel pixel{channel(x, y, 0), channel(x, y, 1), channel(x, y, 2),
                             static_cast<NyByte>((x * 3) % 256)};
    if (type == NYBASE_IMGTYPE_GRAY) {
        // Gray is the plain mean of the three channels, e.g. 255, 0 and 90 give 115.
        const auto level = static_cast<NyByte>((pixel.r + pixel.g + pixel.b) / 3);
        return {level, level, level, 255};
    }
    return pixel;
}

// Calls compare(pa, pb) on each pixel of two images; false when their sizes differ.
template <typename Compare> bool comparePixels(NyImage a, NyImage b, Compare&& compare)
{
    const NyImageInfo ia = infoOf(a);
    const NyImageInfo ib = infoOf(b);
    if (ia.width != ib.width || ia.height != ib.height) {
        return false;
    }
    for (NyUInt y = 0; y < ia.height; ++y) {
        for (NyUInt x = 0; x < ia.width; ++x) {
            NyImagePixel pa{};
            NyImagePixel pb{};
            NyBase_GetImagePixel(a, x, y, &pa);
            NyBase_GetImagePixel(b, x, y, &pb);
            compare(pa, pb);
        }
    }
    return true;
}

} // namespace

Image makePicture(NyUInt type, NyUInt width, NyUInt height, NyUInt origin, NyUInt dpi)
{
    Image image = paintedImage(
        width, height, type, [type](NyUInt x, NyUInt y) { return picturePixel(type, x, y); },
        origin);
    if (!image) {
        throw std::runtime_error("image not created");
    }
    NyBase_SetImageDpi(image.get(), dpi, dpi);
    return image;
}

int maxPixelDifference(NyImage a, NyImage b)
{
    // Types numbered from BGRA upward count as carrying alpha; alpha is compared only when both
    // images do.
    const bool alpha =
        infoOf(a).type >= NYBASE_IMGTYPE_BGRA && infoOf(b).type >= NYBASE_IMGTYPE_BGRA;
    int worst = 0;
    const bool sameSize = comparePixels(a, b, [&](const NyImagePixel& pa, const NyImagePixel& pb) {
        worst = std::max({worst, std::abs(pa.r - pb.r), std::abs(pa.g - pb.g),
                          std::abs(pa.b - pb.b), alpha ? std::abs(pa.alpha - pb.alpha) : 0});
    });
    // A real difference is never negative, so -1 lets callers tell a size mismatch apart.
    return sameSize ? worst : -1;
}

double meanPixelDifference(NyImage a, NyImage b)
{
    double total = 0;
    const bool sameSize = comparePixels(a, b, [&](const NyImagePixel& pa, const NyImagePixel& pb) {
        total += std::abs(pa.r - pb.r) + std::abs(pa.g - pb.g) + std::abs(pa.b - pb.b);
    });
    if (!sameSize) {
        return -1;
    }
    const NyImageInfo info = infoOf(a);
    // The sum covers three channels of every pixel, so the result is the mean difference per
    // channel value, from 0 to 255.
    return total / (3.0 * info.width * info.height);
}

} // namespace nytest

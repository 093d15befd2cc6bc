#include "test_image.h"

namespace {

void writePixel(NyByte* row, int x, NyUInt type, QRgb c)
{
    switch (type) {
    case NYBASE_IMGTYPE_BINARY: {
        const NyByte bit = static_cast<NyByte>(0x80u >> (x % 8));
        if (qRed(c) >= 128) {
            row[x / 8] |= bit;
        } else {
            row[x / 8] &= static_cast<NyByte>(~bit);
        }
        break;
    }
    case NYBASE_IMGTYPE_GRAY:
        row[x] = static_cast<NyByte>(qRed(c));
        break;
    case NYBASE_IMGTYPE_BGR:
    case NYBASE_IMGTYPE_RGB: {
        NyByte* p = row + static_cast<size_t>(3 * x);
        const bool bgr = type == NYBASE_IMGTYPE_BGR;
        p[0] = static_cast<NyByte>(bgr ? qBlue(c) : qRed(c));
        p[1] = static_cast<NyByte>(qGreen(c));
        p[2] = static_cast<NyByte>(bgr ? qRed(c) : qBlue(c));
        break;
    }
    default: {
        NyByte* p = row + static_cast<size_t>(4 * x);
        const bool bgr = type == NYBASE_IMGTYPE_BGRA;
        p[0] = static_cast<NyByte>(bgr ? qBlue(c) : qRed(c));
        p[1] = static_cast<NyByte>(qGreen(c));
        p[2] = static_cast<NyByte>(bgr ? qRed(c) : qBlue(c));
        p[3] = static_cast<NyByte>(qAlpha(c));
        break;
    }
    }
}

} // namespace

ImageHolder makeImage(int width, int height, NyUInt type, const PixelColour& colour)
{
    NyImage image = nullptr;
    if (NyBase_CreateImage(static_cast<NyUInt>(width), static_cast<NyUInt>(height), type,
                           NYBASE_IMGORIGIN_TOP, &image) != NYBASE_ERR_OK) {
        return nullptr;
    }
    NyImageInfo info{};
    NyByte* data = nullptr;
    NyBase_GetImageInfo(image, &info);
    NyBase_GetImageData(image, &data);
    for (int y = 0; y < height; ++y) {
        NyByte* row = data + static_cast<size_t>(y) * info.widthStep;
        for (int x = 0; x < width; ++x) {
            writePixel(row, x, type, colour(x, y));
        }
    }
    return ImageHolder(image);
}

ImageHolder makeSolidImage(int width, int height, NyUInt type, QRgb colour)
{
    return makeImage(width, height, type, [colour](int, int) { return colour; });
}

QRgb imagePixel(NyImage image, int x, int y)
{
    NyImagePixel pixel{};
    NyBase_GetImagePixel(image, static_cast<NyUInt>(x), static_cast<NyUInt>(y), &pixel);
    return qRgb(pixel.r, pixel.g, pixel.b);
}

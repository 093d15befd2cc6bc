/*
 * Converts between the library's image type codes and Qt pixel formats through one four-entry
 * table that both lookups scan in order. imageToQImage reads the library image's info and pixel
 * pointer, picks the Qt format for its type, and builds a QImage over that buffer using the row
 * stride. A one-bit image gets a black/white color table and can also be turned into an 8-bit gray
 * copy.
 */
#include "image_to_qimage.h"

#include <array>
#include <utility>

namespace {

const std::array<std::pair<NyUInt, QImage::Format>, 4> kFormats = {{
    {NYBASE_IMGTYPE_BINARY, QImage::Format_Mono},
    {NYBASE_IMGTYPE_GRAY, QImage::Format_Grayscale8},
    {NYBASE_IMGTYPE_RGB, QImage::Format_RGB888},
    {NYBASE_IMGTYPE_RGBA, QImage::Format_RGBA8888},
}};

} // namespace

QImage::Format qImageFormatOf(NyUInt type)
{
    for (const auto& [imageType, format] : kFormats) {
        if (imageType == type) {
            return format;
        }
    }
    // A type with no table entry gives Format_Invalid, which imageToQImage turns into a null
    // QImage.
    return QImage::Format_Invalid;
}

NyUInt imageTypeOf(QImage::Format format)
{
    for (const auto& [imageType, imageFormat] : kFormats) {
        if (imageFormat == format) {
            return imageType;
        }
    }
    // 0 is the answer for a format that has no table entry.
    return 0;
}

QImage imageToQImage(NyImage image, OneBitImage oneBit)
{
    NyImageInfo info{};
    NyByte* data = nullptr;
    if (NyBase_GetImageInfo(image, &info) != NYBASE_ERR_OK ||
        NyBase_GetImageData(image, &data) != NYBASE_ERR_OK) {
        // If either library call fails, the result is a null QImage.
        return QImage();
    }
    const QImage::Format format = qImageFormatOf(info.type);
    if (format == QImage::Format_Invalid) {
        return QImage();
    }
    const uchar* pixels = data;
    // widthStep is passed as bytes per line so that padded rows are read correctly. This QImage
    // constructor does not copy the buffer, so the result is only usable while the library image's
    // data lives.
    QImage wrapped(pixels, static_cast<int>(info.width), static_cast<int>(info.height),
                   static_cast<int>(info.widthStep), format);
    if (format != QImage::Format_Mono) {
        return wrapped;
    }
    // Index 0 is black and index 1 is white.
    wrapped.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // convertToFormat returns a separate copy, so the gray result no longer depends on the library
    // buffer.
    return oneBit == OneBitImage::AsGray ? wrapped.convertToFormat(QImage::Format_Grayscale8)
                                         : wrapped;
}

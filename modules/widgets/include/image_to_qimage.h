// An image's pixels seen as a QImage, and the QImage format that lays out
// each image type's pixels as the base library does.
#ifndef NY_IMAGE_TO_QIMAGE_H
#define NY_IMAGE_TO_QIMAGE_H

#include "NyBase.h"

#include <QImage>

// What becomes of a 1-bit image: kept 1-bit, or made 8-bit grey, which scales
// and paints smoothly.
enum class OneBitImage
{
    AsOneBit,
    AsGray,
};

// Format_Mono, Format_Grayscale8, Format_RGB888 or Format_RGBA8888 for the
// 1-bit, grey, RGB and RGBA types; Format_Invalid for any other type.
QImage::Format qImageFormatOf(NyUInt type);
// The image type laid out as this format; 0 for any other format.
NyUInt imageTypeOf(QImage::Format format);

// The image's pixels, valid while the image lives; a 1-bit image, whose set
// bits are white, comes out as a copy either way. Null for a null image and
// a type that has no format.
QImage imageToQImage(NyImage image, OneBitImage oneBit);

#endif

/*
 * Holds the table of ten output formats, whose index is the format index used elsewhere. From it
 * come the name filters, extension lookup (which continues into text-recognition extensions past
 * the table), index clamping, and the TIFF compression chosen when a page is saved again.
 */
#include "output_formats.h"

#include <QtGlobal>

#include <iterator>

namespace output_formats {

namespace {

// The flags mark which formats offer compression options and which can hold several pages.
const OutputFormat kFormats[kFormatCount] = {
    {"JPG - JPEG / JFIF", ".jpg", CompressionOptions},
    {"BMP - Windows Bitmap", ".bmp", 0},
    {"PNG - Portable Network Graphics", ".png", 0},
    {"PPM - Portable PixMap", ".ppm", 0},
    {"PGM - Portable GreyMap", ".pgm", 0},
    {"PBM - Portable BitMap", ".pbm", 0},
    {"TIF - TIFF Revision 6", ".tif", CompressionOptions | MultiPage},
    {"PDF - Portable Document Format", ".pdf", CompressionOptions | MultiPage},
    {"OFD - Open Fixed-layout Document", ".ofd", CompressionOptions | MultiPage},
    {"GIF - Graphics Interchange Format", ".gif", MultiPage},
};

// Reached by extensionOf with indexes from kFormatCount on: 10 gives .pdf, 11 .ofd and 12 .rtf.
const char* const kTextRecognitionExtensions[] = {".pdf", ".ofd", ".rtf"};

} // namespace

const OutputFormat& format(int index)
{
    Q_ASSERT(index >= 0 && index < kFormatCount);
    return kFormats[index];
}

QString nameFilter(int index)
{
    const OutputFormat& f = format(index);
    // Example: index 1 gives "BMP - Windows Bitmap(*.bmp)".
    return QStringLiteral("%1(*%2)").arg(QLatin1String(f.description), QLatin1String(f.extension));
}

QStringList nameFilters()
{
    QStringList filters;
    for (int i = 0; i < kFormatCount; ++i) {
        filters << nameFilter(i);
    }
    return filters;
}

QString extensionOf(int index)
{
    if (index >= 0 && index < kFormatCount) {
        return QLatin1String(kFormats[index].extension);
    }
    const int ocrIndex = index - kFormatCount;
    // Example: 11 gives .ofd, while 13 or a negative index gives an empty string.
    if (ocrIndex >= 0 && ocrIndex < static_cast<int>(std::size(kTextRecognitionExtensions))) {
        return QLatin1String(kTextRecognitionExtensions[ocrIndex]);
    }
    return QString();
}

int clampedFormatIndex(int stored)
{
    // Out-of-range values go to the nearest end: 12 gives 9 and -1 gives 0. formatIndexOrFirst
    // below maps both to 0.
    return qBound(0, stored, kFormatCount - 1);
}

int formatIndexOrFirst(int stored)
{
    return stored >= 0 && stored < kFormatCount ? stored : 0;
}

QString withExtension(const QString& name, const QString& extension)
{
    // The test is case-sensitive: "scan.JPG" with ".jpg" becomes "scan.JPG.jpg".
    return name.endsWith(extension, Qt::CaseSensitive) ? name : name + extension;
}

NyUInt resaveTiffCompression(NyUInt fileCompression, NyUInt imageType)
{
    const bool bilevel = imageType == NYBASE_IMGTYPE_BINARY;
    switch (fileCompression) {
    case NYIMGFMT_TIFF_NONE:
    case NYIMGFMT_TIFF_LZW:
        return fileCompression;
    case NYIMGFMT_TIFF_CCITT_G4:
        // G4 is kept only for a bilevel page; any other page gets LZW.
        return bilevel ? fileCompression : NYIMGFMT_TIFF_LZW;
    case NYIMGFMT_TIFF_JPEG:
        // JPEG is kept only for a page that is not bilevel.
        return bilevel ? NYIMGFMT_TIFF_LZW : fileCompression;
    default:
        // Any other entry, including the 0 returned for an unreadable file, becomes LZW.
        return NYIMGFMT_TIFF_LZW;
    }
}

} // namespace output_formats

/*
 * Computes the derived texts for the image-information window. These are the file size with a
 * unit, the bit depth from the base library, and the print size in centimetres and inches from
 * pixels and dpi. It also tells whether a file format stores a resolution.
 */
#include "image_facts.h"

#include "NyImgFmt.h"

namespace image_facts {

namespace {

constexpr double kCmPerInch = 2.54;

QString groupedDigits(qint64 value)
{
    QString digits = QString::number(value);
    // Commas go in every three digits from the right and stop before a minus sign: 1572864 gives
    // 1,572,864, while -100 stays -100.
    for (int at = digits.size() - 3; at > 0 && digits.at(at - 1).isDigit(); at -= 3) {
        digits.insert(at, QLatin1Char(','));
    }
    return digits;
}

double centimetres(NyUInt pixels, NyUInt dpi)
{
    // For example, 2480 pixels at 300 dpi give 2480 * 2.54 / 300, about 21.00 cm.
    return dpi == 0 ? 0.0 : pixels * kCmPerInch / dpi;
}

QString pair(double width, double height, const char* unit)
{
    return QStringLiteral("%1 x %2 %3")
        .arg(width, 0, 'f', 2)
        .arg(height, 0, 'f', 2)
        .arg(QLatin1String(unit));
}

} // namespace

QString sizeText(qint64 bytes)
{
    static const char* const kUnits[] = {"B", "KB", "MB", "GB"};
    double size = static_cast<double>(bytes);
    int step = 0;
    // Divides only while the size is above 1024 and never past GB, so exactly 1024 bytes stays
    // "1024.00 B".
    while (size > 1024 && step < 3) {
        size /= 1024;
        ++step;
    }
    return QStringLiteral("%1 %2 (%3)")
        .arg(size, 0, 'f', 2)
        .arg(QLatin1String(kUnits[step]), groupedDigits(bytes));
}

int depthOf(NyUInt type)
{
    NyUInt bits = 1;
    NyBase_GetImageTypeBits(type, &bits);
    return static_cast<int>(bits);
}

QString printSizeText(NyUInt width, NyUInt height, NyUInt xDpi, NyUInt yDpi)
{
    const double widthCm = centimetres(width, xDpi);
    const double heightCm = centimetres(height, yDpi);
    return pair(widthCm, heightCm, "cm") + QStringLiteral(", ") +
           pair(widthCm / kCmPerInch, heightCm / kCmPerInch, "inches");
}

bool formatHasResolution(NyUInt fmtType)
{
    return fmtType != NYIMGFMT_TYPE_PNM && fmtType != NYIMGFMT_TYPE_GIF &&
           fmtType != NYIMGFMT_TYPE_OFD;
}

} // namespace image_facts

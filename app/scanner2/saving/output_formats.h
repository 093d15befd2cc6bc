// The formats a page can be saved or exported to, in the order of the
// save-as and export choosers (a format's index is its position), and the
// output settings the writers take from section saveParam of config.ini.
#ifndef NY_OUTPUT_FORMATS_H
#define NY_OUTPUT_FORMATS_H

#include "NyBase.h"
#include "NyImgFmt.h"

#include <QString>
#include <QStringList>

namespace output_formats {

enum FormatFlag
{
    CompressionOptions = 1, // the quality dialog has something to offer
    MultiPage = 2,          // one file can hold every page
    TextRecognition = 4,    // written through OCR
};

struct OutputFormat
{
    const char* description;
    const char* extension; // with its dot
    int flags;
};

constexpr int kFormatCount = 10;

// Index 0..kFormatCount - 1.
const OutputFormat& format(int index);
// "JPG - JPEG / JFIF(*.jpg)": the chooser's filter of a format.
QString nameFilter(int index);
QStringList nameFilters();

// The extension of an index, with the OCR outputs 10 ".pdf", 11 ".ofd" and
// 12 ".rtf" beyond the table; empty for any other index.
QString extensionOf(int index);

// A stored index of the save-as dialog: below the table gives the first
// format, above it the last.
int clampedFormatIndex(int stored);
// A stored index of the export chooser: anything outside the table gives the
// first format.
int formatIndexOrFirst(int stored);

// The name with the extension appended unless it already ends with it
// (case-sensitive: "scan.JPG" becomes "scan.JPG.jpg").
QString withExtension(const QString& name, const QString& extension);

// The settings of the quality dialog: compression indexes 0 none, 1 LZW,
// 2 CCITT G4 (bilevel pages) or JPEG (other pages).
struct OutputSettings
{
    int jpegQuality = 80;
    int tiffCompressionBW = 1;
    int tiffCompression = 1;
    int tiffQuality = 80;
};

// Section saveParam of config.ini, qualities held to 0..100.
OutputSettings readOutputSettings();

// The TIFF Compression value for a page of the given image type.
NyUInt tiffCompressionFor(NyUInt imageType, const OutputSettings& settings);
NyImgFmtSaveInfo saveInfoFor(NyUInt imageType, const OutputSettings& settings);

// Compression of a TIFF file saved over itself: the file's own, as long as
// it suits the page (G4 only for bilevel pages, JPEG never for them);
// otherwise, and for a file that was not a readable TIFF (0), LZW.
NyUInt resaveTiffCompression(NyUInt fileCompression, NyUInt imageType);

} // namespace output_formats

#endif

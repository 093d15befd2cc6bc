// The formats a page can be saved or exported to, in the order of the
// save-as and export choosers (a format's index is its position).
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
// The indexes that the quality dialog and the scan-into settings name.
constexpr int kJpg = 0;
constexpr int kTif = 6;
constexpr int kPdf = 7;
constexpr int kOfd = 8;
constexpr int kGif = 9;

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

// Compression of a TIFF file saved over itself: the file's own, as long as
// it suits the page (G4 only for bilevel pages, JPEG never for them);
// otherwise, and for a file that was not a readable TIFF (0), LZW.
NyUInt resaveTiffCompression(NyUInt fileCompression, NyUInt imageType);

} // namespace output_formats

#endif

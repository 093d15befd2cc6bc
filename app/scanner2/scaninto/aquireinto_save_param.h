// The destination, naming and format settings of a scan-into run, as the
// scan-into dialog builds them and the main window copies them for a run,
// with the format list that the dialog offers.
#ifndef NY_AQUIREINTO_SAVE_PARAM_H
#define NY_AQUIREINTO_SAVE_PARAM_H

#include <QString>

#include <cstdint>

struct AquireIntoSaveParam
{
    QString savePath; // ends in "/"
    bool subFolderByTime = false;
    bool subFolderByBlank = false;
    bool subFolderByColor = false;
    int32_t jpegQuality = 80;
    int32_t tiffCompressionBW = 1; // 0 none, 1 LZW, 2 CCITT G4
    int32_t tiffCompression = 1;   // 0 none, 1 LZW, 2 JPEG
    int32_t tiffQuality = 80;
    QString namePrefix;
    int32_t startIndex = 1; // number of the next file
    int32_t digits = 3;     // minimum width of the number, filled with zeros
    int32_t evenOdd = 0;    // 0 every page, 1 odd pages only, 2 even pages only
    QString extension = QStringLiteral("jpg");
    bool isOcr = false;
    bool isSaveAsMultiPage = false;
    int32_t multiPagesType = 0; // 0 the whole run in one file, 1 a file every multiPages pages
    int32_t multiPages = 1;
};

// A format is an index of the output formats' table; 10 and 11 (PDF and OFD
// through OCR) are stored by older schemes but no longer offered.

// "jpg" for an index outside the table, no selection (-1) included.
QString formatExtension(int formatIndex);
bool formatIsOcr(int formatIndex);

// The list entry that a stored format shows: 12 and more is JPG, the OCR
// formats are GIF (the last format still offered), a negative value selects
// nothing.
int listedFormatIndex(int storedFormat);

// Where a record's destination cannot be used for writing files.
enum class DestinationProblem
{
    None,
    FolderNotAbsolute,
    UnsafePrefix,
};

// The prefix must be one safe file-name component (it may be empty); the
// folder an absolute path. The profile can be edited by hand, so whoever
// writes files from a record checks it first.
DestinationProblem destinationProblem(const AquireIntoSaveParam& param);
bool isSafeNamePrefix(const QString& prefix);

#endif

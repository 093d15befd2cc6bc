// The decisions of a scan run that need no window: which pages the odd/even
// filter keeps, the blank-page batches, the numbered file names, the TIFF
// compression of a page and the order of scan-into base names.
#ifndef NY_SCAN_RULES_H
#define NY_SCAN_RULES_H

#include "NyBase.h"

#include <QString>

// Kinds of run, kept in MainWindow::m_scanType.
enum ScanType
{
    ScanType_None = 0,
    ScanType_Scan = 1,
    ScanType_SingleScan = 2,
    ScanType_ScanInto = 3,
    ScanType_InsertScanInto = 4,
};

inline bool isScanIntoRun(int scanType)
{
    return scanType == ScanType_ScanInto || scanType == ScanType_InsertScanInto;
}

// The type of a page (NYBASE_IMGTYPE_*).
NyUInt imageTypeOf(NyImage image);

// A new UUID as text.
QString newUuidText();

// A name that no file has, in `folder` (which ends in "/"), with this
// suffix (without the dot): every page of the page cache, and every
// scan-into file until it gets its final name, is named here.
QString unusedFileName(const QString& folder, const QString& suffix);

// Whether a folder can be made in `folder` (which is created with its
// parents when missing): a probe folder is made and removed again.
bool canCreateFolderIn(const QString& folder);

// Whether the n-th page counted from the command (1-based) is written under
// the odd/even setting (0 all, 1 odd only, 2 even only).
bool evenOddKeeps(int evenOdd, int n);

// Whether a page carries nothing but paper, noise and the scanner's border.
// A page the check cannot judge counts as not blank.
bool pageIsBlank(NyImage image);

// Blank-page batches: a run starts after a blank (batch 0 until the first
// non-blank page); the first non-blank page after blank ones opens the next
// batch, and a blank page stays in the batch it ends.
struct BlankBatches
{
    bool afterBlank = true;
    int batchIndex = 0;

    // The batch of the next page.
    int batchOf(bool blank);
};

// prefix + number padded with zeros to at least `digits` digits + "." +
// extension, in `folder` (which ends in "/").
QString numberedFileName(const QString& folder, const QString& prefix, int number, int digits,
                         const QString& extension);

// The TIFF compression tag for a page of `imageType` from the scheme's
// settings (black-and-white: 1 LZW, 2 CCITT G4; other pages: 1 LZW, 2 JPEG;
// anything else none).
NyUInt tiffCompressionFor(NyUInt imageType, int compressionBW, int compression);

// The source text of the colour folder of a page type ("binary", "gray",
// "rgb"), translated in the main window's context.
const char* colourFolderSource(NyUInt imageType);

// At least 1 GiB free; a volume whose free space cannot be read reports a
// negative value and so has too little.
bool hasEnoughDiskSpace(qint64 bytesAvailable);

// Free bytes on the volume that holds `path`; negative when unreadable.
qint64 freeBytesOf(const QString& path);

// Shorter names first, then UTF-16 order: DOVozu9 before DOVozu10.
bool Greater(const QString& a, const QString& b);

#endif

// The output-quality settings of section "saveParam" of config.ini: the JPEG
// quality, the TIFF compression of black-and-white and of other pages (as
// list indexes of the quality dialog) and the JPEG quality inside TIFF. The
// scan-into run, save-as and export all read them through here.
#ifndef NY_OUTPUT_QUALITY_H
#define NY_OUTPUT_QUALITY_H

#include "NyImgFmt.h"

struct OutputQuality
{
    int jpegQuality = 80;         // 0..100
    int tiffCompressionBW = 1;    // 0 none, 1 LZW, 2 CCITT G4
    int tiffCompressionColor = 1; // 0 none, 1 LZW, 2 JPEG
    int tiffQuality = 80;         // 0..100, with colour compression JPEG
};

// Qualities are clamped into 0..100; a compression index outside 0..2 is
// "none", which is what the writers have always made of it.
OutputQuality normalisedOutputQuality(const OutputQuality& quality);

// The stored settings, normalised; every missing key takes its default.
OutputQuality readOutputQuality();
// Writes the four keys, each as its own update.
void saveOutputQuality(const OutputQuality& quality);

// What the image-file library gets for a page of the given NYBASE_IMGTYPE_*:
// black-and-white pages take the black-and-white compression, every other
// page the colour one.
NyImgFmtSaveInfo pageSaveInfo(const OutputQuality& quality, NyUInt imageType);

#endif

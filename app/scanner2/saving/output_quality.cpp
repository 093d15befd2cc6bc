/*
 * Reads, writes and normalises the output-quality keys of the config section, and turns them into
 * the save information the image-file library takes for one page. readOutputQuality fetches each
 * key with the struct's default as its fallback, then normalises. pageSaveInfo normalises again,
 * so hand-built settings are clamped too. It then maps the compression index to a library code
 * according to the page type.
 */
#include "output_quality.h"

#include "cfg_value.h"

#include <algorithm>

namespace {

const char kSection[] = "saveParam";
const char kJpegQuality[] = "jpegQuality";
const char kTiffCompressionBW[] = "tiffCompBW";
const char kTiffCompressionColor[] = "tiffCompClr";
const char kTiffQuality[] = "tiffQuality";

constexpr int kCompressionNone = 0;
constexpr int kCompressionLzw = 1;
constexpr int kCompressionSpecial = 2; // CCITT G4 for black and white, JPEG for the rest

int compressionIndex(int stored)
{
    // Example: a stored 3 or -1 becomes 0, so such a page is written without compression.
    return stored < kCompressionNone || stored > kCompressionSpecial ? kCompressionNone : stored;
}

NyUInt tiffCompressionCode(int index, NyUInt special)
{
    switch (index) {
    case kCompressionLzw:
        return NYIMGFMT_TIFF_LZW;
    case kCompressionSpecial:
        // The code for index 2 depends on the page: the caller passes G4 for binary pages and TIFF
        // JPEG for every other page.
        return special;
    default:
        return NYIMGFMT_TIFF_NONE;
    }
}

} // namespace

OutputQuality normalisedOutputQuality(const OutputQuality& quality)
{
    OutputQuality normalised;
    normalised.jpegQuality = std::clamp(quality.jpegQuality, 0, 100);
    normalised.tiffCompressionBW = compressionIndex(quality.tiffCompressionBW);
    normalised.tiffCompressionColor = compressionIndex(quality.tiffCompressionColor);
    normalised.tiffQuality = std::clamp(quality.tiffQuality, 0, 100);
    return normalised;
}

OutputQuality readOutputQuality()
{
    const OutputQuality defaults;
    OutputQuality stored;
    stored.jpegQuality = getCfgValue(kSection, kJpegQuality, defaults.jpegQuality);
    stored.tiffCompressionBW =
        getCfgValue(kSection, kTiffCompressionBW, defaults.tiffCompressionBW);
    stored.tiffCompressionColor =
        getCfgValue(kSection, kTiffCompressionColor, defaults.tiffCompressionColor);
    stored.tiffQuality = getCfgValue(kSection, kTiffQuality, defaults.tiffQuality);
    // Normalising here means that a hand-edited value such as jpegQuality=150 reaches callers as
    // 100.
    return normalisedOutputQuality(stored);
}

void saveOutputQuality(const OutputQuality& quality)
{
    // Values are stored as given, not normalised; reading them back clamps them.
    saveCfgValue(kSection, kJpegQuality, quality.jpegQuality);
    saveCfgValue(kSection, kTiffCompressionBW, quality.tiffCompressionBW);
    saveCfgValue(kSection, kTiffCompressionColor, quality.tiffCompressionColor);
    saveCfgValue(kSection, kTiffQuality, quality.tiffQuality);
}

NyImgFmtSaveInfo pageSaveInfo(const OutputQuality& stored, NyUInt imageType)
{
    // Normalised again because the caller's settings may not come from readOutputQuality.
    const OutputQuality quality = normalisedOutputQuality(stored);
    const NyImgFmtSaveInfo info{
        static_cast<NyUInt>(quality.jpegQuality),
        imageType == NYBASE_IMGTYPE_BINARY
            ? tiffCompressionCode(quality.tiffCompressionBW, NYIMGFMT_TIFF_CCITT_G4)
            : tiffCompressionCode(quality.tiffCompressionColor, NYIMGFMT_TIFF_JPEG),
        static_cast<NyUInt>(quality.tiffQuality)};
    return info;
}

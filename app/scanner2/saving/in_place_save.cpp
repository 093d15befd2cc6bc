/*
 * Saves a page over its own file. saveOverOwnFile picks the format from the file name. TIFF goes
 * to saveTiff, which reads the compression of the file's first page and keeps or changes it
 * through resaveTiffCompression. A JPEG is written again with the quality that jpeg_quality
 * estimates, and any other format is saved with library defaults. isDocument checks the content
 * type separately for callers.
 */
#include "in_place_save.h"

#include "NyImgFmt.h"
#include "jpeg_quality.h"
#include "output_formats.h"
#include "std_string.h"

namespace in_place_save {

namespace {

// Used as the JPEG quality inside TIFF and also passed in the general save info.
constexpr NyUInt kTiffJpegQuality = 80;
// The TIFF ResolutionUnit value for inches, so the DPI below is stored per inch.
constexpr uint16_t kResolutionInch = 2;

// The Compression entry of the file's first page; 0 when the file is no
// readable TIFF.
NyUInt firstPageCompression(const std::string& fileName)
{
    NyImgFmtTiffReader reader = nullptr;
    if (NyImgFmt_OpenTiffReader(fileName.c_str(), &reader) != NYBASE_ERR_OK) {
        return 0;
    }
    NyImgFmtTiffLoadInfo info{};
    const NyResult loaded = NyImgFmt_LoadImageFromTiffReader(reader, 0, &info, 0, 0, nullptr);
    NyImgFmt_CloseTiffReader(reader);
    // A failed first-page load also gives 0, which resaveTiffCompression maps to LZW.
    return loaded == NYBASE_ERR_OK ? info.compression : 0;
}

NyResult saveTiff(NyImage image, const std::string& fileName)
{
    NyImageInfo imageInfo{};
    NyBase_GetImageInfo(image, &imageInfo);
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    NyBase_GetImageDpi(image, &xDpi, &yDpi);

    NyImgFmtTiffSaveInfo info{};
    info.compression =
        output_formats::resaveTiffCompression(firstPageCompression(fileName), imageInfo.type);
    info.jpegQuality = kTiffJpegQuality;
    info.resolutionUnit = kResolutionInch;
    info.xResolution = static_cast<float>(xDpi);
    info.yResolution = static_cast<float>(yDpi);

    NyImgFmtTiffWriter writer = nullptr;
    const NyResult opened = NyImgFmt_OpenTiffWriter(fileName.c_str(), &writer);
    if (opened != NYBASE_ERR_OK) {
        return opened;
    }
    const NyResult saved = NyImgFmt_SaveImageToTiffWriter(writer, image, &info);
    // Closing commits the file, so its result counts too.
    const NyResult closed = NyImgFmt_CloseTiffWriter(writer);
    // A save failure takes precedence; after a successful save, the close result is reported.
    return saved != NYBASE_ERR_OK ? saved : closed;
}

} // namespace

bool isDocument(const QString& fileName)
{
    NyUInt type = NYIMGFMT_TYPE_UNSUPPORTED;
    NyImgFmt_GetImgFmtType(getStdString(fileName).c_str(), &type);
    return type == NYIMGFMT_TYPE_PDF || type == NYIMGFMT_TYPE_OFD;
}

NyResult saveOverOwnFile(NyImage image, const QString& fileName)
{
    const std::string name = getStdString(fileName);
    NyUInt type = NYIMGFMT_TYPE_UNSUPPORTED;
    NyImgFmt_GetImgFmtTypeFromFileName(name.c_str(), &type);
    if (type == NYIMGFMT_TYPE_TIFF) {
        return saveTiff(image, name);
    }
    // quality is 0 when the name is not JPEG or the estimate fails, and that leads to the default
    // save with no info.
    const int quality = type == NYIMGFMT_TYPE_JPEG ? jpeg_quality::estimate(name) : 0;
    if (quality > 0) {
        // The estimated quality is passed in the save info together with LZW and kTiffJpegQuality.
        const NyImgFmtSaveInfo info{static_cast<NyUInt>(quality), NYIMGFMT_TIFF_LZW,
                                    kTiffJpegQuality};
        return NyImgFmt_SaveImage(image, 0, &info, name.c_str());
    }
    return NyImgFmt_SaveImage(image, 0, nullptr, name.c_str());
}

} // namespace in_place_save

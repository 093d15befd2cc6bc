// TIFF files written a page at a time: open on an output, add pages, close.
// The multi-page writers use it as the single-image save does.
#ifndef NYIMGFMT_TIFF_ENCODER_H
#define NYIMGFMT_TIFF_ENCODER_H

#include "tiff_io.h"

namespace nyimgfmt {

struct TiffPageOptions
{
    NyUInt compression = NYIMGFMT_TIFF_LZW; // NYIMGFMT_TIFF_*
    NyUInt jpegQuality = 85;                // 0..100
    uint16_t resolutionUnit = RESUNIT_INCH; // RESUNIT_INCH or RESUNIT_CENTIMETER
    // Pixels per resolution unit; 0 or less takes the image's dpi.
    float xResolution = 0;
    float yResolution = 0;
};

// The options of a save record, with the image's own resolution.
TiffPageOptions tiffOptionsFrom(const NyImgFmtSaveInfo& info);

// The compression a page of the type is written with: G4 only for bilevel
// pages, JPEG only for gray and colour ones, LZW in their place.
NyUInt effectiveTiffCompression(NyUInt requested, NyUInt imageType);

class TiffEncoder
{
public:
    // out must outlive the encoder; it is committed by the caller after close().
    explicit TiffEncoder(OutputFile& out) : m_out(out) {}
    TiffEncoder(const TiffEncoder&) = delete;
    TiffEncoder& operator=(const TiffEncoder&) = delete;

    NyResult open();
    // The image's region of interest as the next page.
    NyResult addPage(NyImage image, const TiffPageOptions& options);
    // Writes what is pending; the output then holds a complete file.
    NyResult close();
    NyUInt pageCount() const { return m_pages; }

private:
    NyResult writePage(NyImage image, const TiffPageOptions& options);

    OutputFile& m_out;
    TiffMessages m_messages;
    TiffHolder m_tiff;
    NyUInt m_pages = 0;
};

} // namespace nyimgfmt

#endif // NYIMGFMT_TIFF_ENCODER_H

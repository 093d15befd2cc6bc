/*
 * Writes TIFF files one page at a time through a libtiff handle that sits on an OutputFile. open
 * creates the handle. Each addPage checks its arguments and the encoder's state, then writePage
 * picks the compression and stored pixel type, prepares the source rows, sets the directory tags,
 * and writes the scanlines and the directory. close flushes and releases the handle. The state
 * shared by these steps is the handle, the TiffMessages flag set by libtiff's error handler, the
 * output's failure state and the page counter, which also numbers the pages; the calls must come
 * as open, then addPage, then close.
 */
#include "tiff_encoder.h"

#include "output_file.h"
#include "save_defaults.h"
#include "source_pixels.h"

#include <cstring>
#include <vector>

namespace nyimgfmt {
namespace {

// Colour means any type value at or above BGR, so this test depends on the order of the
// NYBASE_IMGTYPE constants, with binary and gray below BGR.
bool isColour(NyUInt type)
{
    return type >= NYBASE_IMGTYPE_BGR;
}

bool hasAlpha(NyUInt type)
{
    return type == NYBASE_IMGTYPE_BGRA || type == NYBASE_IMGTYPE_RGBA;
}

// The type the page is stored in: RGB order, alpha dropped under JPEG.
NyUInt storedType(NyUInt type, NyUInt compression)
{
    // Binary and gray pages keep their own type. For example, BGRA under JPEG gives RGB, BGRA
    // under LZW gives RGBA, and BGR under any compression gives RGB. The compression given here is
    // passed to libtiff as it is, so it is compared with libtiff's COMPRESSION_* constants.
    if (!isColour(type))
        return type;
    if (compression == COMPRESSION_JPEG || !hasAlpha(type))
        return NYBASE_IMGTYPE_RGB;
    return NYBASE_IMGTYPE_RGBA;
}

// Must run before any scanline of the page, because writePage asks TIFFScanlineSize and
// TIFFDefaultStripSize afterwards, and those are worked out from the width, samples and bits set
// here.
void setPageTags(TIFF* tiff, const PixelRows& rows, NyUInt compression, int jpegQuality)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, rows.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, rows.height);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    switch (rows.type) {
    case NYBASE_IMGTYPE_BINARY:
        // Bilevel documents keep 0 for white, as fax readers expect.
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        break;
    case NYBASE_IMGTYPE_GRAY:
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        break;
    // The fourth sample is declared as unassociated alpha, which means it is not premultiplied, so
    // readers take it as transparency rather than as a colour channel.
    case NYBASE_IMGTYPE_RGBA: {
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        break;
    }
    default:
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                     compression == COMPRESSION_JPEG ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_RGB);
        break;
    }
    if (compression == COMPRESSION_JPEG) {
        TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, jpegQuality);
        // Gray pages stay single-channel JPEG. RGBA never reaches JPEG, because storedType has
        // already dropped the alpha.
        if (rows.type != NYBASE_IMGTYPE_GRAY)
            TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
}

} // namespace

// Only the compression and the JPEG quality are copied. The resolutions stay 0, so writePage takes
// the image's own dpi.
TiffPageOptions tiffOptionsFrom(const NyImgFmtSaveInfo& info)
{
    TiffPageOptions options;
    options.compression = info.tiffCompression;
    options.jpegQuality = info.tiffJpegQuality;
    return options;
}

// For example, G4 asked for a gray page gives LZW, and JPEG asked for a binary page gives LZW.
// None, LZW and any value allowed for the type pass through unchanged.
NyUInt effectiveTiffCompression(NyUInt requested, NyUInt imageType)
{
    if (requested == NYIMGFMT_TIFF_CCITT_G4 && imageType != NYBASE_IMGTYPE_BINARY)
        return NYIMGFMT_TIFF_LZW;
    if (requested == NYIMGFMT_TIFF_JPEG && imageType == NYBASE_IMGTYPE_BINARY)
        return NYIMGFMT_TIFF_LZW;
    return requested;
}

NyResult TiffEncoder::open()
{
    m_tiff.reset(openTiffForWriting(m_out, &m_messages));
    if (!m_tiff)
        return m_out.failed() ? NYIMGFMT_ERR_WRITE : NYIMGFMT_ERR_FORMAT;
    return NYBASE_ERR_OK;
}

NyResult TiffEncoder::addPage(NyImage image, const TiffPageOptions& options)
{
    // Arguments are checked first and give 3. After that, a missing handle, an earlier libtiff
    // error or a failed output give ERR_STATE, so one failure stops every later page.
    if (image == nullptr)
        return NYBASE_ERR_INVALIDARG;
    if (options.compression != NYIMGFMT_TIFF_NONE &&
        options.compression != NYIMGFMT_TIFF_CCITT_G4 && options.compression != NYIMGFMT_TIFF_LZW &&
        options.compression != NYIMGFMT_TIFF_JPEG)
        return NYBASE_ERR_INVALIDARG;
    if (!m_tiff || m_messages.error || m_out.failed())
        return NYIMGFMT_ERR_STATE;
    const NyResult written = writePage(image, options);
    if (written != NYBASE_ERR_OK)
        return written;
    // After a write, a failed output outranks a libtiff error. The page is counted only when both
    // are clear.
    if (m_out.failed())
        return NYIMGFMT_ERR_WRITE;
    if (m_messages.error)
        return NYIMGFMT_ERR_FORMAT;
    ++m_pages;
    return NYBASE_ERR_OK;
}

NyResult TiffEncoder::writePage(NyImage image, const TiffPageOptions& options)
{
    const NyUInt type = imageType(image);
    const NyUInt compression = effectiveTiffCompression(options.compression, type);
    const NyUInt stored = storedType(type, compression);
    SourcePixels source;
    // The image is converted into the stored type, and any nonzero result from that conversion is
    // returned unchanged.
    if (const NyResult prepared = prepareSource(image, {stored}, stored, &source))
        return prepared;
    const PixelRows& rows = source.rows;
    TIFF* tiff = m_tiff.get();
    setPageTags(tiff, rows, compression, jpegQualityOf(options.jpegQuality));
    // The caller's resolution is used only when both values are positive. For example, x 300 with
    // y 0 falls back to the image's dpi in inches.
    const bool ownResolution = options.xResolution > 0 && options.yResolution > 0;
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT,
                 ownResolution ? options.resolutionUnit : uint16_t{RESUNIT_INCH});
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION,
                 ownResolution ? options.xResolution : static_cast<float>(source.xDpi));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION,
                 ownResolution ? options.yResolution : static_cast<float>(source.yDpi));
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    // The page number is the zero-based index of this page, and the total is written as 0.
    TIFFSetField(tiff, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(m_pages), uint16_t{0});
    // A G4 page goes in one strip that holds every row. Other compressions take libtiff's default
    // strip size.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP,
                 compression == COMPRESSION_CCITTFAX4 ? rows.height
                                                      : TIFFDefaultStripSize(tiff, 0));

    // libtiff's scanline size sets both the buffer and how many bytes are copied from each source
    // row.
    const size_t rowBytes = static_cast<size_t>(TIFFScanlineSize(tiff));
    std::vector<uint8_t> buffer(rowBytes);
    for (NyUInt y = 0; y < rows.height; ++y) {
        const NyByte* row = rows.row(y);
        // Every bit of a bilevel row is flipped before writing, to match the MINISWHITE meaning
        // set in setPageTags.
        if (rows.type == NYBASE_IMGTYPE_BINARY) {
            for (size_t i = 0; i < rowBytes; ++i)
                buffer[i] = static_cast<uint8_t>(~row[i]);
        } else {
            std::memcpy(buffer.data(), row, rowBytes);
        }
        if (TIFFWriteScanline(tiff, buffer.data(), y, 0) < 0)
            return m_out.failed() ? NYIMGFMT_ERR_WRITE : NYIMGFMT_ERR_FORMAT;
    }
    // Ends this page's directory, so the tags of the next page start a new one.
    if (!TIFFWriteDirectory(tiff))
        return m_out.failed() ? NYIMGFMT_ERR_WRITE : NYIMGFMT_ERR_FORMAT;
    return NYBASE_ERR_OK;
}

NyResult TiffEncoder::close()
{
    if (!m_tiff)
        return NYIMGFMT_ERR_STATE;
    // Resetting the holder calls TIFFClose. The output and error flag are checked after that, so
    // failures during the close also count. A file without pages still gives ERR_STATE.
    TIFFFlush(m_tiff.get());
    m_tiff.reset();
    if (m_out.failed())
        return NYIMGFMT_ERR_WRITE;
    if (m_messages.error)
        return NYIMGFMT_ERR_FORMAT;
    return m_pages == 0 ? NYIMGFMT_ERR_STATE : NYBASE_ERR_OK;
}

} // namespace nyimgfmt

// TIFF through libtiff: every page on reading, one page on saving.
#include "output_file.h"
#include "page_loading.h"
#include "raster_codecs.h"
#include "resolution.h"
#include "tiff_encoder.h"
#include "tiff_pages.h"

namespace nyimgfmt {

// How a page's samples reach the image: None means through libtiff's RGBA reader, and each other
// value means the page is read scanline by scanline straight into an image of the page's type.
enum class ScanlinePath
{
    None,
    Bilevel,
    Gray,
    Rgb,
    Rgba
};

// What select() gathers from a page's directory: the raw tag values, the chosen read path and the
// facts reported to callers. The defaults describe a bilevel, min-is-white page.
struct TiffPages::Layout
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bitsPerSample = 1;
    uint16_t samplesPerPixel = 1;
    uint16_t compression = COMPRESSION_NONE;
    uint16_t photometric = PHOTOMETRIC_MINISWHITE;
    uint16_t resolutionUnit = RESUNIT_INCH;
    float xResolution = 0;
    float yResolution = 0;
    ScanlinePath path = ScanlinePath::None;
    bool inverted = false; // min-is-white samples
    PageFacts facts;
};

namespace {

// Accepts both byte orders and both version numbers, 42 for classic TIFF and 43 for BigTIFF: II
// has the number in byte 2, MM has it in byte 3.
bool matchesTiff(const uint8_t* head, size_t size)
{
    if (size < 4)
        return false;
    const bool little =
        head[0] == 'I' && head[1] == 'I' && (head[2] == 42 || head[2] == 43) && head[3] == 0;
    const bool big =
        head[0] == 'M' && head[1] == 'M' && head[2] == 0 && (head[3] == 42 || head[3] == 43);
    return little || big;
}

// An associated or unassociated alpha anywhere among the extra samples makes the page RGBA; other
// extra samples don't.
bool hasAlphaSample(TIFF* tiff)
{
    uint16_t count = 0;
    uint16_t* kinds = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds))
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        if (kinds[i] == EXTRASAMPLE_ASSOCALPHA || kinds[i] == EXTRASAMPLE_UNASSALPHA)
            return true;
    }
    return false;
}

// Only the kind of the first extra sample decides whether the direct RGBA path is taken.
uint16_t firstExtraSample(TIFF* tiff)
{
    uint16_t count = 0;
    uint16_t* kinds = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0)
        return EXTRASAMPLE_UNSPECIFIED;
    return kinds[0];
}

// A resolution in centimetres is scaled by 2.54, e.g. 118.11 per cm gives 300 dpi; a missing or
// unknown unit gives the default dpi.
NyUInt dpiOf(float value, uint16_t unit)
{
    if (unit == RESUNIT_INCH)
        return dpiFromValue(value);
    if (unit == RESUNIT_CENTIMETER)
        return dpiFromValue(static_cast<double>(value) * 2.54);
    return kDefaultDpi;
}

// The reader is handed to the caller only after open() has found at least one directory.
NyResult openTiffReader(InputFilePtr file, std::unique_ptr<PageReader>* reader)
{
    auto pages = std::make_unique<TiffPages>(std::move(file));
    if (const NyResult opened = pages->open())
        return opened;
    *reader = std::move(pages);
    return NYBASE_ERR_OK;
}

// Saves one page with a fresh encoder that writes into out; the suffix is not needed. The caller
// commits out.
NyResult writeTiff(NyImage image, const NyImgFmtSaveInfo& info, const std::string&, OutputFile& out)
{
    TiffEncoder encoder(out);
    if (const NyResult opened = encoder.open())
        return opened;
    if (const NyResult added = encoder.addPage(image, tiffOptionsFrom(info)))
        return added;
    return encoder.close();
}

const char* const kSuffixes[] = {"tif", "tiff", nullptr};

} // namespace

TiffPages::TiffPages(InputFilePtr file) : m_file(std::move(file))
{
    // m_input keeps a raw pointer to the file that m_file owns.
    m_input.file = m_file.get();
}

NyResult TiffPages::open()
{
    // libtiff reports into m_messages, whose error flag is checked after each read.
    m_tiff.reset(openTiffForReading(&m_input, &m_messages));
    if (!m_tiff)
        return NYBASE_ERR_FILEERROR;
    // A file with no directories is refused as unreadable.
    m_pageCount = TIFFNumberOfDirectories(m_tiff.get());
    return m_pageCount == 0 ? NYBASE_ERR_FILEERROR : NYBASE_ERR_OK;
}

NyResult TiffPages::select(NyUInt page, Layout* layout)
{
    TIFF* tiff = m_tiff.get();
    // Clears the flag so that only messages raised by this page's reads count.
    m_messages.error = false;
    // Every call moves libtiff to the page's directory, so measure, entries and decode each
    // re-read the tags; nothing is cached between calls.
    if (!TIFFSetDirectory(tiff, static_cast<tdir_t>(page)))
        return NYBASE_ERR_FILEERROR;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &layout->width) ||
        !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &layout->height))
        return NYBASE_ERR_FILEERROR;
    // Missing tags take libtiff's defaults; the resolutions stay 0 when absent, and dpiOf turns 0
    // into the default dpi.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout->bitsPerSample);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout->samplesPerPixel);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &layout->compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &layout->resolutionUnit);
    TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &layout->xResolution);
    TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &layout->yResolution);
    // Without a photometric tag, three or more samples are taken as RGB and fewer as min-is-white
    // gray.
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &layout->photometric))
        layout->photometric =
            layout->samplesPerPixel >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISWHITE;
    // Oversized pages are refused before any read path is chosen.
    if (const NyResult sized = checkPictureSize(layout->width, layout->height))
        return sized;

    uint16_t planar = PLANARCONFIG_CONTIG;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    const uint16_t photometric = layout->photometric;
    const bool grayscale =
        photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    // Only untiled, interleaved strips with a top-left origin can be read row by row straight into
    // the image; anything else goes through the RGBA reader.
    const bool plainStrips =
        !TIFFIsTiled(tiff) && planar == PLANARCONFIG_CONTIG && orientation == ORIENTATION_TOPLEFT;
    const uint16_t bits = layout->bitsPerSample;
    const uint16_t samples = layout->samplesPerPixel;
    const bool alpha = hasAlphaSample(tiff);
    layout->inverted = photometric == PHOTOMETRIC_MINISWHITE;

    // Only 1-bit and 8-bit gray read directly; e.g. a 4-bit gray page reports type GRAY but keeps
    // path None, so it is decoded as RGBA and converted to gray.
    if (grayscale && samples == 1) {
        layout->facts.type = bits == 1 ? NYBASE_IMGTYPE_BINARY : NYBASE_IMGTYPE_GRAY;
        if (plainStrips && bits == 1)
            layout->path = ScanlinePath::Bilevel;
        else if (plainStrips && bits == 8)
            layout->path = ScanlinePath::Gray;
    } else {
        layout->facts.type = alpha ? NYBASE_IMGTYPE_RGBA : NYBASE_IMGTYPE_RGB;
        // JPEG-compressed YCbCr is requested from libtiff as RGB, which is what lets such a page
        // use the Rgb path.
        const bool jpegYcbcr =
            layout->compression == COMPRESSION_JPEG && photometric == PHOTOMETRIC_YCBCR;
        if (jpegYcbcr)
            TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        const bool rgb = photometric == PHOTOMETRIC_RGB || jpegYcbcr;
        // Only unassociated alpha reads directly; associated alpha and any other layout go through
        // the RGBA reader.
        if (plainStrips && rgb && bits == 8 && samples == 3)
            layout->path = ScanlinePath::Rgb;
        else if (plainStrips && rgb && bits == 8 && samples == 4 &&
                 firstExtraSample(tiff) == EXTRASAMPLE_UNASSALPHA)
            layout->path = ScanlinePath::Rgba;
    }
    layout->facts.width = layout->width;
    layout->facts.height = layout->height;
    layout->facts.xDpi = dpiOf(layout->xResolution, layout->resolutionUnit);
    layout->facts.yDpi = dpiOf(layout->yResolution, layout->resolutionUnit);
    return NYBASE_ERR_OK;
}

NyResult TiffPages::measure(NyUInt page, PageFacts* facts)
{
    Layout layout;
    if (const NyResult selected = select(page, &layout))
        return selected;
    *facts = layout.facts;
    return NYBASE_ERR_OK;
}

NyResult TiffPages::entries(NyUInt page, NyImgFmtTiffLoadInfo* info)
{
    Layout layout;
    if (const NyResult selected = select(page, &layout))
        return selected;
    *info = NyImgFmtTiffLoadInfo{};
    info->width = layout.width;
    info->height = layout.height;
    info->bitsPerSample = layout.bitsPerSample;
    info->samplesPerPixel = layout.samplesPerPixel;
    info->compression = layout.compression;
    info->photometric = layout.photometric;
    info->resolutionUnit = layout.resolutionUnit;
    info->xResolution = layout.xResolution;
    info->yResolution = layout.yResolution;
    return NYBASE_ERR_OK;
}

NyResult TiffPages::decode(NyUInt page, const PageRequest& request, ImageHolder* image)
{
    Layout layout;
    if (const NyResult selected = select(page, &layout))
        return selected;
    // An origin of 0 means top-down.
    const NyUInt origin = request.origin != 0 ? request.origin : NYBASE_IMGORIGIN_TOP;
    // The RGBA route allocates an RGBA buffer whatever the page's own type, so the size check is
    // made against that type.
    const NyUInt allocated =
        layout.path == ScanlinePath::None ? NYBASE_IMGTYPE_RGBA : layout.facts.type;
    if (const NyResult decodable =
            checkDecodedSize(layout.width, layout.height, allocated, m_file->size()))
        return decodable;
    if (layout.path == ScanlinePath::None)
        return decodeThroughRgba(layout, origin, image);
    const PageFacts& facts = layout.facts;
    if (const NyResult made = createImage(facts.width, facts.height, facts.type, origin, facts.xDpi,
                                          facts.yDpi, image))
        return made;
    return decodeScanlines(layout, pixelRows(image->get()));
}

NyResult TiffPages::decodeScanlines(const Layout& layout, const PixelRows& rows)
{
    TIFF* tiff = m_tiff.get();
    const tmsize_t lineSize = TIFFScanlineSize(tiff);
    // Expected bytes per row for each path; e.g. a 1000-pixel row is 125 bytes bilevel, 1000 gray,
    // 3000 RGB and 4000 RGBA.
    const size_t rowBytes = layout.path == ScanlinePath::Bilevel ? (rows.width + 7) / 8
                            : layout.path == ScanlinePath::Gray  ? rows.width
                            : layout.path == ScanlinePath::Rgb
                                ? static_cast<size_t>(rows.width) * 3
                                : static_cast<size_t>(rows.width) * 4;
    // libtiff's own row size must equal the image row, or a scanline read would not fill the row
    // exactly.
    if (lineSize <= 0 || static_cast<size_t>(lineSize) != rowBytes)
        return NYBASE_ERR_FILEERROR;
    // Each row is decoded straight into the image, min-is-white samples
    // inverted there.
    for (NyUInt y = 0; y < rows.height; ++y) {
        NyByte* out = rows.row(y);
        // A read that returns normally but has logged an error still fails the page.
        if (TIFFReadScanline(tiff, out, y, 0) < 0 || m_messages.error)
            return NYBASE_ERR_FILEERROR;
        if (layout.inverted) {
            for (size_t i = 0; i < rowBytes; ++i)
                out[i] = static_cast<NyByte>(~out[i]);
        }
    }
    return NYBASE_ERR_OK;
}

NyResult TiffPages::decodeThroughRgba(const Layout& layout, NyUInt origin, ImageHolder* image)
{
    TIFF* tiff = m_tiff.get();
    char message[1024];
    // A page that libtiff's RGBA reader can't handle is reported as unsupported rather than as a
    // file error.
    if (!TIFFRGBAImageOK(tiff, message))
        return NYIMGFMT_ERR_UNSUPPORTED;
    const PageFacts& facts = layout.facts;
    ImageHolder rgba;
    // The intermediate image is always top-down RGBA; the page's type and the requested origin are
    // applied afterwards by convertImage.
    if (const NyResult made = createImage(facts.width, facts.height, NYBASE_IMGTYPE_RGBA,
                                          NYBASE_IMGORIGIN_TOP, facts.xDpi, facts.yDpi, &rgba))
        return made;
    // Rows of a 32-bit image are exactly width * 4 bytes: libtiff's raster,
    // whose packed words are R, G, B, A in memory on this little-endian host.
    NyByte* data = nullptr;
    NyBase_GetImageData(rgba.get(), &data);
    if (!TIFFReadRGBAImageOriented(tiff, facts.width, facts.height,
                                   reinterpret_cast<uint32_t*>(data), ORIENTATION_TOPLEFT, 0) ||
        m_messages.error)
        return NYBASE_ERR_FILEERROR;
    if (const NyResult converted = convertImage(&rgba, facts.type, origin))
        return converted;
    *image = std::move(rgba);
    return NYBASE_ERR_OK;
}

const FormatCodec& tiffCodec()
{
    static const FormatCodec codec{NYIMGFMT_TYPE_TIFF, kSuffixes, matchesTiff, openTiffReader,
                                   writeTiff,          nullptr,   nullptr};
    return codec;
}

} // namespace nyimgfmt

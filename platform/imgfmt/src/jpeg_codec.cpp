// JPEG through libjpeg-turbo. The JFIF density carries the resolution.
#include "output_file.h"
#include "raster_codecs.h"
#include "raster_encoders.h"
#include "resolution.h"
#include "save_defaults.h"
#include "single_page_reader.h"
#include "source_pixels.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
// jpeglib.h needs stdio first; jerror.h after it.
#include <jerror.h>

namespace nyimgfmt {
namespace {

// Progressive files may hold many scans; past this a file is taken as an
// attempt to keep the decoder busy.
constexpr int kMaxScans = 1000;
// Source and Destination each hold one buffer of this size inline, which is why both are allocated
// on the heap.
constexpr size_t kInputBufferSize = 1 << 16;
constexpr size_t kOutputBufferSize = 1 << 16;

// pub comes first: libjpeg hands back a pointer to it, which the callbacks cast to the whole
// struct.
struct ErrorManager
{
    jpeg_error_mgr pub;
    jmp_buf jump;
    bool truncated;
};

// libjpeg expects error_exit not to return; the jump lands in the setjmp of whichever Decoder or
// Encoder method is running, which then returns false.
void onError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(errors->jump, 1);
}

// Negative levels are warnings; only the end-of-file warning raised by fillInputBuffer is kept,
// and every other message is dropped.
void onMessage(j_common_ptr info, int level)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (level < 0 && errors->pub.msg_code == JWRN_JPEG_EOF)
        errors->truncated = true;
}

// Nothing is printed.
void onOutputMessage(j_common_ptr) {}

void installErrors(ErrorManager* errors)
{
    // jpeg_std_error fills in every default first; three handlers are then replaced.
    jpeg_std_error(&errors->pub);
    errors->pub.error_exit = onError;
    errors->pub.emit_message = onMessage;
    errors->pub.output_message = onOutputMessage;
    errors->truncated = false;
}

struct Progress
{
    jpeg_progress_mgr pub;
};

// Called by libjpeg as it decodes; once the scan count passes kMaxScans it raises an error, which
// goes through onError and makes the running method return false.
void onProgress(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans)
        ERREXIT(info, JERR_NOT_COMPILED);
}

// Source manager that reads the file a buffer at a time. Past the end it
// gives an end-of-image marker with libjpeg's end-of-file warning, as
// libjpeg's own sources do, so a truncated file is noticed.
struct Source
{
    jpeg_source_mgr pub;
    // Not owned; the InputFile must outlive the decompressor.
    const InputFile* file;
    uint64_t position; // of the first byte not yet in the buffer
    JOCTET buffer[kInputBufferSize];
};

void initSource(j_decompress_ptr) {}

boolean fillInputBuffer(j_decompress_ptr info)
{
    // Static, so libjpeg may keep pointing at these bytes after the call returns.
    static const JOCTET endOfImage[] = {0xFF, JPEG_EOI};
    auto* source = reinterpret_cast<Source*>(info->src);
    const int64_t got = source->file->readAt(source->position, source->buffer, kInputBufferSize);
    // A read error is handled like the end of the file: the warning sets truncated, and the two
    // marker bytes end the image.
    if (got <= 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        source->pub.next_input_byte = endOfImage;
        source->pub.bytes_in_buffer = sizeof endOfImage;
        return TRUE;
    }
    source->position += static_cast<uint64_t>(got);
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = static_cast<size_t>(got);
    return TRUE;
}

void skipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    auto* source = reinterpret_cast<Source*>(info->src);
    const auto skipped = static_cast<size_t>(count);
    // A skip inside the buffer only moves the read pointer.
    if (skipped <= source->pub.bytes_in_buffer) {
        source->pub.next_input_byte += skipped;
        source->pub.bytes_in_buffer -= skipped;
        return;
    }
    // position marks the first byte not yet buffered, so only the part of the skip beyond the
    // buffered bytes moves it: with 100 bytes buffered, skipping 150 advances position by 50. The
    // refill then reads from there, or gives the end marker past the file's end.
    source->position += skipped - source->pub.bytes_in_buffer;
    source->pub.bytes_in_buffer = 0;
    fillInputBuffer(info);
}

void termSource(j_decompress_ptr) {}

// A decompressor on the file; every libjpeg call that may fail runs inside a
// method that catches the long jump.
class Decoder
{
public:
    explicit Decoder(const InputFile& file)
    {
        m_source = std::make_unique<Source>();
        m_source->pub.init_source = initSource;
        m_source->pub.fill_input_buffer = fillInputBuffer;
        m_source->pub.skip_input_data = skipInputData;
        m_source->pub.resync_to_restart = jpeg_resync_to_restart;
        m_source->pub.term_source = termSource;
        m_source->file = &file;
        installErrors(&m_errors);
        // err is set before jpeg_create_decompress, which keeps it while clearing the rest of the
        // struct; progress and src are therefore set only after creation, in readHeader.
        m_info.err = &m_errors.pub;
        m_progress.pub.progress_monitor = onProgress;
    }
    // Safe on a decompressor that was never created: its memory manager is NULL.
    ~Decoder() { jpeg_destroy_decompress(&m_info); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool readHeader()
    {
        // Each method sets its own jump point, since one left by a method that has returned is no
        // longer valid.
        if (setjmp(m_errors.jump))
            return false;
        jpeg_create_decompress(&m_info);
        m_info.progress = &m_progress.pub;
        m_info.src = &m_source->pub;
        // TRUE requires an image, so a tables-only stream fails instead of succeeding with no
        // picture.
        return jpeg_read_header(&m_info, TRUE) == JPEG_HEADER_OK;
    }

    // Decodes into rows already laid out for out_color_space.
    bool decodeRows(const PixelRows& rows)
    {
        if (setjmp(m_errors.jump))
            return false;
        jpeg_start_decompress(&m_info);
        while (m_info.output_scanline < m_info.output_height) {
            // The output scanline count is in picture order; rows.row maps it to bottom-up storage
            // when the image needs it.
            JSAMPROW row = rows.row(m_info.output_scanline);
            jpeg_read_scanlines(&m_info, &row, 1);
        }
        jpeg_finish_decompress(&m_info);
        // A truncated file still decodes to its last row, but the result counts as a failure.
        return !m_errors.truncated;
    }

    // CMYK files: libjpeg gives the inks, converted here to RGB.
    bool decodeCmykRows(const PixelRows& rows)
    {
        if (setjmp(m_errors.jump))
            return false;
        jpeg_start_decompress(&m_info);
        while (m_info.output_scanline < m_info.output_height) {
            NyByte* out = rows.row(m_info.output_scanline);
            // Each row is decoded into the CMYK buffer, which must hold four bytes per output
            // pixel, and then converted into the image row.
            JSAMPROW row = m_cmyk.data();
            jpeg_read_scanlines(&m_info, &row, 1);
            convertCmyk(out, rows.width);
        }
        jpeg_finish_decompress(&m_info);
        return !m_errors.truncated;
    }

    jpeg_decompress_struct& info() { return m_info; }
    std::vector<uint8_t>& cmykRow() { return m_cmyk; }

private:
    void convertCmyk(NyByte* out, NyUInt width) const
    {
        // Adobe writes the inks inverted.
        const bool inverted = m_info.saw_Adobe_marker;
        for (size_t x = 0; x < width; ++x) {
            const uint8_t* p = m_cmyk.data() + 4 * x;
            // Each of red, green and blue is its ink value times the key value over 255: a
            // non-Adobe pixel of all zeros flips to 255 everywhere and gives 255 * 255 / 255 =
            // 255, white.
            const unsigned c = inverted ? p[0] : 255 - p[0];
            const unsigned m = inverted ? p[1] : 255 - p[1];
            const unsigned yl = inverted ? p[2] : 255 - p[2];
            const unsigned k = inverted ? p[3] : 255 - p[3];
            out[3 * x] = static_cast<NyByte>(c * k / 255);
            out[3 * x + 1] = static_cast<NyByte>(m * k / 255);
            out[3 * x + 2] = static_cast<NyByte>(yl * k / 255);
        }
    }

    std::unique_ptr<Source> m_source;
    jpeg_decompress_struct m_info{};
    ErrorManager m_errors{};
    Progress m_progress{};
    std::vector<uint8_t> m_cmyk;
};

// The largest DCT scaling (1/8, 1/4 or 1/2; 1 for none) that keeps the
// longer side of the page at least side pixels.
NyUInt reductionFor(const PageFacts& facts, NyUInt side)
{
    const NyUInt longer = std::max(facts.width, facts.height);
    // Tries 8, then 4, then 2: for a 4000-pixel side and side = 600, 8 gives 500, too few, and 4
    // gives 1000, so 4 is chosen. side 0 asks for no reduction.
    for (NyUInt reduction = 8; side != 0 && reduction > 1; reduction /= 2) {
        if ((longer + reduction - 1) / reduction >= side)
            return reduction;
    }
    return 1;
}

bool matchesJpeg(const uint8_t* head, size_t size)
{
    // The start-of-image marker followed by the 0xFF that opens the next marker.
    return size >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

bool isCmyk(const jpeg_decompress_struct& info)
{
    // YCCK files carry four inks too; libjpeg converts them to CMYK output.
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// How libjpeg lays out the pixels of an image of the type, when it decodes
// into them and when it encodes them (then it passes over the alpha byte).
J_COLOR_SPACE colourSpaceFor(NyUInt type)
{
    switch (type) {
    case NYBASE_IMGTYPE_GRAY:
        return JCS_GRAYSCALE;
    case NYBASE_IMGTYPE_BGR:
        return JCS_EXT_BGR;
    case NYBASE_IMGTYPE_BGRA:
        return JCS_EXT_BGRA;
    case NYBASE_IMGTYPE_RGBA:
        return JCS_EXT_RGBA;
    default:
        // RGB and any type not listed get plain RGB.
        return JCS_RGB;
    }
}

class JpegReader final : public SinglePageReader
{
public:
    explicit JpegReader(InputFilePtr file) : m_file(std::move(file)) {}

    NyResult open()
    {
        // This decompressor reads only the header; decode() builds a new one and reads the file
        // from the start again.
        Decoder decoder(*m_file);
        if (!decoder.readHeader())
            return NYBASE_ERR_FILEERROR;
        const jpeg_decompress_struct& info = decoder.info();
        if (const NyResult sized = checkPictureSize(info.image_width, info.image_height))
            return sized;
        m_facts.width = info.image_width;
        m_facts.height = info.image_height;
        // Any file of more than one component, CMYK included, is described as RGB.
        m_facts.type = info.num_components == 1 ? NYBASE_IMGTYPE_GRAY : NYBASE_IMGTYPE_RGB;
        // A request may ask for four channels.
        if (const NyResult decodable = checkDecodedSize(info.image_width, info.image_height,
                                                        NYBASE_IMGTYPE_RGBA, m_file->size()))
            return decodable;
        if (info.saw_JFIF_marker && info.X_density != 0 && info.Y_density != 0) {
            // Unit 1 is dots per inch and unit 2 dots per centimetre, scaled by 2.54; unit 0 gives
            // only an aspect ratio, so the resolution is not set from it.
            const double perInch = info.density_unit == 1   ? 1.0
                                   : info.density_unit == 2 ? 2.54
                                                            : 0.0;
            if (perInch != 0.0) {
                m_facts.xDpi = dpiFromValue(info.X_density * perInch);
                m_facts.yDpi = dpiFromValue(info.Y_density * perInch);
            }
        }
        return NYBASE_ERR_OK;
    }

    NyResult decode(NyUInt, const PageRequest& request, ImageHolder* image) override
    {
        Decoder decoder(*m_file);
        if (!decoder.readHeader())
            return NYBASE_ERR_FILEERROR;
        jpeg_decompress_struct& info = decoder.info();
        const bool cmyk = isCmyk(info);
        // Binary pages, and gray ones from colour files, come from the general
        // conversion, so that their levels match those of every other format.
        const bool direct = request.type >= NYBASE_IMGTYPE_BGR ||
                            (request.type == NYBASE_IMGTYPE_GRAY && m_facts.type == request.type);
        // Colour requests, and gray requests on a gray file, are decoded straight into the
        // requested layout; other requests get a page in the file's own type.
        NyUInt type = direct ? request.type : m_facts.type;
        // CMYK files always become RGB pages, since convertCmyk writes three bytes per pixel.
        if (cmyk)
            type = NYBASE_IMGTYPE_RGB;
        // libjpeg's scaled output is ceil(side / reduction), as createPage makes it.
        const NyUInt reduction = reductionFor(m_facts, request.reducedSide);
        info.scale_num = 1;
        info.scale_denom = reduction;
        // The reduction is passed so that the page has the size libjpeg will produce.
        if (const NyResult made = createPage(type, request, image, reduction))
            return made;
        const PixelRows rows = pixelRows(image->get());
        if (cmyk) {
            info.out_color_space = JCS_CMYK;
            // Sized for the full width, which is never less than the scaled output width.
            decoder.cmykRow().resize(static_cast<size_t>(m_facts.width) * 4);
            return decoder.decodeCmykRows(rows) ? NYBASE_ERR_OK : NYBASE_ERR_FILEERROR;
        }
        info.out_color_space = colourSpaceFor(type);
        return decoder.decodeRows(rows) ? NYBASE_ERR_OK : NYBASE_ERR_FILEERROR;
    }

private:
    InputFilePtr m_file;
};

// Destination manager that hands the compressed bytes to the sink.
struct Destination
{
    jpeg_destination_mgr pub;
    ByteSink* out;
    JOCTET buffer[kOutputBufferSize];
};

void initDestination(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<Destination*>(info->dest);
    // Called by jpeg_start_compress and after every flush: the whole buffer is free.
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kOutputBufferSize;
}

boolean emptyBuffer(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<Destination*>(info->dest);
    // libjpeg calls this only when the buffer is full, so all of it is written.
    dest->out->write(dest->buffer, kOutputBufferSize);
    initDestination(info);
    return TRUE;
}

void termDestination(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<Destination*>(info->dest);
    // At the end only the filled part is written.
    dest->out->write(dest->buffer, kOutputBufferSize - dest->pub.free_in_buffer);
}

class Encoder
{
public:
    Encoder()
    {
        installErrors(&m_errors);
        // The error manager is in place before encode() calls jpeg_create_compress, so errors
        // during creation are caught too.
        m_info.err = &m_errors.pub;
    }
    ~Encoder() { jpeg_destroy_compress(&m_info); }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool encode(const SourcePixels& source, int quality, Destination* destination)
    {
        if (setjmp(m_errors.jump))
            return false;
        jpeg_create_compress(&m_info);
        const PixelRows& rows = source.rows;
        m_info.dest = &destination->pub;
        m_info.image_width = rows.width;
        m_info.image_height = rows.height;
        m_info.in_color_space = colourSpaceFor(rows.type);
        // Gray has 1 component, RGB and BGR 3, and the alpha types 4, matching the colour spaces
        // colourSpaceFor gives.
        m_info.input_components =
            rows.type == NYBASE_IMGTYPE_GRAY                                     ? 1
            : rows.type == NYBASE_IMGTYPE_RGB || rows.type == NYBASE_IMGTYPE_BGR ? 3
                                                                                 : 4;
        // jpeg_set_defaults reads in_color_space, so it must come after that is set.
        jpeg_set_defaults(&m_info);
        // TRUE forces baseline quantisation tables.
        jpeg_set_quality(&m_info, quality, TRUE);
        m_info.write_JFIF_header = TRUE;
        m_info.density_unit = 1;
        // Dots per inch, clamped to the 16-bit field: 70000 dpi is written as 65535.
        m_info.X_density = static_cast<UINT16>(std::min<NyUInt>(source.xDpi, 65535));
        m_info.Y_density = static_cast<UINT16>(std::min<NyUInt>(source.yDpi, 65535));
        jpeg_start_compress(&m_info, TRUE);
        while (m_info.next_scanline < m_info.image_height) {
            JSAMPROW row = rows.row(m_info.next_scanline);
            jpeg_write_scanlines(&m_info, &row, 1);
        }
        jpeg_finish_compress(&m_info);
        // Reached only if no libjpeg call jumped out.
        return true;
    }

private:
    jpeg_compress_struct m_info{};
    ErrorManager m_errors{};
};

NyResult writeJpeg(NyImage image, const NyImgFmtSaveInfo& info, const std::string&, OutputFile& out)
{
    SourcePixels source;
    if (const NyResult prepared =
            prepareSource(image,
                          {NYBASE_IMGTYPE_GRAY, NYBASE_IMGTYPE_RGB, NYBASE_IMGTYPE_BGR,
                           NYBASE_IMGTYPE_RGBA, NYBASE_IMGTYPE_BGRA},
                          NYBASE_IMGTYPE_GRAY, &source))
        return prepared;
    // The quality in the save info is turned into a libjpeg quality by jpegQualityOf.
    return encodeJpegTo(source, jpegQualityOf(info.jpegQuality), out);
}

// The null pointer ends the list.
const char* const kSuffixes[] = {"jpg", "jpeg", nullptr};

} // namespace

NyResult encodeJpegTo(const SourcePixels& source, int quality, ByteSink& out)
{
    // Checked before libjpeg, so an oversized picture gives a size error rather than a format
    // error.
    if (source.rows.width > JPEG_MAX_DIMENSION || source.rows.height > JPEG_MAX_DIMENSION)
        return NYIMGFMT_ERR_TOOLARGE;
    auto destination = std::make_unique<Destination>();
    destination->pub.init_destination = initDestination;
    destination->pub.empty_output_buffer = emptyBuffer;
    destination->pub.term_destination = termDestination;
    destination->out = &out;
    Encoder encoder;
    // On failure, bytes that emptyBuffer already handed to the sink stay there.
    if (!encoder.encode(source, quality, destination.get()))
        return NYIMGFMT_ERR_FORMAT;
    return NYBASE_ERR_OK;
}

const FormatCodec& jpegCodec()
{
    // Built once on the first call; every caller gets the same codec object.
    static const FormatCodec codec{
        NYIMGFMT_TYPE_JPEG, kSuffixes, matchesJpeg, openSinglePage<JpegReader>,
        writeJpeg,          nullptr,   nullptr};
    return codec;
}

} // namespace nyimgfmt

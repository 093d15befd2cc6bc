// PNG through libpng. The pHYs chunk carries the resolution.
#include "output_file.h"
#include "raster_codecs.h"
#include "raster_encoders.h"
#include "resolution.h"
#include "single_page_reader.h"
#include "source_pixels.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace nyimgfmt {
namespace {

// Ancillary chunks past this size are not kept in memory.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

// Read position over a file held in memory. It starts at 0 for each Decoder, so each read of the
// file starts from the signature.
struct MemorySource
{
    const uint8_t* data;
    size_t size;
    size_t position;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    // Subtracting first avoids overflow in position + length. A short read raises a libpng error,
    // which onError turns into a long jump.
    if (source->size - source->position < length)
        png_error(png, "unexpected end of file");
    std::memcpy(out, source->data + source->position, length);
    source->position += length;
}

// Jumps to the setjmp of whichever Decoder or Encoder method is running, which then returns false;
// libpng must not get control back after an error.
void onError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors stop a read or a write.
void onWarning(png_structp, png_const_charp) {}

// libpng allocates a chunk's declared length before reading it; a length
// that runs past the end of the file is damage, refused before libpng sees it.
bool chunksFitInFile(const std::vector<uint8_t>& data)
{
    // Chunks start after the 8-byte PNG signature.
    size_t offset = 8;
    if (data.size() < offset)
        return false;
    // A chunk needs at least 8 bytes for its length and type fields; fewer remaining bytes end the
    // walk.
    while (data.size() - offset >= 8) {
        const uint8_t* chunk = data.data() + offset;
        // The length is big-endian. Holding it in 64 bits keeps length + 12 from overflowing.
        const uint64_t length =
            static_cast<uint64_t>(chunk[0]) << 24 | chunk[1] << 16 | chunk[2] << 8 | chunk[3];
        // The 12 bytes are the length, type and CRC fields. Example: a chunk of length 13 at
        // offset 8 needs 25 bytes starting at offset 8.
        if (length + 12 > data.size() - offset)
            return false;
        // Bytes after IEND are not checked.
        if (std::memcmp(chunk + 4, "IEND", 4) == 0)
            return true;
        offset += static_cast<size_t>(length) + 12;
    }
    // A file that ends without IEND is not refused here; libpng reports it when it reads.
    return true;
}

bool matchesPng(const uint8_t* head, size_t size)
{
    // Only the 8-byte signature is compared, so a shorter head never matches.
    return size >= 8 && png_sig_cmp(head, 0, 8) == 0;
}

// One libpng read of the file's bytes; every call that may fail runs inside
// a method that catches the long jump.
class Decoder
{
public:
    // The Decoder reads from the caller's vector without copying it, so that vector must outlive
    // the Decoder.
    explicit Decoder(const std::vector<uint8_t>& data) : m_source{data.data(), data.size(), 0} {}
    ~Decoder() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // readHeader() must run first because it creates the libpng structs that the other methods
    // use. The setjmp comes after creation because the jump buffer belongs to m_png.
    bool readHeader()
    {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
        if (m_png == nullptr)
            return false;
        m_info = png_create_info_struct(m_png);
        if (m_info == nullptr)
            return false;
        // Each method sets its own jump point, because a long jump back into a function that has
        // already returned is undefined.
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        // Headers with either side above kMaxSide, and ancillary chunks above kMaxChunkBytes, make
        // libpng raise an error instead of allocating.
        png_set_user_limits(m_png, kMaxSide, kMaxSide);
        png_set_chunk_malloc_max(m_png, kMaxChunkBytes);
        png_set_read_fn(m_png, &m_source, readFromMemory);
        png_read_info(m_png, m_info);
        return true;
    }

    // Sets the transformations that give 8-bit samples of the native type.
    bool prepare(bool bgr, bool addAlpha)
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        const int colour = png_get_color_type(m_png, m_info);
        const int depth = png_get_bit_depth(m_png, m_info);
        // One-bit gray without a transparent level is kept packed, eight pixels a byte, which is
        // the layout of the BINARY type.
        const bool bilevel = colour == PNG_COLOR_TYPE_GRAY && depth == 1 &&
                             !png_get_valid(m_png, m_info, PNG_INFO_tRNS);
        if (!bilevel) {
            if (colour == PNG_COLOR_TYPE_PALETTE)
                png_set_palette_to_rgb(m_png);
            if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
                png_set_expand_gray_1_2_4_to_8(m_png);
            if (png_get_valid(m_png, m_info, PNG_INFO_tRNS))
                png_set_tRNS_to_alpha(m_png);
            if (depth == 16)
                png_set_strip_16(m_png);
            // Gray with alpha, or with a transparent level, becomes RGBA.
            if (colour == PNG_COLOR_TYPE_GRAY_ALPHA ||
                (colour == PNG_COLOR_TYPE_GRAY && png_get_valid(m_png, m_info, PNG_INFO_tRNS)))
                png_set_gray_to_rgb(m_png);
            if (bgr)
                png_set_bgr(m_png);
            if (addAlpha)
                png_set_filler(m_png, 0xFF, PNG_FILLER_AFTER);
        }
        // With interlace handling on, png_read_image delivers whole deinterlaced rows.
        png_set_interlace_handling(m_png);
        // Updating the info makes rowBytes() reflect the transformations. Example: a 16-bit RGB
        // image 100 pixels wide gives 300 bytes after stripping to 8 bits.
        png_read_update_info(m_png, m_info);
        return true;
    }

    bool readRows(std::vector<png_bytep>& rows)
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_read_image(m_png, rows.data());
        // Reading on to the end also reports damage in the chunks after the pixel data.
        png_read_end(m_png, nullptr);
        return true;
    }

    png_structp png() const { return m_png; }
    png_infop info() const { return m_info; }
    // Bytes of one decoded row once the transformations are set.
    size_t rowBytes() const { return png_get_rowbytes(m_png, m_info); }

private:
    MemorySource m_source;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

// Gray of any depth other than 1 becomes GRAY, and palette images without tRNS become RGB. Any
// tRNS chunk, gray or colour, leads to RGBA.
NyUInt nativeType(png_structp png, png_infop info)
{
    const int colour = png_get_color_type(png, info);
    const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colour == PNG_COLOR_TYPE_GRAY && !transparent)
        return png_get_bit_depth(png, info) == 1 ? NYBASE_IMGTYPE_BINARY : NYBASE_IMGTYPE_GRAY;
    if (colour == PNG_COLOR_TYPE_GRAY_ALPHA || colour == PNG_COLOR_TYPE_RGB_ALPHA || transparent)
        return NYBASE_IMGTYPE_RGBA;
    return NYBASE_IMGTYPE_RGB;
}

class PngReader final : public SinglePageReader
{
public:
    explicit PngReader(FileBytesPtr file) : m_file(std::move(file)) {}

    NyResult open()
    {
        // The chunk walk runs before libpng is created, so an oversized declared length never
        // reaches libpng's allocator.
        if (!chunksFitInFile(m_file->data))
            return NYBASE_ERR_FILEERROR;
        Decoder decoder(m_file->data);
        if (!decoder.readHeader())
            return NYBASE_ERR_FILEERROR;
        png_structp png = decoder.png();
        png_infop info = decoder.info();
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        if (const NyResult sized = checkPictureSize(width, height))
            return sized;
        m_facts.width = width;
        m_facts.height = height;
        m_facts.type = nativeType(png, info);
        // The decoded size is checked as RGBA, the widest layout decode() can make, against the
        // file's size.
        if (const NyResult decodable =
                checkDecodedSize(width, height, NYBASE_IMGTYPE_RGBA, m_file->data.size()))
            return decodable;
        png_uint_32 xPerUnit = 0;
        png_uint_32 yPerUnit = 0;
        int unit = 0;
        // Resolution is taken only from a pHYs chunk in pixels per metre; otherwise the facts keep
        // their existing values.
        if (png_get_pHYs(png, info, &xPerUnit, &yPerUnit, &unit) && unit == PNG_RESOLUTION_METER) {
            m_facts.xDpi = dpiFromPixelsPerMetre(xPerUnit);
            m_facts.yDpi = dpiFromPixelsPerMetre(yPerUnit);
        }
        return NYBASE_ERR_OK;
    }

    NyResult decode(NyUInt, const PageRequest& request, ImageHolder* image) override
    {
        // A fresh Decoder reads the header again, since open() destroyed its own decoder.
        Decoder decoder(m_file->data);
        if (!decoder.readHeader())
            return NYBASE_ERR_FILEERROR;
        // libpng reorders channels and adds opaque alpha; dropping alpha is
        // left to the general conversion.
        const bool nativeAlpha = m_facts.type == NYBASE_IMGTYPE_RGBA;
        const bool wantsAlpha =
            request.type == NYBASE_IMGTYPE_RGBA || request.type == NYBASE_IMGTYPE_BGRA;
        const bool wantsBgr =
            request.type == NYBASE_IMGTYPE_BGR || request.type == NYBASE_IMGTYPE_BGRA;
        const bool colour = m_facts.type == NYBASE_IMGTYPE_RGB || nativeAlpha;
        // libpng produces the requested type directly only for colour sources and a colour target
        // that does not lose alpha. Example: native RGB to BGRA gives bgr and addAlpha; native
        // RGBA to RGB is not direct, so RGBA is decoded and loadPage converts it. A request type
        // of 0 is never direct.
        const bool direct =
            colour && request.type >= NYBASE_IMGTYPE_BGR && (wantsAlpha || !nativeAlpha);
        const bool bgr = direct && wantsBgr;
        const bool addAlpha = direct && wantsAlpha && !nativeAlpha;
        const NyUInt type = direct ? request.type : m_facts.type;
        if (!decoder.prepare(bgr, addAlpha))
            return NYBASE_ERR_FILEERROR;
        if (const NyResult made = createPage(type, request, image))
            return made;
        const PixelRows rows = pixelRows(image->get());
        // The rows libpng writes must fit the image's rows exactly.
        const size_t channels = type == NYBASE_IMGTYPE_GRAY                                ? 1
                                : type == NYBASE_IMGTYPE_RGB || type == NYBASE_IMGTYPE_BGR ? 3
                                                                                           : 4;
        // Example: RGB 101 pixels wide expects 303 bytes a row; BINARY 10 wide expects 2.
        const size_t expected =
            type == NYBASE_IMGTYPE_BINARY ? (rows.width + 7) / 8 : rows.width * channels;
        // Any mismatch is refused before png_read_image could write beyond a row.
        if (decoder.rowBytes() != expected)
            return NYIMGFMT_ERR_UNSUPPORTED;
        // One pointer per row lets libpng fill padded or bottom-up rows in place.
        std::vector<png_bytep> rowPointers(rows.height);
        for (NyUInt y = 0; y < rows.height; ++y)
            rowPointers[y] = rows.row(y);
        return decoder.readRows(rowPointers) ? NYBASE_ERR_OK : NYBASE_ERR_FILEERROR;
    }

private:
    FileBytesPtr m_file;
};

void writeToOutput(png_structp png, png_bytep data, png_size_t length)
{
    // Write errors are not returned to libpng; the sink records them.
    static_cast<ByteSink*>(png_get_io_ptr(png))->write(data, length);
}

// Nothing is flushed here; the bytes are handed on by the sink.
void flushOutput(png_structp) {}

class Encoder
{
public:
    Encoder() = default;
    ~Encoder() { png_destroy_write_struct(&m_png, &m_info); }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool encode(const SourcePixels& source, ByteSink& out)
    {
        m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
        if (m_png == nullptr)
            return false;
        m_info = png_create_info_struct(m_png);
        if (m_info == nullptr)
            return false;
        // Errors raised while writing jump back to this point.
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        const PixelRows& rows = source.rows;
        png_set_write_fn(m_png, &out, writeToOutput, flushOutput);
        int colour = PNG_COLOR_TYPE_RGB;
        int depth = 8;
        // RGB and BGR keep the RGB colour type; BGR byte order is handled by png_set_bgr below.
        switch (rows.type) {
        case NYBASE_IMGTYPE_BINARY:
            colour = PNG_COLOR_TYPE_GRAY;
            depth = 1;
            break;
        case NYBASE_IMGTYPE_GRAY:
            colour = PNG_COLOR_TYPE_GRAY;
            break;
        case NYBASE_IMGTYPE_RGBA:
        case NYBASE_IMGTYPE_BGRA:
            colour = PNG_COLOR_TYPE_RGB_ALPHA;
            break;
        default:
            break;
        }
        png_set_IHDR(m_png, m_info, rows.width, rows.height, depth, colour, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // A pHYs chunk is always written from the source's resolution.
        png_set_pHYs(m_png, m_info, pixelsPerMetreFromDpi(source.xDpi),
                     pixelsPerMetreFromDpi(source.yDpi), PNG_RESOLUTION_METER);
        // Scanned pages: the Sub filter and a fast zlib level write an A4
        // colour page four times faster than the defaults, a seventh larger.
        png_set_filter(m_png, PNG_FILTER_TYPE_BASE, depth == 1 ? PNG_FILTER_NONE : PNG_FILTER_SUB);
        png_set_compression_level(m_png, 3);
        png_write_info(m_png, m_info);
        // Set after the header is written. It makes libpng swap blue and red as each row is
        // written, so BGR and BGRA rows are stored as RGB order.
        if (rows.type == NYBASE_IMGTYPE_BGR || rows.type == NYBASE_IMGTYPE_BGRA)
            png_set_bgr(m_png);
        for (NyUInt y = 0; y < rows.height; ++y)
            png_write_row(m_png, rows.row(y));
        png_write_end(m_png, m_info);
        return true;
    }

private:
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

NyResult writePng(NyImage image, const NyImgFmtSaveInfo&, const std::string&, OutputFile& out)
{
    SourcePixels source;
    // The image is brought to one of the six types libpng writes here; RGB is the fallback.
    if (const NyResult prepared =
            prepareSource(image,
                          {NYBASE_IMGTYPE_BINARY, NYBASE_IMGTYPE_GRAY, NYBASE_IMGTYPE_RGB,
                           NYBASE_IMGTYPE_BGR, NYBASE_IMGTYPE_RGBA, NYBASE_IMGTYPE_BGRA},
                          NYBASE_IMGTYPE_RGB, &source))
        return prepared;
    // Write errors in the file do not show in this result; OutputFile keeps them for commit().
    return encodePngTo(source, out);
}

// The list ends with a null pointer.
const char* const kSuffixes[] = {"png", nullptr};

} // namespace

NyResult encodePngTo(const SourcePixels& source, ByteSink& out)
{
    Encoder encoder;
    return encoder.encode(source, out) ? NYBASE_ERR_OK : NYIMGFMT_ERR_FORMAT;
}

const FormatCodec& pngCodec()
{
    // Built once, on first use. The reader parses the whole file held in memory, through PngReader
    // as its single page.
    static const FormatCodec codec{NYIMGFMT_TYPE_PNG,
                                   kSuffixes,
                                   matchesPng,
                                   openWholeFileReader<openSinglePage<PngReader, FileBytesPtr>>,
                                   writePng,
                                   nullptr,
                                   nullptr};
    return codec;
}

} // namespace nyimgfmt

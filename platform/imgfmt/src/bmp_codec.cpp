// Windows bitmaps: 1, 8, 24 and 32 bits per pixel, uncompressed (or with
// the standard bit fields at 32 bits).
#include "byte_order.h"
#include "output_file.h"
#include "raster_codecs.h"
#include "resolution.h"
#include "source_pixels.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace nyimgfmt {
namespace {

// The 'BM' file header is 14 bytes: the pixel-data offset sits at byte 10, and the info header,
// whose first four bytes give its size, starts right after it at byte 14.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
// Bit fields are accepted only at 32 bits, and only with the masks that parseMasks allows.
constexpr uint32_t kBiBitfields = 3;
// Size of the header written for 32-bit files, long enough to carry the alpha mask.
constexpr uint32_t kV4HeaderSize = 108;
constexpr uint32_t kInfoHeaderSize = 40;

// A palette entry in red, green, blue order; the file stores each entry blue first.
struct Rgb
{
    uint8_t r, g, b;
};

// What parseLayout learns from the headers, kept by the reader so that decode needs no second
// parse.
struct BmpLayout
{
    NyUInt width = 0;
    NyUInt height = 0;
    bool topDown = false;
    uint16_t bitCount = 0;
    bool hasAlpha = false;
    // Start of the pixel data, checked by parseLayout to lie within the file.
    uint32_t pixelOffset = 0;
    // Bytes from one row to the next: file rows padded to four bytes, or exactly width for the
    // expanded RLE8 indices.
    size_t rowSize = 0;
    bool rle8 = false; // run-length coded indices, bottom-up
    // Only the entries the file stores, at most 2^bitCount and never empty; decodeRow clamps
    // larger indices to the last one.
    std::vector<Rgb> palette;
    PageFacts facts;
};

bool isGray(const Rgb& c)
{
    return c.r == c.g && c.g == c.b;
}

// How the palette of a 1- or 8-bit file maps to an image type.
NyUInt paletteType(const BmpLayout& layout)
{
    // Any coloured entry makes the page BGR. Otherwise a 1-bit file whose two entries are black
    // and white, in either order, is binary: {white, black} gives BINARY and is inverted when
    // decoded. Any other gray palette gives GRAY.
    for (const Rgb& c : layout.palette) {
        if (!isGray(c))
            return NYBASE_IMGTYPE_BGR;
    }
    if (layout.bitCount == 1 && layout.palette.size() == 2 &&
        ((layout.palette[0].r == 0 && layout.palette[1].r == 255) ||
         (layout.palette[0].r == 255 && layout.palette[1].r == 0)))
        return NYBASE_IMGTYPE_BINARY;
    return NYBASE_IMGTYPE_GRAY;
}

bool matchesBmp(const uint8_t* head, size_t size)
{
    // 18 bytes are needed to read the info header size at offset 14; only the 12-byte core header
    // and headers of 40 bytes or more pass.
    return size >= 18 && head[0] == 'B' && head[1] == 'M' &&
           (readLe32(head + 14) == 12 || readLe32(head + 14) >= kInfoHeaderSize);
}

NyResult parseMasks(const uint8_t* masks, BmpLayout* layout, bool withAlpha)
{
    // Only the standard layout passes, with red, green and blue in the third, second and first
    // byte. An alpha mask of 0 means the fourth byte is padding, and 0xFF000000 makes the page
    // BGRA.
    if (readLe32(masks) != 0x00FF0000u || readLe32(masks + 4) != 0x0000FF00u ||
        readLe32(masks + 8) != 0x000000FFu)
        return NYIMGFMT_ERR_UNSUPPORTED;
    if (withAlpha) {
        const uint32_t alpha = readLe32(masks + 12);
        if (alpha != 0 && alpha != 0xFF000000u)
            return NYIMGFMT_ERR_UNSUPPORTED;
        layout->hasAlpha = alpha != 0;
    }
    return NYBASE_ERR_OK;
}

NyResult parseLayout(const std::vector<uint8_t>& file, BmpLayout* layout)
{
    const uint8_t* d = file.data();
    const size_t size = file.size();
    // 26 bytes hold the file header and the smallest, 12-byte, info header.
    if (size < kFileHeaderSize + 12 || d[0] != 'B' || d[1] != 'M')
        return NYBASE_ERR_FILEERROR;
    const uint32_t headerSize = readLe32(d + 14);
    if (headerSize != 12 && headerSize < kInfoHeaderSize)
        return NYBASE_ERR_FILEERROR;
    // Added in 64 bits, so a huge header size cannot wrap past the check.
    if (kFileHeaderSize + static_cast<uint64_t>(headerSize) > size)
        return NYBASE_ERR_FILEERROR;
    const uint8_t* h = d + kFileHeaderSize;
    int64_t width = 0;
    int64_t height = 0;
    uint32_t compression = kBiRgb;
    uint32_t colours = 0;
    size_t paletteEntrySize = 4;
    // The 12-byte core header has unsigned 16-bit sizes, no compression, no resolution and 3-byte
    // palette entries; longer headers have signed 32-bit sizes.
    if (headerSize == 12) {
        width = readLe16(h + 4);
        height = readLe16(h + 6);
        layout->bitCount = readLe16(h + 10);
        paletteEntrySize = 3;
    } else {
        width = static_cast<int32_t>(readLe32(h + 4));
        height = static_cast<int32_t>(readLe32(h + 8));
        layout->bitCount = readLe16(h + 14);
        compression = readLe32(h + 16);
        layout->facts.xDpi = dpiFromPixelsPerMetre(static_cast<int32_t>(readLe32(h + 24)));
        layout->facts.yDpi = dpiFromPixelsPerMetre(static_cast<int32_t>(readLe32(h + 28)));
        colours = readLe32(h + 32);
    }
    // A negative height marks rows stored top row first. Core headers are never top-down, since
    // their height is read unsigned.
    if (height < 0) {
        layout->topDown = true;
        height = -height;
    }
    if (width <= 0 || height <= 0)
        return NYBASE_ERR_FILEERROR;
    if (const NyResult sized = checkPictureSize(width, height))
        return sized;
    layout->width = static_cast<NyUInt>(width);
    layout->height = static_cast<NyUInt>(height);

    const uint16_t bits = layout->bitCount;
    if (bits != 1 && bits != 8 && bits != 24 && bits != 32)
        return NYIMGFMT_ERR_UNSUPPORTED;
    size_t tableOffset = kFileHeaderSize + headerSize;
    if (compression == kBiBitfields && bits == 32) {
        // The masks follow a 40-byte header; longer headers hold them.
        const bool inHeader = headerSize >= 52;
        // Masks that follow a 40-byte header must fit in the file, and the palette offset moves
        // past them.
        if (!inHeader && tableOffset + 12 > size)
            return NYBASE_ERR_FILEERROR;
        const uint8_t* masks = inHeader ? h + kInfoHeaderSize : d + tableOffset;
        // Only headers of 56 bytes or more carry the alpha mask, so shorter ones leave hasAlpha
        // false.
        if (const NyResult parsed = parseMasks(masks, layout, headerSize >= 56))
            return parsed;
        if (!inHeader)
            tableOffset += 12;
    } else if (compression == kBiRle8 && bits == 8 && !layout->topDown) {
        layout->rle8 = true;
    } else if (compression != kBiRgb) {
        return NYIMGFMT_ERR_UNSUPPORTED;
    }

    if (bits <= 8) {
        const uint32_t maximum = 1u << bits;
        // A count of 0, or one above 2^bits, means the full table. With 8 bits and 16 colours, 16
        // four-byte entries (64 bytes) are read; with 0 colours, 256 are read.
        const uint32_t count = colours == 0 || colours > maximum ? maximum : colours;
        if (tableOffset + static_cast<uint64_t>(count) * paletteEntrySize > size)
            return NYBASE_ERR_FILEERROR;
        layout->palette.resize(maximum, Rgb{0, 0, 0});
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* entry = d + tableOffset + i * paletteEntrySize;
            layout->palette[i] = Rgb{entry[2], entry[1], entry[0]};
        }
        layout->palette.resize(count);
    }
    layout->pixelOffset = readLe32(d + 10);
    // Width 100 at 24 bits gives (2400 + 31) / 32 * 4 = 300 bytes; at 1 bit it gives 16 bytes.
    layout->rowSize =
        layout->rle8 ? layout->width : (static_cast<size_t>(layout->width) * bits + 31) / 32 * 4;
    // Dividing instead of multiplying keeps rowSize * height from overflowing. RLE8 data has no
    // fixed length, so only its offset is checked here.
    if (layout->pixelOffset > size ||
        (!layout->rle8 && (size - layout->pixelOffset) / layout->rowSize < layout->height))
        return NYBASE_ERR_FILEERROR;

    layout->facts.width = layout->width;
    layout->facts.height = layout->height;
    if (bits <= 8)
        layout->facts.type = paletteType(*layout);
    else
        layout->facts.type = layout->hasAlpha ? NYBASE_IMGTYPE_BGRA : NYBASE_IMGTYPE_BGR;
    // Runs may skip whole rows; the picture must stay in proportion to the file.
    if (layout->rle8)
        return checkDecodedSize(layout->width, layout->height, layout->facts.type, size);
    return NYBASE_ERR_OK;
}

void decodeRow(const BmpLayout& layout, const uint8_t* in, NyByte* out)
{
    const NyUInt width = layout.width;
    const NyUInt type = layout.facts.type;
    // Binary rows are copied whole bytes at a time, padding bits included. When entry 0 is not
    // black the bits are inverted, so a set bit means the same as in a file whose palette lists
    // black first.
    if (layout.bitCount == 1 && type == NYBASE_IMGTYPE_BINARY) {
        const size_t bytes = (width + 7) / 8;
        if (layout.palette[0].r == 0) {
            std::memcpy(out, in, bytes);
        } else {
            for (size_t i = 0; i < bytes; ++i)
                out[i] = static_cast<NyByte>(~in[i]);
        }
        return;
    }
    if (layout.bitCount <= 8) {
        const std::vector<Rgb>& palette = layout.palette;
        const size_t last = palette.size() - 1;
        for (size_t x = 0; x < width; ++x) {
            // An 8-bit index is the byte itself; a 1-bit index is taken most significant bit
            // first.
            size_t index = layout.bitCount == 8 ? in[x] : (in[x / 8] >> (7 - x % 8)) & 1u;
            const Rgb& c = palette[index > last ? last : index];
            if (type == NYBASE_IMGTYPE_GRAY) {
                // A gray palette has r == g == b, so r alone gives the level.
                out[x] = c.r;
            } else {
                out[3 * x] = c.b;
                out[3 * x + 1] = c.g;
                out[3 * x + 2] = c.r;
            }
        }
        return;
    }
    // 24-bit rows, and 32-bit rows with alpha, are already in the page's BGR or BGRA byte order.
    if (layout.bitCount == 24 || layout.hasAlpha) {
        std::memcpy(out, in, static_cast<size_t>(width) * (layout.bitCount / 8));
        return;
    }
    // At 32 bits without alpha, the fourth byte of each pixel is padding and is dropped.
    for (size_t x = 0; x < width; ++x) {
        out[3 * x] = in[4 * x];
        out[3 * x + 1] = in[4 * x + 1];
        out[3 * x + 2] = in[4 * x + 2];
    }
}

// Pixels of a run that fit in the picture; writers pad rows, so runs may
// reach past the last column.
size_t pixelsInside(size_t x, size_t y, size_t count, NyUInt width, NyUInt height)
{
    // With width 10, x 8 and a run of 5, 2 pixels are written; a run that starts past the right
    // edge or below the last row writes none.
    if (y >= height || x >= width)
        return 0;
    return std::min<size_t>(count, width - x);
}

// Expands run-length coded indices into rows of width bytes, bottom row
// first; pixels that the runs skip keep index 0. False when the data ends
// before its end-of-bitmap mark.
bool expandRle8(const uint8_t* data, size_t size, NyUInt width, NyUInt height,
                std::vector<uint8_t>* indices)
{
    // Indices start at 0, so pixels that no code reaches take palette entry 0.
    indices->assign(static_cast<size_t>(width) * height, 0);
    size_t x = 0;
    size_t y = 0;
    size_t i = 0;
    // Each code is two bytes. A nonzero count repeats the second byte that many times. A zero
    // count is an escape whose second byte means end of row (0), end of bitmap (1), a move by the
    // next two bytes (2), or a literal run of that many indices (3 to 255).
    while (i + 2 <= size) {
        const uint8_t count = data[i];
        const uint8_t value = data[i + 1];
        i += 2;
        if (count > 0) {
            const size_t inside = pixelsInside(x, y, count, width, height);
            std::memset(indices->data() + y * width + x, value, inside);
            // x may run past width; pixelsInside then clips later runs to nothing until an end of
            // row resets x.
            x += count;
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (i + 2 > size)
                return false;
            x += data[i];
            y += data[i + 1];
            i += 2;
        } else {
            // Literal runs are padded to an even length, so 3 indices take 4 bytes and 4 indices
            // take 4.
            const size_t padded = (value + 1u) & ~1u;
            if (i + padded > size)
                return false;
            const size_t inside = pixelsInside(x, y, value, width, height);
            std::memcpy(indices->data() + y * width + x, data + i, inside);
            x += value;
            i += padded;
        }
    }
    return false;
}

class BmpReader final : public PageReader
{
public:
    BmpReader(FileBytesPtr file, BmpLayout layout)
        : m_file(std::move(file)), m_layout(std::move(layout))
    {}

    NyUInt pageCount() const override { return 1; }

    // The single page's facts come from the parse, so the page number is not used.
    NyResult measure(NyUInt, PageFacts* facts) override
    {
        *facts = m_layout.facts;
        return NYBASE_ERR_OK;
    }

    NyResult decode(NyUInt, const PageRequest& request, ImageHolder* image) override
    {
        const PageFacts& facts = m_layout.facts;
        // A request origin of 0 keeps the file's own row order.
        const NyUInt fileOrigin = m_layout.topDown ? NYBASE_IMGORIGIN_TOP : NYBASE_IMGORIGIN_BOTTOM;
        const NyUInt origin = request.origin != 0 ? request.origin : fileOrigin;
        if (const NyResult made = createImage(facts.width, facts.height, facts.type, origin,
                                              facts.xDpi, facts.yDpi, image))
            return made;
        const PixelRows rows = pixelRows(image->get());
        // m_file is held for the reader's life, so this pointer stays valid, and pixelOffset was
        // checked against the file size.
        const uint8_t* pixels = m_file->data.data() + m_layout.pixelOffset;
        std::vector<uint8_t> expanded;
        if (m_layout.rle8) {
            // Expanded indices are width bytes per row, matching rowSize for RLE8 layouts, with
            // the bottom row first as in every RLE8 file this codec accepts.
            if (!expandRle8(pixels, m_file->data.size() - m_layout.pixelOffset, facts.width,
                            facts.height, &expanded))
                return NYBASE_ERR_FILEERROR;
            pixels = expanded.data();
        }
        for (NyUInt y = 0; y < facts.height; ++y) {
            // A top-down file gives row y directly; a bottom-up file stores the last row first, so
            // row y is read from height - 1 - y.
            const NyUInt fileRow = m_layout.topDown ? y : facts.height - 1 - y;
            decodeRow(m_layout, pixels + fileRow * m_layout.rowSize, rows.row(y));
        }
        return NYBASE_ERR_OK;
    }

private:
    FileBytesPtr m_file;
    BmpLayout m_layout;
};

NyResult openBmpReader(FileBytesPtr file, std::unique_ptr<PageReader>* reader)
{
    BmpLayout layout;
    // On a parse error *reader is left as it was.
    if (const NyResult parsed = parseLayout(file->data, &layout))
        return parsed;
    *reader = std::make_unique<BmpReader>(std::move(file), std::move(layout));
    return NYBASE_ERR_OK;
}

std::vector<uint8_t> headerFor(const SourcePixels& source, uint16_t bits, size_t rowSize)
{
    // Builds everything before the pixel data: the file header, the info header and any palette.
    // 32-bit output uses the 108-byte header so it can state an alpha mask. At 8 bits the offset
    // is 14 + 40 + 1024 = 1078.
    const bool alpha = bits == 32;
    const uint32_t paletteSize = bits == 1 ? 2 * 4 : bits == 8 ? 256 * 4 : 0;
    const uint32_t infoSize = alpha ? kV4HeaderSize : kInfoHeaderSize;
    const uint32_t offset = static_cast<uint32_t>(kFileHeaderSize + infoSize + paletteSize);
    const uint64_t imageSize = static_cast<uint64_t>(rowSize) * source.rows.height;

    std::vector<uint8_t> h;
    h.reserve(offset);
    h.push_back('B');
    h.push_back('M');
    // writeBmp keeps imageSize below 0xFFFFFFFF - 2048, so adding an offset of at most 1078 still
    // fits in 32 bits.
    appendLe32(h, static_cast<uint32_t>(offset + imageSize));
    appendLe32(h, 0);
    appendLe32(h, offset);
    appendLe32(h, infoSize);
    appendLe32(h, source.rows.width);
    // The height is positive, so rows are written bottom row first.
    appendLe32(h, source.rows.height); // bottom-up
    appendLe16(h, 1);
    appendLe16(h, bits);
    appendLe32(h, alpha ? kBiBitfields : kBiRgb);
    appendLe32(h, static_cast<uint32_t>(imageSize));
    appendLe32(h, pixelsPerMetreFromDpi(source.xDpi));
    appendLe32(h, pixelsPerMetreFromDpi(source.yDpi));
    appendLe32(h, paletteSize / 4);
    appendLe32(h, 0);
    if (alpha) {
        appendLe32(h, 0x00FF0000u);
        appendLe32(h, 0x0000FF00u);
        appendLe32(h, 0x000000FFu);
        appendLe32(h, 0xFF000000u);
        appendLe32(h, 0x73524742u); // 'sRGB'
        // Zeros fill the rest of the 108-byte header after the masks and the colour space type.
        h.resize(kFileHeaderSize + kV4HeaderSize, 0);
    }
    // In the 1-bit palette, index 0 is black and index 1 is white, the black-first order that
    // decodeRow copies without inverting.
    if (bits == 1) {
        appendLe32(h, 0x00000000u);
        appendLe32(h, 0x00FFFFFFu);
    } else if (bits == 8) {
        // Gray ramp: entry level holds blue, green and red all equal to level.
        for (uint32_t level = 0; level < 256; ++level)
            appendLe32(h, level * 0x010101u);
    }
    return h;
}

NyResult writeBmp(NyImage image, const NyImgFmtSaveInfo&, const std::string&, OutputFile& out)
{
    const NyUInt type = imageType(image);
    // RGBA falls back to BGRA so its alpha is kept; other types outside the list fall back to BGR.
    const NyUInt fallback = type == NYBASE_IMGTYPE_RGBA ? NYBASE_IMGTYPE_BGRA : NYBASE_IMGTYPE_BGR;
    SourcePixels source;
    if (const NyResult prepared = prepareSource(
            image,
            {NYBASE_IMGTYPE_BINARY, NYBASE_IMGTYPE_GRAY, NYBASE_IMGTYPE_BGR, NYBASE_IMGTYPE_BGRA},
            fallback, &source))
        return prepared;
    const PixelRows& rows = source.rows;
    // Binary maps to 1 bit, gray to 8 bits with a ramp palette, BGR to 24 bits and BGRA to 32 bits
    // with bit fields.
    const uint16_t bits = rows.type == NYBASE_IMGTYPE_BINARY ? 1
                          : rows.type == NYBASE_IMGTYPE_GRAY ? 8
                          : rows.type == NYBASE_IMGTYPE_BGR  ? 24
                                                             : 32;
    const size_t rowSize = (static_cast<size_t>(rows.width) * bits + 31) / 32 * 4;
    // Keeps the image size, and with it the 32-bit file size field, from overflowing.
    if (static_cast<uint64_t>(rowSize) * rows.height > 0xFFFFFFFFu - 2048)
        return NYIMGFMT_ERR_TOOLARGE;
    const std::vector<uint8_t> header = headerFor(source, bits, rowSize);
    out.write(header.data(), header.size());
    // These are the bytes of real pixel data per row. Bytes from used up to rowSize stay zero,
    // since row is never written past used.
    const size_t used = (static_cast<size_t>(rows.width) * bits + 7) / 8;
    std::vector<uint8_t> row(rowSize, 0);
    for (NyUInt i = 0; i < rows.height; ++i) {
        std::memcpy(row.data(), rows.row(rows.height - 1 - i), used);
        if (bits == 1 && rows.width % 8 != 0)
            row[used - 1] &= static_cast<uint8_t>(0xFF00u >> (rows.width % 8));
        out.write(row.data(), rowSize);
    }
    return NYBASE_ERR_OK;
}

// The suffix list ends with nullptr, as FormatCodec requires.
const char* const kSuffixes[] = {"bmp", nullptr};

} // namespace

const FormatCodec& bmpCodec()
{
    // Reads the whole file before parsing and writes single images only, with no multi-page writer
    // and no page encoder.
    static const FormatCodec codec{
        NYIMGFMT_TYPE_BMP, kSuffixes, matchesBmp, openWholeFileReader<openBmpReader>,
        writeBmp,          nullptr,   nullptr};
    return codec;
}

} // namespace nyimgfmt

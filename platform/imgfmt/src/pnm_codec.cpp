// Netpbm images: PBM, PGM and PPM, plain (P1-P3) and raw (P4-P6). The files
// store no resolution.
#include "output_file.h"
#include "raster_codecs.h"
#include "source_pixels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace nyimgfmt {
namespace {

struct PnmHeader
{
    // The character after 'P' in the magic number.
    char kind = 0; // '1'..'6'
    NyUInt width = 0;
    NyUInt height = 0;
    // Stays 1 for bitmaps, whose headers have no maximum value.
    uint32_t maxValue = 1;
    // Byte offset of the first raster byte or digit.
    size_t rasterOffset = 0;
    PageFacts facts;
};

class TextCursor
{
public:
    TextCursor(const uint8_t* data, size_t size, size_t position)
        : m_data(data), m_size(size), m_position(position)
    {}

    // Skips white space and comments; false at the end of the data.
    bool skipSpace()
    {
        while (m_position < m_size) {
            const uint8_t c = m_data[m_position];
            if (c == '#') {
                // A comment runs up to the end of its line; the line break itself is skipped on
                // the next pass.
                while (m_position < m_size && m_data[m_position] != '\n' &&
                       m_data[m_position] != '\r')
                    ++m_position;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
                ++m_position;
            } else {
                return true;
            }
        }
        return false;
    }

    bool number(uint32_t* value)
    {
        // Fails at the end of the data or when the next non-space byte is not a digit.
        if (!skipSpace() || m_data[m_position] < '0' || m_data[m_position] > '9')
            return false;
        uint64_t result = 0;
        while (m_position < m_size && m_data[m_position] >= '0' && m_data[m_position] <= '9') {
            result = result * 10 + (m_data[m_position] - '0');
            // Stops once the value passes 32 bits. Example: "4294967296" fails, and "4294967295"
            // is accepted.
            if (result > 0xFFFFFFFFu)
                return false;
            ++m_position;
        }
        *value = static_cast<uint32_t>(result);
        return true;
    }

    // One plain-PBM digit, which needs no white space around it.
    bool bit(uint8_t* value)
    {
        // Plain PBM digits may run together, for example "0110", so only one character is taken.
        if (!skipSpace() || (m_data[m_position] != '0' && m_data[m_position] != '1'))
            return false;
        *value = m_data[m_position++] - '0';
        return true;
    }

    size_t position() const { return m_position; }
    size_t remaining() const { return m_size - m_position; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position;
};

bool matchesPnm(const uint8_t* head, size_t size)
{
    // The third byte must be white space or '#'. Example: "P6x" and "P7" do not match.
    if (size < 3 || head[0] != 'P' || head[1] < '1' || head[1] > '6')
        return false;
    const uint8_t c = head[2];
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '#';
}

bool isBitmap(char kind)
{
    return kind == '1' || kind == '4';
}

bool isColour(char kind)
{
    return kind == '3' || kind == '6';
}

bool isPlain(char kind)
{
    // Holds only for kinds '1' to '6', which matchesPnm guarantees.
    return kind <= '3';
}

// Parses the header at the start of data, which holds the file's first size
// bytes of fileSize.
NyResult parseHeader(const uint8_t* data, size_t size, uint64_t fileSize, PnmHeader* header)
{
    if (!matchesPnm(data, size))
        return NYBASE_ERR_FILEERROR;
    header->kind = static_cast<char>(data[1]);
    // Parsing starts after the two-byte magic number.
    TextCursor cursor(data, size, 2);
    uint32_t width = 0;
    uint32_t height = 0;
    if (!cursor.number(&width) || !cursor.number(&height))
        return NYBASE_ERR_FILEERROR;
    // Bitmaps have no maximum value. Values of 0 or above 65535 are refused.
    if (!isBitmap(header->kind) &&
        (!cursor.number(&header->maxValue) || header->maxValue == 0 || header->maxValue > 65535))
        return NYBASE_ERR_FILEERROR;
    if (const NyResult sized = checkPictureSize(width, height))
        return sized;
    header->width = width;
    header->height = height;
    // One white-space byte ends the header of a raw image.
    header->rasterOffset = cursor.position() + (isPlain(header->kind) ? 0 : 1);
    // This check keeps the subtraction below from wrapping.
    if (header->rasterOffset > fileSize)
        return NYBASE_ERR_FILEERROR;

    // 64 bits keep width × height × 3 from overflowing.
    const uint64_t samples =
        static_cast<uint64_t>(width) * height * (isColour(header->kind) ? 3 : 1);
    const uint64_t available = fileSize - header->rasterOffset;
    uint64_t needed = 0;
    // Example: P4 of 10×2 needs 2 bytes a row, 4 in all. Plain text needs at least one digit per
    // sample with one separator between samples: 3 samples need "0 0 0", 5 bytes. Raw samples take
    // 2 bytes when the maximum value is above 255.
    if (header->kind == '4')
        needed = (static_cast<uint64_t>(width) + 7) / 8 * height;
    else if (isPlain(header->kind))
        needed = header->kind == '1' ? samples : samples * 2 - 1; // digits and separators
    else
        needed = samples * (header->maxValue > 255 ? 2 : 1);
    if (available < needed)
        return NYBASE_ERR_FILEERROR;

    header->facts.width = width;
    header->facts.height = height;
    header->facts.type = isBitmap(header->kind)   ? NYBASE_IMGTYPE_BINARY
                         : isColour(header->kind) ? NYBASE_IMGTYPE_RGB
                                                  : NYBASE_IMGTYPE_GRAY;
    return NYBASE_ERR_OK;
}

uint8_t scaled(uint32_t value, uint32_t maxValue)
{
    // Rounds to the nearest level. Example: 7 of 15 gives (1785 + 7) / 15 = 119. Values up to
    // 65535 keep the product within 32 bits.
    return static_cast<uint8_t>((value * 255u + maxValue / 2) / maxValue);
}

// Raw rasters are read from the file straight into the image's rows; plain
// ones, which are text, from the whole file in memory.
class PnmReader final : public PageReader
{
public:
    PnmReader(InputFilePtr file, FileBytesPtr text, PnmHeader header)
        : m_file(std::move(file)), m_text(std::move(text)), m_header(header)
    {}

    NyUInt pageCount() const override { return 1; }

    NyResult measure(NyUInt, PageFacts* facts) override
    {
        *facts = m_header.facts;
        return NYBASE_ERR_OK;
    }

    NyResult decode(NyUInt, const PageRequest& request, ImageHolder* image) override
    {
        const PageFacts& facts = m_header.facts;
        // With no origin requested, the image is top-down, as the file stores it.
        const NyUInt origin = request.origin != 0 ? request.origin : NYBASE_IMGORIGIN_TOP;
        if (const NyResult made = createImage(facts.width, facts.height, facts.type, origin,
                                              facts.xDpi, facts.yDpi, image))
            return made;
        const PixelRows rows = pixelRows(image->get());
        return isPlain(m_header.kind) ? decodePlain(rows) : decodeRaw(rows);
    }

private:
    // A file that shrank since it was opened ends the decoding as damaged.
    NyResult decodeRaw(const PixelRows& rows) const
    {
        const uint32_t maxValue = m_header.maxValue;
        const size_t perRow = m_header.kind == '4' ? (rows.width + 7) / 8
                                                   : static_cast<size_t>(rows.width) *
                                                         (isColour(m_header.kind) ? 3 : 1);
        const size_t fileRow = maxValue > 255 ? perRow * 2 : perRow;
        // When the stored rows match the image's rows exactly, the whole raster is read in one
        // call. Example: P4 10 pixels wide with a stride of 2.
        if (maxValue <= 255 && !rows.bottomUp && rows.stride == perRow)
            return m_file->readExactly(m_header.rasterOffset, rows.data, perRow * rows.height)
                       ? finishRaw(rows, perRow)
                       : NYBASE_ERR_FILEERROR;
        // The staging row is needed only for 16-bit samples, which are narrowed while being
        // copied.
        std::vector<uint8_t> wide(maxValue > 255 ? fileRow : 0);
        for (NyUInt y = 0; y < rows.height; ++y) {
            NyByte* out = rows.row(y);
            const uint64_t offset = m_header.rasterOffset + static_cast<uint64_t>(fileRow) * y;
            if (!m_file->readExactly(offset, maxValue > 255 ? wide.data() : out, fileRow))
                return NYBASE_ERR_FILEERROR;
            if (maxValue > 255) {
                for (size_t i = 0; i < perRow; ++i) {
                    // Samples are big-endian. Values above the maximum are clamped before scaling.
                    const uint32_t value = wide[2 * i] << 8 | wide[2 * i + 1];
                    out[i] = scaled(std::min(value, maxValue), maxValue);
                }
            }
        }
        return finishRaw(rows, perRow);
    }

    // Bytes read as stored, changed in place: PBM keeps 1 for black, and
    // levels below 255 are stretched.
    NyResult finishRaw(const PixelRows& rows, size_t perRow) const
    {
        const uint32_t maxValue = m_header.maxValue;
        // Nothing is left to do for 8-bit samples with a maximum of 255, or for 16-bit samples,
        // which were scaled while read.
        if (m_header.kind != '4' && maxValue >= 255)
            return NYBASE_ERR_OK;
        for (NyUInt y = 0; y < rows.height; ++y) {
            NyByte* out = rows.row(y);
            // Example: a maximum of 100 and a byte of 50 give (12750 + 50) / 100 = 128.
            for (size_t i = 0; i < perRow; ++i)
                out[i] = m_header.kind == '4'
                             ? static_cast<NyByte>(~out[i])
                             : scaled(std::min<uint32_t>(out[i], maxValue), maxValue);
        }
        return NYBASE_ERR_OK;
    }

    NyResult decodePlain(const PixelRows& rows) const
    {
        const std::vector<uint8_t>& data = m_text->data;
        TextCursor cursor(data.data(), data.size(), m_header.rasterOffset);
        const size_t perRow = static_cast<size_t>(rows.width) * (isColour(m_header.kind) ? 3 : 1);
        for (NyUInt y = 0; y < rows.height; ++y) {
            NyByte* out = rows.row(y);
            if (m_header.kind == '1') {
                // The row starts white and each '1' clears its bit. Example: x = 10 clears mask
                // 0x20 in byte 1. Padding bits stay set.
                std::memset(out, 0xFF, (rows.width + 7) / 8);
                for (NyUInt x = 0; x < rows.width; ++x) {
                    uint8_t black = 0;
                    if (!cursor.bit(&black))
                        return NYBASE_ERR_FILEERROR;
                    if (black)
                        out[x / 8] &= static_cast<NyByte>(~(0x80u >> (x % 8)));
                }
                continue;
            }
            for (size_t i = 0; i < perRow; ++i) {
                uint32_t value = 0;
                // Samples above the header's maximum count as damage rather than being clamped.
                if (!cursor.number(&value) || value > m_header.maxValue)
                    return NYBASE_ERR_FILEERROR;
                out[i] = scaled(value, m_header.maxValue);
            }
        }
        return NYBASE_ERR_OK;
    }

    InputFilePtr m_file;
    // Raw files read from m_file as needed; plain files decode from m_text.
    FileBytesPtr m_text; // plain files only
    PnmHeader m_header;
};

// Room for the header of a raw file; one whose comments need more is parsed
// from the whole file.
constexpr size_t kHeaderBytes = 4096;

NyResult openPnmReader(InputFilePtr file, std::unique_ptr<PageReader>* reader)
{
    // At most kHeaderBytes are read for the first parse.
    std::vector<uint8_t> head(static_cast<size_t>(std::min<uint64_t>(file->size(), kHeaderBytes)));
    if (!file->readExactly(0, head.data(), head.size()))
        return NYIMGFMT_ERR_READ;
    PnmHeader header;
    // The real file size is passed so the raster-size checks cover the whole file.
    NyResult parsed = parseHeader(head.data(), head.size(), file->size(), &header);
    // The header is whole when the byte that ends it was within the head.
    const bool headerWhole = head.size() == file->size() ||
                             (parsed == NYBASE_ERR_OK && header.rasterOffset <= head.size());
    FileBytesPtr text;
    // The whole file is read when the header may run past the bytes read, or when the raster is
    // plain text. Example: a raw file with 5000 bytes of comments is parsed again from the whole
    // file.
    if (!headerWhole || (parsed == NYBASE_ERR_OK && isPlain(header.kind))) {
        if (const NyResult read = file->wholeFile(&text))
            return read;
        // The header is cleared first because the failed first parse may have filled some fields.
        header = PnmHeader{};
        parsed = parseHeader(text->data.data(), text->data.size(), text->data.size(), &header);
        // Raw rasters are read from the file, so the text copy is dropped.
        if (parsed == NYBASE_ERR_OK && !isPlain(header.kind))
            text.reset();
    }
    if (parsed != NYBASE_ERR_OK)
        return parsed;
    *reader = std::make_unique<PnmReader>(std::move(file), std::move(text), header);
    return NYBASE_ERR_OK;
}

// The variant by suffix; without one, by what the image holds.
char rawKindFor(NyImage image, const std::string& suffix)
{
    // Only raw variants are written; the suffix picks one, and otherwise the image's type decides.
    if (suffix == "pbm")
        return '4';
    if (suffix == "pgm")
        return '5';
    if (suffix == "ppm")
        return '6';
    const NyUInt type = imageType(image);
    return type == NYBASE_IMGTYPE_BINARY ? '4' : type == NYBASE_IMGTYPE_GRAY ? '5' : '6';
}

NyResult writePnm(NyImage image, const NyImgFmtSaveInfo&, const std::string& suffix,
                  OutputFile& out)
{
    const char kind = rawKindFor(image, suffix);
    const NyUInt type = kind == '4'   ? NYBASE_IMGTYPE_BINARY
                        : kind == '5' ? NYBASE_IMGTYPE_GRAY
                                      : NYBASE_IMGTYPE_RGB;
    SourcePixels source;
    // The image is converted to the single type the chosen variant stores.
    if (const NyResult prepared = prepareSource(image, {type}, type, &source))
        return prepared;
    const PixelRows& rows = source.rows;
    char header[64];
    // Example: a gray page 10×2 gives "P5\n10 2\n255\n". Bitmaps have no maximum-value line.
    const int length = std::snprintf(header, sizeof header, "P%c\n%u %u\n%s", kind, rows.width,
                                     rows.height, kind == '4' ? "" : "255\n");
    out.write(header, static_cast<size_t>(length));
    const size_t rowBytes = kind == '4'   ? (rows.width + 7) / 8
                            : kind == '5' ? rows.width
                                          : static_cast<size_t>(rows.width) * 3;
    // The inverted row buffer is needed only for P4.
    std::vector<uint8_t> bits(kind == '4' ? rowBytes : 0);
    for (NyUInt y = 0; y < rows.height; ++y) {
        const NyByte* row = rows.row(y);
        if (kind != '4') {
            // Gray and RGB rows are written exactly as stored.
            out.write(row, rowBytes);
            continue;
        }
        // PBM keeps 1 for black; the padding bits stay 0.
        for (size_t i = 0; i < rowBytes; ++i)
            bits[i] = static_cast<uint8_t>(~row[i]);
        if (rows.width % 8 != 0)
            bits[rowBytes - 1] &= static_cast<uint8_t>(0xFF00u >> (rows.width % 8));
        out.write(bits.data(), rowBytes);
    }
    // Write errors stay in the OutputFile and are reported by its commit().
    return NYBASE_ERR_OK;
}

// The list ends with a null pointer.
const char* const kSuffixes[] = {"pbm", "pgm", "ppm", nullptr};

} // namespace

const FormatCodec& pnmCodec()
{
    // Built once, on first use, with the reader and writer defined in this file.
    static const FormatCodec codec{NYIMGFMT_TYPE_PNM, kSuffixes, matchesPnm, openPnmReader,
                                   writePnm,          nullptr,   nullptr};
    return codec;
}

} // namespace nyimgfmt

/*
 * Turns an image into palette indices for the GIF encoder. indexFrame chooses the pixel type to
 * work from, has prepareSource convert the image to it, and sends the rows to one of three paths:
 * bilevel and gray pages map each level to a fixed palette entry, while colour pages are quantised
 * by giflib and, when keyed or with alpha, get one extra entry for transparent pixels. Calls into
 * giflib's quantiser are serialised through one process-wide mutex.
 */
#include "gif_palette.h"

#include "source_pixels.h"

#include <algorithm>
#include <mutex>

namespace nyimgfmt {
namespace {

// giflib's quantiser keeps its sort axis in a static variable.
std::mutex& quantiserLock()
{
    // A function-local static is built on first use, so the lock exists before any thread
    // quantises.
    static std::mutex lock;
    return lock;
}

bool hasAlpha(NyUInt type)
{
    // Only RGBA counts: indexFrame asks for RGBA rather than BGRA, so indexColour never sees BGRA
    // rows.
    return type == NYBASE_IMGTYPE_RGBA;
}

void indexBilevel(const PixelRows& rows, IndexedFrame* frame)
{
    // Bits are taken most significant first, so pixel 10 is bit 7 - 2 = 5 of byte 1; a set bit
    // picks the white entry.
    frame->palette = {GifColorType{0, 0, 0}, GifColorType{255, 255, 255}};
    for (NyUInt y = 0; y < rows.height; ++y) {
        const NyByte* row = rows.row(y);
        uint8_t* out = frame->indices.data() + static_cast<size_t>(y) * rows.width;
        for (NyUInt x = 0; x < rows.width; ++x)
            out[x] = (row[x / 8] >> (7 - x % 8)) & 1u;
    }
}

void indexGray(const PixelRows& rows, IndexedFrame* frame)
{
    // Identity palette: each gray level is its own index, so the copy below needs no lookup.
    frame->palette.resize(256);
    for (int level = 0; level < 256; ++level) {
        const auto value = static_cast<GifByteType>(level);
        frame->palette[level] = GifColorType{value, value, value};
    }
    for (NyUInt y = 0; y < rows.height; ++y) {
        const NyByte* row = rows.row(y);
        std::copy(row, row + rows.width,
                  frame->indices.begin() + static_cast<ptrdiff_t>(y) * rows.width);
    }
}

bool isTransparent(const NyByte* pixel, size_t channels, NyUInt transparentColor)
{
    // Alpha below 128 counts as transparent whether or not a key is given.
    if (channels == 4 && pixel[3] < 128)
        return true;
    // The key's low 24 bits are compared as 0xRRGGBB with the pixel's first three bytes, which are
    // red, green, blue in RGB and RGBA rows; the key's top byte is ignored.
    return transparentColor != NYIMGFMT_GIF_NO_TRANSPARENCY &&
           ((static_cast<NyUInt>(pixel[0]) << 16) | (pixel[1] << 8) | pixel[2]) ==
               (transparentColor & 0xFFFFFFu);
}

NyResult indexColour(const PixelRows& rows, NyUInt transparentColor, IndexedFrame* frame)
{
    const size_t channels = hasAlpha(rows.type) ? 4 : 3;
    const bool mayBeTransparent = channels == 4 || transparentColor != NYIMGFMT_GIF_NO_TRANSPARENCY;
    const size_t count = static_cast<size_t>(rows.width) * rows.height;
    // GifQuantizeBuffer takes separate red, green and blue planes of width * height bytes each.
    std::vector<GifByteType> red(count);
    std::vector<GifByteType> green(count);
    std::vector<GifByteType> blue(count);
    for (NyUInt y = 0; y < rows.height; ++y) {
        const NyByte* row = rows.row(y);
        const size_t base = static_cast<size_t>(y) * rows.width;
        for (NyUInt x = 0; x < rows.width; ++x) {
            red[base + x] = row[channels * x];
            green[base + x] = row[channels * x + 1];
            blue[base + x] = row[channels * x + 2];
        }
    }
    // One entry stays free for the transparent pixels.
    int colours = mayBeTransparent ? 255 : 256;
    // Room for as many entries as the quantiser may fill; trimmed to the count it reports once it
    // returns.
    frame->palette.resize(256);
    {
        std::lock_guard<std::mutex> guard(quantiserLock());
        // colours goes in as the most the quantiser may use and comes back as the number it used.
        if (GifQuantizeBuffer(rows.width, rows.height, &colours, red.data(), green.data(),
                              blue.data(), frame->indices.data(), frame->palette.data()) != GIF_OK)
            return NYIMGFMT_ERR_FORMAT;
    }
    frame->palette.resize(colours);
    if (!mayBeTransparent)
        return NYBASE_ERR_OK;
    bool anyTransparent = false;
    // The transparent entry goes straight after the quantised ones: if 200 colours were used,
    // transparent pixels take index 200 and the palette grows to 201. colours is at most 255 on
    // this path, so the index fits a byte.
    const auto transparent = static_cast<uint8_t>(colours);
    for (NyUInt y = 0; y < rows.height; ++y) {
        const NyByte* row = rows.row(y);
        uint8_t* out = frame->indices.data() + static_cast<size_t>(y) * rows.width;
        for (NyUInt x = 0; x < rows.width; ++x) {
            // Overwrites the quantised index of each transparent pixel; the others keep theirs.
            if (isTransparent(row + channels * x, channels, transparentColor)) {
                out[x] = transparent;
                anyTransparent = true;
            }
        }
    }
    // Without any transparent pixel the palette stays as quantised and transparentIndex stays at
    // none.
    if (anyTransparent) {
        frame->palette.push_back(GifColorType{0, 0, 0});
        frame->transparentIndex = transparent;
    }
    return NYBASE_ERR_OK;
}

} // namespace

NyResult indexFrame(NyImage image, NyUInt transparentColor, IndexedFrame* frame)
{
    const NyUInt type = imageType(image);
    // Type values from BGR on are taken as colour.
    const bool colour = type >= NYBASE_IMGTYPE_BGR;
    const bool keyed = transparentColor != NYIMGFMT_GIF_NO_TRANSPARENCY;
    // A colour key needs colour pixels to be compared with.
    NyUInt wanted = type;
    // Colour pages, and keyed pages even if gray or bilevel, are worked on as RGB, or RGBA when
    // the image has alpha; an unkeyed gray or bilevel page keeps its type.
    if (colour || keyed)
        wanted = type == NYBASE_IMGTYPE_BGRA || type == NYBASE_IMGTYPE_RGBA ? NYBASE_IMGTYPE_RGBA
                                                                            : NYBASE_IMGTYPE_RGB;
    SourcePixels source;
    if (const NyResult prepared = prepareSource(image, {wanted}, wanted, &source))
        return prepared;
    const PixelRows& rows = source.rows;
    frame->width = rows.width;
    frame->height = rows.height;
    // Set before indexColour, which changes it only when it finds transparent pixels.
    frame->transparentIndex = NO_TRANSPARENT_COLOR;
    // One zeroed index per pixel, filled in place by the path chosen below.
    frame->indices.assign(static_cast<size_t>(rows.width) * rows.height, 0);
    if (rows.type == NYBASE_IMGTYPE_BINARY)
        indexBilevel(rows, frame);
    else if (rows.type == NYBASE_IMGTYPE_GRAY)
        indexGray(rows, frame);
    else
        return indexColour(rows, transparentColor, frame);
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt

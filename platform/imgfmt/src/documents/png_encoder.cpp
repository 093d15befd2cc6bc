/*
 * Encodes a page's rows as a PNG into a byte vector through libpng, with a write callback that
 * appends to the vector. Binary pages become 1-bit gray, RGB pages 8-bit RGB and any other type
 * 8-bit gray, and the page's DPI goes into the pHYs chunk.
 */
#include "page_codecs.h"

#include "resolution.h"

#include <csetjmp>
#include <png.h>

namespace nyimgfmt::documents {
namespace {

void appendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

void ignoreWarning(png_structp, png_const_charp) {}

// Kept free of C++ objects with destructors: libpng longjmps out on errors.
bool writeRows(const SourcePixels& page, Bytes* out)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // No error handler is given, so on an error in any later call libpng longjmps back to here;
    // both structs are then destroyed and false is returned.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendToBytes, flushNothing);
    const NyUInt type = page.rows.type;
    const int bitDepth = type == NYBASE_IMGTYPE_BINARY ? 1 : 8;
    const int colourType = type == NYBASE_IMGTYPE_RGB ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY;
    png_set_IHDR(png, info, page.rows.width, page.rows.height, bitDepth, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, pixelsPerMetreFromDpi(page.xDpi), pixelsPerMetreFromDpi(page.yDpi),
                 PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (NyUInt y = 0; y < page.rows.height; ++y) {
        // Rows go top to bottom, one call each, with no interlacing.
        png_write_row(png, page.rows.row(y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

NyResult encodePng(const SourcePixels& page, Bytes* out)
{
    // Cleared so that the PNG starts at the front of the vector.
    out->clear();
    return writeRows(page, out) ? NYBASE_ERR_OK : NYIMGFMT_ERR_FORMAT;
}

} // namespace nyimgfmt::documents

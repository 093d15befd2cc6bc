/*
 * Compresses a gray or RGB page to an in-memory JPEG with libjpeg. compressRows does all libjpeg
 * work inside one setjmp frame, and any libjpeg error jumps back to that frame through
 * jumpOnError. encodeJpeg copies the result into the output and releases libjpeg's buffer whether
 * or not compression finished.
 */
#include "page_codecs.h"

#include "save_defaults.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace nyimgfmt::documents {
namespace {

// libjpeg reports fatal errors through error_exit, which must not return:
// it jumps back to the call that set the buffer.
struct JpegErrorManager
{
    jpeg_error_mgr base;
    jmp_buf jump;
};

void jumpOnError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    longjmp(manager->jump, 1);
}

void ignoreMessage(j_common_ptr, int) {}

// JFIF stores density in 16 bits, so 70000 dpi is written as 65535.
UINT16 densityOf(NyUInt dpi)
{
    return static_cast<UINT16>(dpi > 65535 ? 65535 : dpi);
}

// Kept free of C++ objects with destructors: longjmp leaves this frame.
bool compressRows(const SourcePixels& page, int quality, unsigned char** buffer,
                  unsigned long* size)
{
    jpeg_compress_struct info{};
    JpegErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpOnError;
    errors.base.emit_message = ignoreMessage;
    // Reached again by longjmp on any libjpeg error; the compressor is destroyed and the partial
    // output is dropped.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = page.rows.width;
    info.image_height = page.rows.height;
    const bool gray = page.rows.type == NYBASE_IMGTYPE_GRAY;
    info.input_components = gray ? 1 : 3;
    info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the component count and colour space must be set
    // before it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Unit 1 marks the densities as dots per inch.
    info.density_unit = 1;
    info.X_density = densityOf(page.xDpi);
    info.Y_density = densityOf(page.yDpi);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = page.rows.row(info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

NyResult encodeJpeg(const SourcePixels& page, NyUInt quality, Bytes* out)
{
    if (page.rows.type != NYBASE_IMGTYPE_GRAY && page.rows.type != NYBASE_IMGTYPE_RGB) {
        return NYBASE_ERR_INVALIDARG;
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool done = compressRows(page, jpegQualityOf(quality), &buffer, &size);
    if (done) {
        out->assign(buffer, buffer + size);
    }
    // The buffer that jpeg_mem_dest allocated is freed on both paths, after the copy when
    // compression succeeded.
    std::free(buffer);
    return done ? NYBASE_ERR_OK : NYIMGFMT_ERR_FORMAT;
}

} // namespace nyimgfmt::documents

// Page pixels handed from the renderer to the library in memory that both
// hold: a memory file of the library's that the renderer writes rows into
// and the library reads them from, one copy each, nothing encoded and
// nothing through the channel. Written and read through the kernel rather
// than mapped, as page faults cost more than drawing the page.
#ifndef NYIMGFMT_DOCUMENTS_PIXEL_FILE_H
#define NYIMGFMT_DOCUMENTS_PIXEL_FILE_H

#include "unique_fd.h"

#include <cstddef>
#include <cstdint>

namespace nyimgfmt::documents {

// A memory file of at least size bytes, sealed so that the renderer can
// neither grow nor shrink it; false when there is no memory for it.
bool createPixelFile(uint64_t size, UniqueFd* file);

// The size of the file; 0 when it cannot be told.
uint64_t pixelFileSize(int file);

// Writes or reads count rows of rowBytes each, from row firstRow of the file
// on, where rows lie one after the other; row y of the memory is at
// rows + y * stride (a stride of 0 writes one row again and again). False on
// a short write or read.
bool writeRows(int file, size_t firstRow, const uint8_t* rows, size_t stride, size_t rowBytes,
               size_t count);
bool readRows(int file, uint8_t* rows, size_t stride, size_t rowBytes, size_t count);

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PIXEL_FILE_H

// Page pixels handed from the renderer to the library in memory that both
// hold: a memory file of the library's that the renderer writes rows into
// and the library reads them from, one copy each, nothing encoded and
// nothing through the channel. The renderer, handed the file with each page,
// writes through the kernel, as mapping it anew would take a page fault for
// every 4 KiB of it; the library keeps the file mapped from page to page.
#ifndef NYIMGFMT_DOCUMENTS_PIXEL_FILE_H
#define NYIMGFMT_DOCUMENTS_PIXEL_FILE_H

#include "unique_fd.h"

#include <cstddef>
#include <cstdint>

namespace nyimgfmt::documents {

// The library's side: a memory file sealed so that the renderer can neither
// grow nor shrink it under the mapping.
class PixelFile
{
public:
    // A file of size bytes; false when there is no memory for it.
    static bool create(uint64_t size, PixelFile* file);

    PixelFile() = default;
    ~PixelFile();
    PixelFile(PixelFile&& other) noexcept;
    PixelFile& operator=(PixelFile&& other) noexcept;
    PixelFile(const PixelFile&) = delete;
    PixelFile& operator=(const PixelFile&) = delete;

    int descriptor() const { return m_file.get(); }
    uint64_t size() const { return m_size; }
    const uint8_t* rows() const { return m_rows; }

private:
    void unmap();

    UniqueFd m_file;
    const uint8_t* m_rows = nullptr;
    uint64_t m_size = 0;
};

// The size of the file; 0 when it cannot be told.
uint64_t pixelFileSize(int file);

// The renderer's side: writes count rows of rowBytes each, from row firstRow
// of the file on, where rows lie one after the other; row y of the memory is
// at rows + y * stride (a stride of 0 writes one row again and again). False
// on a short write.
bool writeRows(int file, size_t firstRow, const uint8_t* rows, size_t stride, size_t rowBytes,
               size_t count);

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PIXEL_FILE_H

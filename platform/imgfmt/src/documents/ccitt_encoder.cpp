/*
 * Encodes a binary page as raw CCITT Group 4 data by letting libtiff do the coding. writeG4Strip
 * writes the page as a one-strip G4 TIFF into a MemoryFile through libtiff's client callbacks.
 * readRawStrip then reopens the same MemoryFile from its start and copies out the strip's
 * compressed bytes, without the TIFF header or directory. encodeCcittG4 runs the two in that order
 * over one MemoryFile, which is the only state they share.
 */
#include "page_codecs.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <tiffio.h>

namespace nyimgfmt::documents {
namespace {

// A growable in-memory file for libtiff's client interface.
struct MemoryFile
{
    // Holds the whole file. A seek can set position past its end, and a later write then fills the
    // gap with zeros.
    Bytes bytes;
    toff_t position = 0;
};

// Copies at most what is left after position. At or past the end it gives 0, which libtiff takes
// as end of file.
tsize_t readMemory(thandle_t handle, tdata_t data, tsize_t size)
{
    auto* file = static_cast<MemoryFile*>(handle);
    if (file->position >= file->bytes.size() || size <= 0) {
        return 0;
    }
    const size_t count = std::min(static_cast<size_t>(size),
                                  static_cast<size_t>(file->bytes.size() - file->position));
    std::memcpy(data, file->bytes.data() + file->position, count);
    file->position += count;
    return static_cast<tsize_t>(count);
}

tsize_t writeMemory(thandle_t handle, tdata_t data, tsize_t size)
{
    auto* file = static_cast<MemoryFile*>(handle);
    if (size <= 0) {
        return 0;
    }
    // Grows the buffer to cover the write, so a write after a seek past the end zero-fills the gap
    // through resize.
    const size_t end = file->position + static_cast<size_t>(size);
    if (end > file->bytes.size()) {
        file->bytes.resize(end);
    }
    std::memcpy(file->bytes.data() + file->position, data, static_cast<size_t>(size));
    file->position = end;
    return size;
}

toff_t seekMemory(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(handle);
    switch (whence) {
    case SEEK_SET:
        file->position = offset;
        break;
    case SEEK_CUR:
        file->position += offset;
        break;
    case SEEK_END:
        file->position = file->bytes.size() + offset;
        break;
    default:
        return static_cast<toff_t>(-1);
    }
    return file->position;
}

// Nothing to release: the MemoryFile belongs to the caller and must outlive the TIFF handle.
int closeMemory(thandle_t)
{
    return 0;
}

toff_t sizeOfMemory(thandle_t handle)
{
    return static_cast<MemoryFile*>(handle)->bytes.size();
}

// Returning 0 tells libtiff that no mapping exists, so it reads through readMemory instead.
int mapNothing(thandle_t, tdata_t*, toff_t*)
{
    return 0;
}

void unmapNothing(thandle_t, tdata_t, toff_t) {}

TIFF* openMemory(MemoryFile& file, const char* mode)
{
    return TIFFClientOpen("memory", mode, &file, readMemory, writeMemory, seekMemory, closeMemory,
                          sizeOfMemory, mapNothing, unmapNothing);
}

struct TiffCloser
{
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// The page's rows as one G4 strip of a TIFF in memory. The coder takes 0 bits
// for white, so the page's bits (1 = white) are inverted on the way in.
bool writeG4Strip(const SourcePixels& page, MemoryFile& file)
{
    TiffHandle tiff(openMemory(file, "w"));
    if (!tiff) {
        return false;
    }
    const NyUInt width = page.rows.width;
    const NyUInt height = page.rows.height;
    TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff.get(), TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    // All rows go in one strip, so readRawStrip finds exactly one strip to copy.
    TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, height);
    // Bytes per packed row, rounded up: a width of 10 gives 2.
    const size_t rowBytes = (width + 7) / 8;
    std::vector<uint8_t> row(rowBytes);
    for (NyUInt y = 0; y < height; ++y) {
        const NyByte* source = page.rows.row(y);
        std::transform(source, source + rowBytes, row.begin(),
                       [](NyByte bits) { return static_cast<uint8_t>(~bits); });
        if (TIFFWriteScanline(tiff.get(), row.data(), y, 0) < 0) {
            return false;
        }
    }
    return TIFFWriteDirectory(tiff.get()) != 0;
}

bool readRawStrip(MemoryFile& file, Bytes* out)
{
    // Writing left position at the end, so reading has to start again from the first byte.
    file.position = 0;
    TiffHandle tiff(openMemory(file, "r"));
    if (!tiff || TIFFNumberOfStrips(tiff.get()) != 1) {
        return false;
    }
    toff_t* counts = nullptr;
    if (!TIFFGetField(tiff.get(), TIFFTAG_STRIPBYTECOUNTS, &counts) || counts == nullptr) {
        return false;
    }
    // The strip's byte count is the size of the compressed data, and a short read fails the whole
    // call.
    out->resize(static_cast<size_t>(counts[0]));
    return TIFFReadRawStrip(tiff.get(), 0, out->data(), static_cast<tmsize_t>(out->size())) ==
           static_cast<tmsize_t>(out->size());
}

} // namespace

NyResult encodeCcittG4(const SourcePixels& page, Bytes* out)
{
    // Only 1-bit pages can be G4-coded, so any other type is refused before libtiff is touched.
    if (page.rows.type != NYBASE_IMGTYPE_BINARY) {
        return NYBASE_ERR_INVALIDARG;
    }
    MemoryFile file;
    if (!writeG4Strip(page, file) || !readRawStrip(file, out)) {
        return NYIMGFMT_ERR_FORMAT;
    }
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt::documents

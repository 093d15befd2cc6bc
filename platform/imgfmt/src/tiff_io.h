// libtiff handles on the library's own storage: a file's bytes in memory for
// reading, an OutputFile for writing. Messages of libtiff are kept per handle
// instead of going to the process's standard error.
#ifndef NYIMGFMT_TIFF_IO_H
#define NYIMGFMT_TIFF_IO_H

#include "codec.h"

#include <memory>
#include <tiffio.h>

namespace nyimgfmt {

class OutputFile;

// What the handlers of one TIFF handle saw.
struct TiffMessages
{
    bool error = false;
};

struct TiffCloser
{
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHolder = std::unique_ptr<TIFF, TiffCloser>;

// The bytes a reading handle works on, and where it is in them.
struct MemoryFile
{
    const FileBytes* file = nullptr;
    toff_t position = 0;
};

// memory and messages must outlive the handle.
TIFF* openTiffInMemory(MemoryFile* memory, TiffMessages* messages);
TIFF* openTiffForWriting(OutputFile& out, TiffMessages* messages);

} // namespace nyimgfmt

#endif // NYIMGFMT_TIFF_IO_H

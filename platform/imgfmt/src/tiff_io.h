// libtiff handles on the library's own storage: an InputFile for reading,
// an OutputFile for writing. Messages of libtiff are kept per handle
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

// The file a reading handle works on, and where it is in it.
struct TiffInput
{
    const InputFile* file = nullptr;
    toff_t position = 0;
};

// input and messages must outlive the handle.
TIFF* openTiffForReading(TiffInput* input, TiffMessages* messages);
TIFF* openTiffForWriting(OutputFile& out, TiffMessages* messages);

} // namespace nyimgfmt

#endif // NYIMGFMT_TIFF_IO_H

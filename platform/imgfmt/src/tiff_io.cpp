/*
 * Connects libtiff to the library's own file objects through client callbacks. Reading handles use
 * a TiffInput, which keeps its own position and reads with readAt. Writing handles pass the
 * OutputFile itself and use its read, write, seek and size. Both kinds open through a short-lived
 * OpenOptions that caps libtiff's allocations, routes errors to the TiffMessages flag and drops
 * warnings. Those options are freed as soon as the handle is opened.
 */
#include "tiff_io.h"

#include "output_file.h"

namespace nyimgfmt {
namespace {

// Largest single allocation libtiff may make for one handle.
#ifdef NYIMGFMT_FUZZING
constexpr tmsize_t kMaxTiffAllocation = 64 << 20;
#else
// That is 2 GiB for one allocation in normal builds, and 64 MiB when built for fuzzing.
constexpr tmsize_t kMaxTiffAllocation = tmsize_t{2} << 30;
#endif

int onError(TIFF*, void* userData, const char*, const char*, va_list)
{
    // Only the fact that an error happened is kept. The message text and format arguments are
    // dropped, and the owner checks the flag after each call.
    static_cast<TiffMessages*>(userData)->error = true;
    return 1;
}

int onWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct OpenOptions
{
    explicit OpenOptions(TiffMessages* messages) : options(TIFFOpenOptionsAlloc())
    {
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxTiffAllocation);
        TIFFOpenOptionsSetErrorHandlerExtR(options, onError, messages);
        TIFFOpenOptionsSetWarningHandlerExtR(options, onWarning, messages);
    }
    ~OpenOptions() { TIFFOpenOptionsFree(options); }
    OpenOptions(const OpenOptions&) = delete;
    OpenOptions& operator=(const OpenOptions&) = delete;
    TIFFOpenOptions* options;
};

tmsize_t inputRead(thandle_t handle, void* data, tmsize_t size)
{
    auto* input = static_cast<TiffInput*>(handle);
    // A negative size reads nothing. A failed readAt gives -1, and a successful read advances the
    // handle's own position by the bytes actually got.
    if (size < 0)
        return 0;
    const int64_t got = input->file->readAt(input->position, data, static_cast<size_t>(size));
    if (got < 0)
        return -1;
    input->position += static_cast<toff_t>(got);
    return static_cast<tmsize_t>(got);
}

tmsize_t inputWrite(thandle_t, void*, tmsize_t)
{
    // Reading handles never write.
    return -1;
}

toff_t inputSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* input = static_cast<TiffInput*>(handle);
    toff_t base = 0;
    // SEEK_SET counts from 0, SEEK_CUR from the current position and SEEK_END from the file's
    // size, and the new position is returned.
    if (whence == SEEK_CUR)
        base = input->position;
    else if (whence == SEEK_END)
        base = input->file->size();
    input->position = base + offset;
    return input->position;
}

int inputClose(thandle_t)
{
    return 0;
}

toff_t inputSize(thandle_t handle)
{
    return static_cast<TiffInput*>(handle)->file->size();
}

// Strips are read into libtiff's strip buffer, a strip at a time, never the
// whole file.
int noMap(thandle_t, void**, toff_t*)
{
    // Returning 0 tells libtiff that no mapping is available, so every read goes through
    // inputRead.
    return 0;
}

void noUnmap(thandle_t, void*, toff_t) {}

tmsize_t outputRead(thandle_t handle, void* data, tmsize_t size)
{
    return static_cast<tmsize_t>(static_cast<OutputFile*>(handle)->read(data, size));
}

tmsize_t outputWrite(thandle_t handle, void* data, tmsize_t size)
{
    auto* out = static_cast<OutputFile*>(handle);
    out->write(data, static_cast<size_t>(size));
    // The write reports either the whole size or -1, depending on the output's failure state after
    // the write.
    return out->failed() ? -1 : size;
}

toff_t outputSeek(thandle_t handle, toff_t offset, int whence)
{
    int64_t position = 0;
    if (!static_cast<OutputFile*>(handle)->seek(static_cast<int64_t>(offset), whence, &position))
        return static_cast<toff_t>(-1);
    return static_cast<toff_t>(position);
}

int outputClose(thandle_t)
{
    return 0;
}

toff_t outputSize(thandle_t handle)
{
    const int64_t size = static_cast<OutputFile*>(handle)->size();
    // A negative size from the output is reported as 0.
    return size < 0 ? 0 : static_cast<toff_t>(size);
}

} // namespace

TIFF* openTiffForReading(TiffInput* input, TiffMessages* messages)
{
    OpenOptions options(messages);
    // The position restarts at 0 whenever a reading handle is opened on this TiffInput.
    input->position = 0;
    return TIFFClientOpenExt(input->file->path().c_str(), "r", input, inputRead, inputWrite,
                             inputSeek, inputClose, inputSize, noMap, noUnmap, options.options);
}

TIFF* openTiffForWriting(OutputFile& out, TiffMessages* messages)
{
    OpenOptions options(messages);
    // "w" starts a new file and "m" turns off libtiff's memory mapping. The target path is used
    // only as the handle's name.
    return TIFFClientOpenExt(out.targetPath().c_str(), "wm", &out, outputRead, outputWrite,
                             outputSeek, outputClose, outputSize, noMap, noUnmap, options.options);
}

} // namespace nyimgfmt

#include "tiff_io.h"

#include "output_file.h"

#include <cstring>

namespace nyimgfmt {
namespace {

// Largest single allocation libtiff may make for one handle.
#ifdef NYIMGFMT_FUZZING
constexpr tmsize_t kMaxTiffAllocation = 64 << 20;
#else
constexpr tmsize_t kMaxTiffAllocation = tmsize_t{2} << 30;
#endif

int onError(TIFF*, void* userData, const char*, const char*, va_list)
{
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

tmsize_t memoryRead(thandle_t handle, void* data, tmsize_t size)
{
    auto* memory = static_cast<MemoryFile*>(handle);
    const std::vector<uint8_t>& bytes = memory->file->data;
    if (size < 0 || memory->position >= bytes.size())
        return 0;
    const toff_t available = bytes.size() - memory->position;
    const toff_t count =
        static_cast<toff_t>(size) < available ? static_cast<toff_t>(size) : available;
    std::memcpy(data, bytes.data() + memory->position, count);
    memory->position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t memoryWrite(thandle_t, void*, tmsize_t)
{
    return -1;
}

toff_t memorySeek(thandle_t handle, toff_t offset, int whence)
{
    auto* memory = static_cast<MemoryFile*>(handle);
    const toff_t size = memory->file->data.size();
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = memory->position;
    else if (whence == SEEK_END)
        base = size;
    memory->position = base + offset;
    return memory->position;
}

int memoryClose(thandle_t)
{
    return 0;
}

toff_t memorySize(thandle_t handle)
{
    return static_cast<MemoryFile*>(handle)->file->data.size();
}

// libtiff reads strips straight from the bytes, without copies.
int memoryMap(thandle_t handle, void** base, toff_t* size)
{
    const std::vector<uint8_t>& bytes = static_cast<MemoryFile*>(handle)->file->data;
    *base = const_cast<uint8_t*>(bytes.data());
    *size = bytes.size();
    return 1;
}

void memoryUnmap(thandle_t, void*, toff_t) {}

tmsize_t outputRead(thandle_t handle, void* data, tmsize_t size)
{
    return static_cast<tmsize_t>(static_cast<OutputFile*>(handle)->read(data, size));
}

tmsize_t outputWrite(thandle_t handle, void* data, tmsize_t size)
{
    auto* out = static_cast<OutputFile*>(handle);
    out->write(data, static_cast<size_t>(size));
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
    return size < 0 ? 0 : static_cast<toff_t>(size);
}

int noMap(thandle_t, void**, toff_t*)
{
    return 0;
}

} // namespace

TIFF* openTiffInMemory(MemoryFile* memory, TiffMessages* messages)
{
    OpenOptions options(messages);
    memory->position = 0;
    return TIFFClientOpenExt(memory->file->path.c_str(), "r", memory, memoryRead, memoryWrite,
                             memorySeek, memoryClose, memorySize, memoryMap, memoryUnmap,
                             options.options);
}

TIFF* openTiffForWriting(OutputFile& out, TiffMessages* messages)
{
    OpenOptions options(messages);
    return TIFFClientOpenExt(out.targetPath().c_str(), "wm", &out, outputRead, outputWrite,
                             outputSeek, outputClose, outputSize, noMap, memoryUnmap,
                             options.options);
}

} // namespace nyimgfmt

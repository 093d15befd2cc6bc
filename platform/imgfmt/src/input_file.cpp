/*
 * Reads a file either through a descriptor kept open for the object's life or from shared bytes in
 * memory. File reads use pread at explicit offsets, so no file position is shared between callers.
 */
#include "input_file.h"

#include "file_access.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace nyimgfmt {

NyResult InputFile::open(const std::string& path, InputFilePtr* file)
{
    int fd = -1;
    if (const NyResult opened = openRegularFile(path, &fd))
        return opened;
    // The object owns the descriptor from here on, so an fstat failure below closes it in the
    // destructor.
    std::shared_ptr<InputFile> input(new InputFile);
    input->m_fd = fd;
    input->m_path = path;
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return resultFromErrno(errno, false);
    input->m_size = static_cast<uint64_t>(status.st_size);
    *file = std::move(input);
    return NYBASE_ERR_OK;
}

InputFilePtr InputFile::inMemory(FileBytesPtr bytes)
{
    std::shared_ptr<InputFile> input(new InputFile);
    // bytes must not be null; the size is fixed from the data as given.
    input->m_path = bytes->path;
    input->m_size = bytes->data.size();
    input->m_memory = std::move(bytes);
    return input;
}

InputFile::~InputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int64_t InputFile::readAt(uint64_t offset, void* data, size_t size) const
{
    if (m_memory) {
        const std::vector<uint8_t>& bytes = m_memory->data;
        // Reading past the end gives 0 bytes, not an error.
        if (offset >= bytes.size())
            return 0;
        const size_t count = static_cast<size_t>(std::min<uint64_t>(size, bytes.size() - offset));
        std::memcpy(data, bytes.data() + offset, count);
        return static_cast<int64_t>(count);
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(m_fd, static_cast<uint8_t*>(data) + done, size - done,
                                  static_cast<off_t>(offset + done));
        // An interrupted pread is retried; the end of the file stops the loop with the bytes read
        // so far, while any other error gives -1 even after partial progress.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}

bool InputFile::readExactly(uint64_t offset, void* data, size_t size) const
{
    return readAt(offset, data, size) == static_cast<int64_t>(size);
}

NyResult InputFile::wholeFile(FileBytesPtr* bytes) const
{
    // Bytes already in memory are shared with the caller rather than read again.
    if (m_memory) {
        *bytes = m_memory;
        return NYBASE_ERR_OK;
    }
    auto whole = std::make_shared<FileBytes>();
    whole->path = m_path;
    try {
        // The size recorded at open decides the allocation, so a file that grew since is read only
        // that far.
        whole->data.resize(static_cast<size_t>(m_size));
    } catch (const std::bad_alloc&) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    const int64_t got = readAt(0, whole->data.data(), whole->data.size());
    if (got < 0)
        return NYIMGFMT_ERR_READ;
    // A file that shrank meanwhile is read as far as it goes now.
    whole->data.resize(static_cast<size_t>(got));
    *bytes = std::move(whole);
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt

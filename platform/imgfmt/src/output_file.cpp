/*
 * Writes a new file under a hidden temporary name in the target's folder and replaces the target
 * only on commit(). open() creates that file and copies an existing target's permission bits onto
 * it. write() collects bytes in a 64 KiB buffer. seek(), read() and size() flush that buffer
 * before they touch the descriptor. The first error is kept in m_error; commit() syncs the file to
 * disk, closes it, renames it over the target and, after any error, removes it. discard(), also
 * run by open() and the destructor, drops an unfinished temporary file.
 */
#include "output_file.h"

#include "file_access.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace nyimgfmt {
namespace {

// Bytes are gathered up to this size before one write(2); a single write of at least this size
// bypasses the buffer.
constexpr size_t kBufferSize = 1 << 16;

// Example: "/out/scan.png" gives "/out/.scan.png.<16 hex digits>.tmp". Staying in the target's
// folder keeps the later rename() on one filesystem. The leading dot hides the file from plain
// listings.
std::string temporaryName(const std::string& target)
{
    // Each thread seeds its own generator once, so threads opening files at the same time draw
    // independent names.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    const size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // Sixteen hex digits and the terminating NUL fit in 20 bytes.
    char unique[20];
    std::snprintf(unique, sizeof unique, "%016llx", static_cast<unsigned long long>(generator()));
    return folder + "." + name + "." + unique + ".tmp";
}

} // namespace

OutputFile::~OutputFile()
{
    discard();
}

NyResult OutputFile::open(const std::string& target)
{
    // Reusing the object first drops any file left unfinished by an earlier open().
    discard();
    m_target = target;
    m_error = 0;
    struct stat existing
    {
    };
    const bool replaces = ::stat(target.c_str(), &existing) == 0;
    // A directory cannot be replaced by a file, so it is refused before anything is created.
    if (replaces && S_ISDIR(existing.st_mode))
        return NYIMGFMT_ERR_WRITE;
    // O_EXCL makes creation fail with EEXIST when a name is already taken. That case draws a new
    // name, up to 16 times; any other error ends the loop.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string candidate = temporaryName(target);
        // Mode 0666 lets the umask decide, as for any new file.
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return resultFromErrno(errno, true);
        }
        // The new file takes the replaced file's permission bits, so the rename keeps the target's
        // mode.
        if (replaces)
            ::fchmod(fd, existing.st_mode & 07777);
        m_fd = fd;
        m_temporary = std::move(candidate);
        m_buffer.reserve(kBufferSize);
        return NYBASE_ERR_OK;
    }
    return NYIMGFMT_ERR_WRITE;
}

void OutputFile::fail(int error)
{
    // Only the first error is kept. An errno of 0 becomes EIO, so the object still counts as
    // failed.
    if (m_error == 0)
        m_error = error == 0 ? EIO : error;
}

bool OutputFile::writeAll(const uint8_t* data, size_t size)
{
    size_t done = 0;
    while (done < size && m_error == 0) {
        const ssize_t n = ::write(m_fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that reports 0 bytes is treated as an error; otherwise the loop would never end.
        if (n <= 0)
            fail(errno);
        else
            done += static_cast<size_t>(n);
    }
    return m_error == 0;
}

bool OutputFile::flush()
{
    const bool written = writeAll(m_buffer.data(), m_buffer.size());
    // The buffer is emptied even after a failure, so its bytes are never written twice.
    m_buffer.clear();
    return written;
}

void OutputFile::write(const void* data, size_t size)
{
    if (m_fd < 0 || m_error != 0)
        return;
    // Buffered bytes are flushed first so the output stays in order. Example: 60000 bytes are
    // buffered and 10000 more arrive; 70000 exceeds 65536, so the 60000 are written before the new
    // bytes are appended.
    if (m_buffer.size() + size > kBufferSize && !flush())
        return;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (size >= kBufferSize) {
        writeAll(bytes, size);
        return;
    }
    m_buffer.insert(m_buffer.end(), bytes, bytes + size);
}

bool OutputFile::seek(int64_t offset, int whence, int64_t* position)
{
    // Flushing first puts buffered bytes at the old position before the offset moves.
    if (m_fd < 0 || !flush())
        return false;
    const off_t reached = ::lseek(m_fd, offset, whence);
    if (reached < 0) {
        fail(errno);
        return false;
    }
    *position = reached;
    return true;
}

int64_t OutputFile::read(void* data, size_t size)
{
    // Flushing first lets a read see bytes that were written but still buffered.
    if (m_fd < 0 || !flush())
        return -1;
    for (;;) {
        const ssize_t n = ::read(m_fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

int64_t OutputFile::size()
{
    struct stat status
    {
    };
    // Buffered bytes are flushed so the size reported by fstat includes them.
    if (m_fd < 0 || !flush() || ::fstat(m_fd, &status) != 0)
        return -1;
    return status.st_size;
}

NyResult OutputFile::commit()
{
    if (m_fd < 0)
        return NYIMGFMT_ERR_STATE;
    // fsync runs before the rename so the new name never points at data that has not reached the
    // disk. The descriptor is closed whatever happened before.
    flush();
    if (m_error == 0 && ::fsync(m_fd) != 0)
        fail(errno);
    if (::close(m_fd) != 0)
        fail(errno);
    m_fd = -1;
    // The target is replaced only if every earlier step succeeded.
    if (m_error == 0 && ::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        fail(errno);
    // On failure the temporary file is deleted and the target stays as it was.
    if (m_error != 0) {
        const int error = m_error;
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
        return resultFromErrno(error, true);
    }
    // Clearing the name stops discard() from unlinking a path that now belongs to the target.
    m_temporary.clear();
    return NYBASE_ERR_OK;
}

void OutputFile::discard()
{
    // discard() can be called any number of times; each part acts only while there is something to
    // close or remove.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    m_buffer.clear();
}

} // namespace nyimgfmt

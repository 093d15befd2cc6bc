/*
 * Keeps bytes in an unnamed scratch file. append writes each blob at the current end and returns
 * its offset and size as a SpoolRange; read and readPart fetch a range back with positional reads,
 * so no file position is shared between calls. m_size marks the end of what append finished and
 * bounds every read.
 */
#include "spool_file.h"

#include "file_access.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace nyimgfmt::documents {

SpoolFile::~SpoolFile()
{
    if (m_fd >= 0) {
        close(m_fd);
    }
}

NyResult SpoolFile::open(const std::string& folder)
{
    const std::string directory = folder.empty() ? std::string("./") : folder;
    int fd = ::open(directory.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
    // Where O_TMPFILE is refused, a named file is made from the pattern, for folder "/tmp/" as
    // "/tmp/.spool.XXXXXX", and unlinked at once so that it too has no name.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // File systems without unnamed files: create one and unlink it at once.
        std::string pattern = directory + ".spool.XXXXXX";
        fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd >= 0) {
            unlink(pattern.c_str());
        }
    }
    if (fd < 0) {
        return resultFromErrno(errno, true);
    }
    m_fd = fd;
    m_size = 0;
    return NYBASE_ERR_OK;
}

NyResult SpoolFile::append(const std::vector<uint8_t>& bytes, SpoolRange& range)
{
    if (m_fd < 0) {
        return NYIMGFMT_ERR_STATE;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = pwrite(m_fd, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(m_size + done));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return resultFromErrno(errno, true);
        }
        done += static_cast<size_t>(written);
    }
    // The range and m_size move only once all bytes are in, so a failed append yields no range and
    // the next append writes over its bytes.
    range.offset = m_size;
    range.size = bytes.size();
    m_size += bytes.size();
    return NYBASE_ERR_OK;
}

NyResult SpoolFile::read(const SpoolRange& range, std::vector<uint8_t>& bytes) const
{
    bytes.resize(range.size);
    uint64_t done = 0;
    while (done < range.size) {
        const int64_t count = readPart(range, done, bytes.data() + done, range.size - done);
        // A count of 0 means the file ended before the range did; taken as success it would loop
        // forever.
        if (count <= 0) {
            return NYIMGFMT_ERR_READ;
        }
        done += static_cast<uint64_t>(count);
    }
    return NYBASE_ERR_OK;
}

int64_t SpoolFile::readPart(const SpoolRange& range, uint64_t position, void* data,
                            size_t size) const
{
    // A range past what was appended, or a position past the range, gives -1; a position equal to
    // range.size reads 0 bytes.
    if (m_fd < 0 || range.offset + range.size > m_size || position > range.size) {
        return -1;
    }
    const uint64_t wanted = std::min<uint64_t>(size, range.size - position);
    for (;;) {
        const ssize_t count =
            pread(m_fd, data, wanted, static_cast<off_t>(range.offset + position));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        return count;
    }
}

} // namespace nyimgfmt::documents

/*
 * POSIX helpers for reading input files. They open only regular files, read-only and
 * close-on-exec, and read up to a given number of leading bytes. They also map errno values to
 * result codes and take a file name's lower-case suffix. Descriptor closes a descriptor when the
 * scope that opened it ends.
 */
#include "file_access.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nyimgfmt {
namespace {

// Owns one descriptor and closes it on destruction when it is not negative; it cannot be copied,
// so the descriptor is closed once.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads until size bytes or the end of the file; *got is how many came.
NyResult readFully(int fd, uint8_t* data, size_t size, size_t* got)
{
    // Interrupted reads are retried and short reads are continued. End of file stops the loop
    // early without an error. *got is set only when the read succeeds.
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return resultFromErrno(errno, false);
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    *got = done;
    return NYBASE_ERR_OK;
}

} // namespace

// fstat runs on the opened descriptor, so the check applies to the very file opened. Directories,
// devices and pipes are closed and refused with NYIMGFMT_ERR_READ. On success the caller owns *fd.
NyResult openRegularFile(const std::string& path, int* fd)
{
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened < 0)
        return resultFromErrno(errno, false);
    struct stat status
    {
    };
    if (::fstat(opened, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(opened);
        return NYIMGFMT_ERR_READ;
    }
    *fd = opened;
    return NYBASE_ERR_OK;
}

NyResult resultFromErrno(int error, bool isWrite)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return NYBASE_ERR_FILENOTEXIST;
    case EACCES:
    case EPERM:
    case EROFS:
        return NYBASE_ERR_ACCESSDENIED;
    case ENOMEM:
        return NYBASE_ERR_OUTOFMEMORY;
    default:
        return isWrite ? NYIMGFMT_ERR_WRITE : NYIMGFMT_ERR_READ;
    }
}

// holder closes the descriptor whichever way readFully returns.
NyResult readFileHead(const std::string& path, uint8_t* head, size_t size, size_t* got)
{
    int fd = -1;
    if (const NyResult opened = openRegularFile(path, &fd))
        return opened;
    Descriptor holder(fd);
    return readFully(fd, head, size, got);
}

// A dot before the last slash belongs to a folder name. "dir.v2/file" gives "", "a/Photo.JPG"
// gives "jpg", and "name." gives "".
std::string lowerCaseSuffix(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    const size_t slash = fileName.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string suffix = fileName.substr(dot + 1);
    for (char& c : suffix)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix;
}

} // namespace nyimgfmt

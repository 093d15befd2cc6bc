/*
 * Reads a whole file into memory, and replaces a file by writing a hidden temporary beside it and
 * then renaming it over the target, so readers see either the old contents or the new ones, never
 * a short file. replaceFile creates the temporary through mkostemp, then writes it, sets its mode,
 * flushes it and closes it, in that order. The first step that fails skips the rest, unlinks the
 * temporary and gives its errno.
 */
#include "atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nybase {

namespace {

std::string temporaryTemplate(const std::string& target)
{
    const auto slash = target.rfind('/');
    const std::string dir =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // For "conf/a.ini" this gives "conf/.a.ini.XXXXXX"; mkostemp needs the six X's to come last.
    return dir + "." + name + ".XXXXXX";
}

int writeAll(int fd, const std::string& contents)
{
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<size_t>(written);
    }
    return 0;
}

} // namespace

FileText readWholeFile(const char* fileName)
{
    FileText result{ReadStatus::Read, {}, 0};
    const int fd = ::open(fileName, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        // Only ENOENT counts as Missing; any other failure to open is Unreadable.
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        return result;
    }
    char chunk[8192];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.error = errno;
            result.status = ReadStatus::Unreadable;
            // Partial text is dropped, so an Unreadable result never carries half a file.
            result.text.clear();
            break;
        }
        if (got == 0) {
            break;
        }
        result.text.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return result;
}

int replaceFile(const char* fileName, const std::string& contents, mode_t mode)
{
    std::string temporary = temporaryTemplate(fileName);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = writeAll(fd, contents);
    // mkostemp creates the file as 0600; fchmod then sets exactly the bits in mode, which the
    // umask does not narrow.
    if (error == 0 && ::fchmod(fd, mode) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), fileName) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
    }
    return error;
}

} // namespace nybase

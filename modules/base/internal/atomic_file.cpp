#include "atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace nybase {

namespace {

constexpr int kTemporaryAttempts = 100;

std::string randomLetters()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof(letters) - 2);
    std::string text(6, ' ');
    for (char& c : text) {
        c = letters[pick(engine)];
    }
    return text;
}

// A new hidden file beside the target, named after it.
int openTemporary(const std::string& target, mode_t mode, std::string& temporary)
{
    const auto slash = target.rfind('/');
    const std::string dir =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string prefix = dir + "." + name + ".";
    const mode_t created = mode == kUmaskedMode ? 0666 : mode;
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        temporary = prefix + randomLetters();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, created);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// The file that a name stands for once its symbolic links are followed, so
// that a replacement lands on the link's target and the link stays a link.
// 0, or ELOOP for a chain that does not end.
int followLinks(std::string& path)
{
    constexpr int kMaxLinks = 40; // the kernel's own limit
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0) {
            return 0; // no link: the name itself, existing or not
        }
        if (static_cast<size_t>(length) == sizeof target) {
            return ENAMETOOLONG;
        }
        std::string next(target, static_cast<size_t>(length));
        if (!next.empty() && next.front() != '/') {
            const auto slash = path.rfind('/');
            if (slash != std::string::npos) {
                next.insert(0, path, 0, slash + 1);
            }
        }
        path = std::move(next);
    }
    return ELOOP;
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

int replaceFile(const char* fileName, const std::string& contents, mode_t mode, bool keepExisting)
{
    std::string target = fileName;
    if (const int error = followLinks(target)) {
        return error;
    }
    std::string temporary;
    const int fd = openTemporary(target, mode, temporary);
    if (fd < 0) {
        return errno;
    }
    int error = 0;
    // Exact bits, whatever the umask.
    if (mode != kUmaskedMode && ::fchmod(fd, mode) != 0) {
        error = errno;
    }
    if (error == 0) {
        error = writeAll(fd, contents);
    }
    // Renamed before its bytes are on disk, a crash could leave an empty file.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0) {
        error = keepExisting ? renameWithoutReplacing(temporary.c_str(), target.c_str())
                             : (::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno);
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
    }
    return error;
}

int renameWithoutReplacing(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // File systems without an exclusive rename still refuse to link over a name.
    if (::link(from, to) != 0) {
        return errno;
    }
    ::unlink(from);
    return 0;
}

} // namespace nybase

#include "gb/file_io.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace gb {
namespace {

struct file_closer
{
    void operator()(FILE* file) const { std::fclose(file); }
};
using file_ptr = std::unique_ptr<FILE, file_closer>;

constexpr size_t max_name_bytes = 200;
// Scheme files are kilobytes; a far larger file is none of ours and would
// only exhaust memory.
constexpr off_t max_file_bytes = off_t{64} << 20;

std::string random_suffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof(letters) - 2);
    std::string suffix(8, ' ');
    for (char& c : suffix) {
        c = letters[pick(engine)];
    }
    return suffix;
}

int open_temporary(const std::string& path, std::string& temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + ".~" + random_suffix();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

int write_all(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.data() + done, data.size() - done);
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

int move_into_place(const std::string& temporary, const std::string& path, bool replace)
{
    if (replace) {
        return ::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
    }
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // File systems without an exclusive rename still refuse to link over a name.
    if (::link(temporary.c_str(), path.c_str()) != 0) {
        return errno;
    }
    ::unlink(temporary.c_str());
    return 0;
}

size_t utf8_boundary_at_or_before(std::string_view text, size_t limit)
{
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return cut;
}

} // namespace

int load_mini_file(const char* file, std::string& content)
{
    if (file == nullptr) {
        return EINVAL;
    }
    const file_ptr in(std::fopen(file, "rb"));
    if (!in) {
        return errno;
    }
    // A folder opens too, and seeks to an end no string can hold.
    struct stat info = {};
    if (::fstat(::fileno(in.get()), &info) != 0) {
        return errno;
    }
    if (S_ISDIR(info.st_mode)) {
        return EISDIR;
    }
    if (std::fseek(in.get(), 0, SEEK_END) != 0) {
        return errno;
    }
    const long size = std::ftell(in.get());
    if (size < 0) {
        return errno;
    }
    if (size > max_file_bytes) {
        return EFBIG;
    }
    std::rewind(in.get());
    std::string bytes(static_cast<size_t>(size), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) {
        return EIO;
    }
    content = std::move(bytes);
    return 0;
}

int write_file_atomically(const std::string& path, const std::string& data, bool replace)
{
    if (path.empty()) {
        return ENOENT;
    }
    std::string temporary;
    const int fd = open_temporary(path, temporary);
    if (fd < 0) {
        return errno;
    }
    int error = write_all(fd, data);
    // Renamed before its bytes are on disk, a crash could leave an empty file.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0) {
        error = move_into_place(temporary, path, replace);
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
    }
    return error;
}

int move_file_without_replacing(const std::string& from, const std::string& to)
{
    return move_into_place(from, to, false);
}

std::string safe_file_name(std::string_view name)
{
    if (name.size() > max_name_bytes) {
        name = name.substr(0, utf8_boundary_at_or_before(name, max_name_bytes));
    }
    std::string safe(name);
    for (char& c : safe) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || byte < 0x20 || byte == 0x7F) {
            c = '_';
        }
    }
    if (safe.empty() || safe == "." || safe == "..") {
        safe.assign(safe.empty() ? 1 : safe.size(), '_');
    }
    return safe;
}

} // namespace gb

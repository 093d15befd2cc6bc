/*
 * Small file helpers for the scheme store: a bounded whole-file read, an atomic write and a
 * no-replace rename (both handed to nybase), and a cleaner for file-name components.
 */
#include "gb/file_io.h"

#include "atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace gb {
namespace {

// Closes the stream on every return path of load_mini_file.
struct file_closer
{
    void operator()(FILE* file) const { std::fclose(file); }
};
using file_ptr = std::unique_ptr<FILE, file_closer>;

constexpr size_t max_name_bytes = 200;
// Scheme files are kilobytes; a far larger file is none of ours and would
// only exhaust memory.
constexpr off_t max_file_bytes = off_t{64} << 20;

// Moves a cut point back over UTF-8 continuation bytes (10xxxxxx) so that it lands on the start of
// a character. text[limit] is read, so text must be longer than limit. A three-byte character at
// bytes 199 to 201 turns a limit of 200 into 199.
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
    // ftell's long size is checked against the 64 MiB cap before any allocation is made.
    const long size = std::ftell(in.get());
    if (size < 0) {
        return errno;
    }
    if (size > max_file_bytes) {
        return EFBIG;
    }
    std::rewind(in.get());
    std::string bytes(static_cast<size_t>(size), '\0');
    // A short read gives EIO, and content keeps its old value, since it is only assigned after the
    // full read.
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
    // The no-replace flag passed on is the inverse of replace; any nonzero answer is replaceFile's
    // error number.
    return nybase::replaceFile(path.c_str(), data, nybase::kUmaskedMode, !replace);
}

int move_file_without_replacing(const std::string& from, const std::string& to)
{
    return nybase::renameWithoutReplacing(from.c_str(), to.c_str());
}

std::string safe_file_name(std::string_view name)
{
    // Cutting before the substitutions still keeps the 200-byte limit, since each replacement
    // swaps one byte for one byte.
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
        // An empty name becomes "_", "." becomes "_" and ".." becomes "__".
        safe.assign(safe.empty() ? 1 : safe.size(), '_');
    }
    return safe;
}

} // namespace gb

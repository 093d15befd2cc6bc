#pragma once

#include <string>
#include <string_view>

namespace gb {

// Reads the whole file into content; 0, or the system error number (content
// then stays as it was): EISDIR for a folder, EFBIG past 64 MiB.
int load_mini_file(const char* file, std::string& content);

// Writes data to a temporary file beside path, flushes it to disk and renames
// it over path, so a failed write never leaves a short file. Without replace, an existing path is
// kept and EEXIST answered. 0, or the system error number.
int write_file_atomically(const std::string& path, const std::string& data, bool replace = true);

// Gives the file at from the name to, unless a file of that name exists
// (EEXIST). 0, or the system error number.
int move_file_without_replacing(const std::string& from, const std::string& to);

// One file-name component made from a device title or name: no '/', no
// control characters, never "", "." or "..", at most 200 bytes of whole
// UTF-8 characters.
std::string safe_file_name(std::string_view name);

} // namespace gb

// Whole-file helpers shared by the base tests.
#ifndef NYBASE_TEST_SUPPORT_H
#define NYBASE_TEST_SUPPORT_H

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace nytest {

// Replaces the file with text byte for byte; binary mode writes CR and LF exactly as given.
inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Returns the whole file byte for byte; a file that cannot be opened gives an empty string.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool exists(const std::string& path)
{
    struct stat status
    {
    };
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return ::lstat(path.c_str(), &status) == 0;
}

inline mode_t permissions(const std::string& path)
{
    struct stat status
    {
    };
    ::stat(path.c_str(), &status);
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    return status.st_mode & 07777;
}

} // namespace nytest

#endif // NYBASE_TEST_SUPPORT_H

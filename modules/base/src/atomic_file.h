// Whole-file reads and replacements that never leave a short file behind.
#ifndef NYBASE_ATOMIC_FILE_H
#define NYBASE_ATOMIC_FILE_H

#include <string>
#include <sys/types.h>

namespace nybase {

enum class ReadStatus
{
    Read,
    Missing,    // nothing exists under the name
    Unreadable, // it exists but cannot be opened or read
};

struct FileText
{
    ReadStatus status;
    std::string text;
    int error; // errno of a failure
};

FileText readWholeFile(const char* fileName);

// Writes the contents to a new file in the target's folder, flushes it to
// disk and renames it over the target. A symbolic link is followed: its
// target is replaced and the link kept. Returns 0 or the errno of the step
// that failed; the target is untouched on failure.
int replaceFile(const char* fileName, const std::string& contents, mode_t mode);

} // namespace nybase

#endif // NYBASE_ATOMIC_FILE_H

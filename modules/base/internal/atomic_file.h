// Whole-file reads and replacements that never leave a short file behind:
// the base library's settings files and the settings library's scheme files.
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

// The mode of replaceFile that a new file gets anyway: 0666 less the umask.
constexpr mode_t kUmaskedMode = static_cast<mode_t>(-1);

// Writes the contents to a new file in the target's folder, flushes it to
// disk and renames it over the target. A symbolic link is followed: its
// target is replaced and the link kept. mode: exactly these permission bits,
// or kUmaskedMode. With keepExisting an existing target stays and EEXIST is
// answered. Returns 0 or the errno of the step that failed; the target is
// untouched on failure.
int replaceFile(const char* fileName, const std::string& contents, mode_t mode,
                bool keepExisting = false);

// Gives the file `from` the name `to` unless a file of that name exists
// (EEXIST), also on file systems without an exclusive rename. 0, or the
// errno.
int renameWithoutReplacing(const char* from, const char* to);

} // namespace nybase

#endif // NYBASE_ATOMIC_FILE_H

// Facts about the running process and its user.
#ifndef NYBASE_PROCESS_INFO_H
#define NYBASE_PROCESS_INFO_H

#include <optional>
#include <string>

namespace nybase {

// The executable's path from /proc/self/exe.
std::optional<std::string> executablePath();

// The executable's file name without its last suffix; nothing when the path
// cannot be read or holds no '/'.
std::optional<std::string> processName();

// The name part of an executable path with everything from its last '.'
// removed; nothing when the path holds no '/'.
std::optional<std::string> processNameOf(const std::string& executable);

// The home directory of the process's user from the password database, with
// a trailing '/'; nothing when the user has no entry.
std::optional<std::string> homeDirectory();

} // namespace nybase

#endif // NYBASE_PROCESS_INFO_H

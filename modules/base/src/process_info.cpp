/*
 * Answers questions about the running process from the kernel and the password database.
 * executablePath reads the /proc/self/exe link, processName derives a short name from that path
 * through processNameOf, and homeDirectory looks up the current user's entry. Each reports failure
 * as an empty optional rather than an error code.
 */
#include "process_info.h"

#include <cerrno>
#include <pwd.h>
#include <unistd.h>

namespace nybase {

std::optional<std::string> executablePath()
{
    // readlink writes no terminating NUL and truncates silently. A result that fills the buffer
    // may therefore be cut, so the buffer doubles (4096 to 8192, and so on) until the length comes
    // back shorter than the buffer.
    std::string buffer(4096, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return std::nullopt;
        }
        if (static_cast<size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<size_t>(length));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<std::string> processNameOf(const std::string& executable)
{
    const auto slash = executable.rfind('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    // Only the part after the last '/' is searched for a dot. For example, "/opt/a.b/tool" gives
    // "tool", "/usr/bin/app.bin" gives "app", and "lib.so.1" gives "lib.so".
    std::string name = executable.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

std::optional<std::string> processName()
{
    const auto executable = executablePath();
    return executable ? processNameOf(*executable) : std::nullopt;
}

std::optional<std::string> homeDirectory()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it suggests no size, and 1024 bytes is the starting size in that
    // case.
    std::string scratch(suggested > 0 ? static_cast<size_t>(suggested) : 1024, '\0');
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    // ERANGE means the scratch buffer is too small for the entry's strings, so it doubles and the
    // lookup repeats.
    while ((error = ::getpwuid_r(::getuid(), &entry, scratch.data(), scratch.size(), &found)) ==
           ERANGE) {
        scratch.resize(scratch.size() * 2);
    }
    // A return of 0 with found null means the user has no entry.
    if (error != 0 || found == nullptr || found->pw_dir == nullptr) {
        return std::nullopt;
    }
    std::string home = found->pw_dir;
    if (home.empty() || home.back() != '/') {
        home += '/';
    }
    return home;
}

} // namespace nybase

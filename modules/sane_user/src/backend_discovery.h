// Finding the system's SANE backends: the names listed in the SANE
// configuration's dll.d folder and the library file of each.
#ifndef NYSANE_BACKEND_DISCOVERY_H
#define NYSANE_BACKEND_DISCOVERY_H

#include <string>
#include <vector>

struct BackendEntry
{
    std::string name;
    std::string libraryPath;
};

// The first line of a command's output, without its newline, at most
// maxChars characters; empty when the command cannot run or prints nothing.
std::string commandFirstLine(const char* command, size_t maxChars);

// The processor architecture as the library folders name it ("mips64"
// becomes "mips64el").
std::string machineArchitecture();

// The first word of /etc/issue.
std::string distributionWord();

// "$SANE_CONFIG_DIR/dll.d" when the variable is set, else the system's.
std::string backendListFolder();

// The backend a dll.d file names: its first line that is neither empty nor
// a comment, taken literally; empty when there is none.
std::string backendNameInFile(const std::string& path);

// The library file of a backend; empty when the path would not fit.
std::string backendLibraryPath(const std::string& name, const std::string& architecture,
                               const std::string& distribution);

// Whether the backend belongs to the system's own family.
bool isOwnBackend(const std::string& name);

// The system's backends named in the folder, in listing order; nothing when
// the folder cannot be read.
std::vector<BackendEntry> discoverBackends(const std::string& folder,
                                           const std::string& architecture,
                                           const std::string& distribution);

#endif

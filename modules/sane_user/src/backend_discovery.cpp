/*
 * Finds the scanner backends to offer by reading the SANE configuration folder. Each non-directory
 * entry's first meaningful line names a backend, and only names starting with kOwnBackendPrefix
 * are kept. Their library paths come from the architecture and distribution words, which are the
 * first output lines of shell commands. Any path too long for kPathCapacity is dropped.
 */
#include "backend_discovery.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Paths of this length or longer are skipped instead of cut short.
constexpr size_t kPathCapacity = 256;
constexpr size_t kLineCapacity = 256;
constexpr char kOwnBackendPrefix[] = "tavsane";
constexpr char kSystemListFolder[] = "/etc/sane.d/dll.d";
constexpr char kConfigDirVariable[] = "SANE_CONFIG_DIR";
constexpr char kNeoKylin[] = "NeoKylin";

struct PipeCloser
{
    void operator()(FILE* pipe) const { pclose(pipe); }
};

struct FileCloser
{
    void operator()(FILE* file) const { std::fclose(file); }
};

struct DirCloser
{
    void operator()(DIR* dir) const { closedir(dir); }
};

bool fits(const std::string& path)
{
    return path.size() < kPathCapacity;
}

} // namespace

std::string commandFirstLine(const char* command, size_t maxChars)
{
    // An unstartable command gives an empty string, the same as a command with no output.
    std::unique_ptr<FILE, PipeCloser> pipe(popen(command, "r"));
    if (!pipe) {
        return {};
    }
    std::string text;
    int c = 0;
    // The newline is not kept; reading stops at maxChars characters, end of output or the first
    // newline, whichever comes first.
    while (text.size() < maxChars && (c = std::fgetc(pipe.get())) != EOF && c != '\n') {
        text.push_back(static_cast<char>(c));
    }
    // Drain the rest so that the command never dies of a closed pipe.
    while (std::fgetc(pipe.get()) != EOF) {
    }
    return text;
}

std::string machineArchitecture()
{
    std::string architecture = commandFirstLine("arch", 255);
    if (architecture == "mips64") {
        // "mips64" becomes "mips64el", so that the library folder reads "mips64el-linux-gnu".
        architecture += "el";
    }
    return architecture;
}

std::string distributionWord()
{
    // Takes the first space-separated word of /etc/issue.
    return commandFirstLine("cat /etc/issue | cut -d' ' -f1", 1024);
}

std::string backendListFolder()
{
    const char* configDir = std::getenv(kConfigDirVariable);
    // A non-empty SANE_CONFIG_DIR wins: "/opt/s" gives "/opt/s/dll.d"; an empty one falls back to
    // the system folder.
    if (configDir != nullptr && configDir[0] != '\0') {
        return std::string(configDir) + "/dll.d";
    }
    return kSystemListFolder;
}

std::string backendNameInFile(const std::string& path)
{
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
    if (!file) {
        return {};
    }
    char line[kLineCapacity];
    while (std::fgets(line, sizeof(line), file.get()) != nullptr) {
        // A line can only be empty when its first byte read is NUL; reading stops there with no
        // name.
        if (line[0] == '\0') {
            break;
        }
        // Comment lines and blank lines are passed over. The first other line is the name, with
        // leading spaces kept and only its trailing newline removed.
        if (line[0] == '#' || line[0] == '\n') {
            continue;
        }
        std::string name(line);
        if (!name.empty() && name.back() == '\n') {
            name.pop_back();
        }
        return name;
    }
    return {};
}

std::string backendLibraryPath(const std::string& name, const std::string& architecture,
                               const std::string& distribution)
{
    // For name "abc" on "x86_64" this gives "/usr/lib/x86_64-linux-gnu/sane/libsane-abc.so.1"; the
    // kNeoKylin distribution uses "/usr/lib64/sane" instead.
    const std::string path =
        distribution == kNeoKylin
            ? "/usr/lib64/sane/libsane-" + name + ".so.1"
            : "/usr/lib/" + architecture + "-linux-gnu/sane/libsane-" + name + ".so.1";
    return fits(path) ? path : std::string();
}

bool isOwnBackend(const std::string& name)
{
    // sizeof - 1 leaves out the NUL; a name shorter than the prefix never matches.
    return name.compare(0, sizeof(kOwnBackendPrefix) - 1, kOwnBackendPrefix) == 0;
}

std::vector<BackendEntry> discoverBackends(const std::string& folder,
                                           const std::string& architecture,
                                           const std::string& distribution)
{
    std::vector<BackendEntry> backends;
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        return backends;
    }
    // Entries come in readdir order, which fixes the backend indices used by OpenSource.
    while (const dirent* entry = readdir(dir.get())) {
        const std::string entryName = entry->d_name;
        if (entryName == "." || entryName == "..") {
            continue;
        }
        std::string path = folder;
        path += '/';
        path += entryName;
        struct stat info = {};
        // Only entries known to be directories are skipped; lstat does not follow links, and an
        // entry lstat cannot read is still tried as a file.
        if (!fits(path) || (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) {
            continue;
        }
        const std::string name = backendNameInFile(path);
        if (name.empty() || !isOwnBackend(name)) {
            continue;
        }
        std::string libraryPath = backendLibraryPath(name, architecture, distribution);
        if (!libraryPath.empty()) {
            backends.push_back({name, std::move(libraryPath)});
        }
    }
    return backends;
}

/*
 * Runs the scanimage command-line front end on a device through a shell pipe and splits its PNM
 * output into header fields and raw raster. runScanimage builds one shell command from an optional
 * sanitizer preload, caller-given variable assignments and the quoted device name, keeping stdout
 * and discarding stderr; a failed exit yields an empty string. parsePnm then reads the magic,
 * width, height and, except for P4 bitmaps, the maximum value with nextToken, and keeps every byte
 * after the header as data.
 */
#include "scanimage_reference.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace {

// Header tokens are separated by white space; '#' starts a comment line.
std::string nextToken(const std::string& bytes, size_t& at)
{
    for (;;) {
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) {
            ++at;
        }
        if (at < bytes.size() && bytes[at] == '#') {
            // Jumps to the newline that ends the comment; the next pass of the loop eats that
            // newline and any further white space or comments.
            at = bytes.find('\n', at);
            continue;
        }
        break;
    }
    const size_t begin = at;
    while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) {
        ++at;
    }
    return bytes.substr(begin, at - begin);
}

} // namespace

std::vector<NyByte> Pnm::eightBitData() const
{
    // A maximum below 256 means one byte per sample. Otherwise each sample takes two bytes, high
    // byte first, so data {0x12,0x34,0xAB,0xCD} gives {0x12,0xAB}; a trailing odd byte is dropped.
    if (maxValue < 256) {
        return data;
    }
    std::vector<NyByte> high;
    high.reserve(data.size() / 2);
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        high.push_back(data[i]);
    }
    return high;
}

bool scanimageInstalled()
{
    return std::system("command -v scanimage >/dev/null") == 0;
}

// A backend built with ThreadSanitizer runs only in a process that loaded
// the sanitizer's runtime when it started.
std::string sanitizerPreload()
{
    const char* runtime = std::getenv("NY_TSAN_RUNTIME");
    // The shell expands $LD_PRELOAD, so the runtime comes first and any preload already set is
    // kept after it.
    return runtime != nullptr ? "LD_PRELOAD=" + std::string(runtime) + ":$LD_PRELOAD " : "";
}

std::string runScanimage(const std::string& device, const std::string& arguments,
                         const std::string& environment)
{
    const std::string command = sanitizerPreload() + environment + " scanimage -d '" + device +
                                "' --format=pnm " + arguments + " 2>/dev/null";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[65536];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        output.append(buffer, got);
    }
    const int status = pclose(pipe);
    // Output is returned only when scanimage exited normally with status 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
}

bool parsePnm(const std::string& bytes, Pnm& pnm)
{
    size_t at = 0;
    pnm.magic = nextToken(bytes, at);
    pnm.width = std::atoi(nextToken(bytes, at).c_str());
    pnm.height = std::atoi(nextToken(bytes, at).c_str());
    if (pnm.magic != "P4") {
        pnm.maxValue = std::atoi(nextToken(bytes, at).c_str());
    }
    // An empty or truncated input leaves at past the end here, so parsing fails rather than taking
    // a raster.
    ++at; // the single white space before the raster
    if (at > bytes.size()) {
        return false;
    }
    pnm.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    return true;
}

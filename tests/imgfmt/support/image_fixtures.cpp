/*
 * Helpers for the image-file tests: loading a file's page in one call, walking every page of a
 * file through a reader, sorting failure codes, raw byte input and output on files, and running
 * outside programs to capture their standard output. readEverything has a fixed order: open a
 * reader, ask for the page count, then for each page readPage measures before it decodes. It stops
 * at the first failing result or the first misfit, and closes the reader on every path after a
 * successful open. hasProgram is built on runProgram and asks the shell whether a command can be
 * found.
 */
#include "image_fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawnp below hands the child this process's own environment, so the child sees the same
// PATH and settings.
extern char** environ;

namespace imgfmt_test {

Image loadFirstPage(const std::string& path, NyUInt type, NyUInt origin, NyResult* result)
{
    NyImage image = nullptr;
    // A failed load leaves image null, so the returned Image is empty and callers learn why only
    // through result.
    const NyResult loaded = NyImgFmt_LoadImage(path.c_str(), 0, nullptr, type, origin, &image);
    if (result != nullptr)
        *result = loaded;
    return Image(image);
}

namespace {

// Loads one page measured, then decoded; a page that decodes at another size
// than it measured, or in another type than asked for, is described.
NyResult readPage(NyImgFmtReader reader, NyUInt page, NyUInt imageType, std::string* misfit)
{
    NyImgFmtLoadInfo measured{};
    // With no image to fill, this call only measures the page into measured, which the decoded
    // facts are later checked against.
    if (const NyResult result =
            NyImgFmt_LoadImageFromReader(reader, page, &measured, 0, 0, nullptr))
        return result;
    NyImgFmtLoadInfo facts{};
    NyImage image = nullptr;
    // A result that is not zero returns at once and leaves misfit untouched, so readEverything
    // reports the failure and not a size mismatch.
    if (const NyResult result =
            NyImgFmt_LoadImageFromReader(reader, page, &facts, imageType, 1, &image))
        return result;
    // Holding the page here frees it on every path out of the function, including after the misfit
    // text is built.
    const Image loaded(image);
    const NyImageInfo info = infoOf(image);
    // A zero width or height counts as a misfit even when all three sources agree on it; the type
    // is checked only when a type was asked for.
    if (info.width == 0 || info.height == 0 || info.width != facts.width ||
        info.height != facts.height || facts.width != measured.width ||
        facts.height != measured.height || (imageType != 0 && info.type != imageType)) {
        *misfit = "page " + std::to_string(page) + " measured " + std::to_string(measured.width) +
                  "x" + std::to_string(measured.height) + ", loaded " +
                  std::to_string(facts.width) + "x" + std::to_string(facts.height) + " as " +
                  std::to_string(info.width) + "x" + std::to_string(info.height) + " of type " +
                  std::to_string(info.type);
    }
    // A misfit still returns success, because the caller's loop stops on a non-empty misfit by
    // itself.
    return NYBASE_ERR_OK;
}

} // namespace

ReadOutcome readEverything(const std::string& path, NyUInt format, NyUInt imageType)
{
    ReadOutcome outcome;
    NyImgFmtReader reader = nullptr;
    outcome.result = NyImgFmt_OpenImageReader(path.c_str(), format, &reader);
    if (outcome.result != 0)
        return outcome;
    NyUInt count = 0;
    // If counting fails, the loop never runs and that result is reported; a count of zero gives
    // result 0 with no page read.
    outcome.result = NyImgFmt_GetImagePageCount(reader, &count);
    for (NyUInt page = 0; page < count && outcome.result == 0 && outcome.misfit.empty(); ++page)
        outcome.result = readPage(reader, page, imageType, &outcome.misfit);
    NyImgFmt_CloseImageReader(reader);
    return outcome;
}

bool isDocumentedReadError(NyResult result)
{
    switch (result) {
    case NYBASE_ERR_OUTOFMEMORY:
    case NYBASE_ERR_FILEERROR:
    case NYIMGFMT_ERR_FORMAT:
    case NYIMGFMT_ERR_UNSUPPORTED:
    case NYIMGFMT_ERR_TOOLARGE:
    case NYIMGFMT_ERR_READ:
        return true;
    default:
        return false;
    }
}

// A file that cannot be opened gives an empty vector, because the stream yields no bytes.
std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::string runProgram(const std::vector<std::string>& argv, int* status)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end and the unused read end is
    // closed, so only the parent holds it.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // Standard error goes to /dev/null, so only standard output is captured.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    ssize_t n = 0;
    // If the spawn failed, nothing is read and no child is waited for; status then becomes -1.
    while (spawned == 0 && (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int waited = -1;
    if (spawned == 0)
        ::waitpid(pid, &waited, 0);
    *status = spawned == 0 && WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    return output;
}

bool hasProgram(const std::string& name)
{
    int status = 0;
    // The shell's command -v exits with 0 only when it finds the name, which makes the exit status
    // the answer.
    runProgram({"sh", "-c", "command -v " + name}, &status);
    return status == 0;
}

} // namespace imgfmt_test

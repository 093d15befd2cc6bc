// File-to-file conversions as whole processes: imgfmt_convert against
// cjpeg, djpeg and tiffcp on the same A4 page, run alternately so that both
// sides meet the same load. For each side it prints the median wall time,
// the median processor time (user + system) and the largest peak memory, and
// the ratios of the library's side to the tool's. The library makes every
// file it writes durable (fsync before the rename), so the tool's wall time
// includes an fsync of its output too. The converter's peak includes the
// resident size of the libraries it starts with, which the first line gives.
//   file_conversion_bench [rounds]   (default 7; the converter is found
//   beside this program)
#include "NyImgFmt.h"
#include "a4_page.h"
#include "temp_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run
{
    double wallMs = 0;
    double cpuMs = 0;
    long peakKiB = 0;
};

void syncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0)
        throw std::runtime_error("cannot sync " + path);
    ::close(fd);
}

// Runs the command under /usr/bin/time, whose own small size is all that
// the child's peak memory starts from; this program's pages would count
// otherwise, since a spawned child inherits its parent's high-water mark.
// The processor time comes from wait4, in microseconds, since time's report
// counts in steps of 10 ms. With syncAfter, the wall time includes an fsync
// of that file.
Run runProcess(std::vector<std::string> argv, const std::string& report, int expectedExit = 0,
               const std::string& syncAfter = {})
{
    argv.insert(argv.begin(), {"/usr/bin/time", "-f", "%M", "-o", report});
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // The tools' messages and the converter's usage go nowhere.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + argv[5]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != expectedExit)
        throw std::runtime_error(argv[5] + " failed");
    if (!syncAfter.empty())
        syncFile(syncAfter);
    Run run;
    run.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    // The last line: a first one tells of an exit status other than 0.
    std::ifstream in(report);
    std::string line;
    std::string last;
    while (std::getline(in, line))
        last = line;
    std::istringstream figures(last);
    if (!(figures >> run.peakKiB))
        throw std::runtime_error("no report from /usr/bin/time");
    return run;
}

struct Side
{
    std::vector<Run> runs;

    double median(double Run::*field) const
    {
        std::vector<double> values;
        for (const Run& run : runs)
            values.push_back(run.*field);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    long peak() const
    {
        long most = 0;
        for (const Run& run : runs)
            most = std::max(most, run.peakKiB);
        return most;
    }
};

struct Comparison
{
    const char* name;
    std::vector<std::string> ours;
    std::vector<std::string> tool;
    std::string toolOutput;
};

void save(NyImage image, NyUInt compression, const std::string& path)
{
    const NyImgFmtSaveInfo info{75, compression, 75};
    if (NyImgFmt_SaveImage(image, 0, &info, path.c_str()) != NYBASE_ERR_OK)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string converter =
        (std::filesystem::canonical("/proc/self/exe").parent_path() / "imgfmt_convert").string();
    const nytest::TempFolder folder;
    const auto at = [&folder](const char* name) { return folder.file(name); };
    NyImage colour = benchpage::makePage(NYBASE_IMGTYPE_RGB);
    NyImage bilevel = benchpage::makePage(NYBASE_IMGTYPE_BINARY);
    save(colour, NYIMGFMT_TIFF_NONE, at("colour.ppm"));
    save(colour, NYIMGFMT_TIFF_NONE, at("colour.jpg"));
    save(colour, NYIMGFMT_TIFF_NONE, at("colour.tif"));
    save(colour, NYIMGFMT_TIFF_LZW, at("colour-lzw.tif"));
    save(bilevel, NYIMGFMT_TIFF_NONE, at("bilevel.tif"));
    save(bilevel, NYIMGFMT_TIFF_CCITT_G4, at("bilevel-g4.tif"));
    NyBase_DestroyImage(colour);
    NyBase_DestroyImage(bilevel);

    const std::vector<Comparison> comparisons = {
        {"PPM to JPEG",
         {converter, at("colour.ppm"), at("ours.jpg")},
         {"cjpeg", "-outfile", at("tool.jpg"), at("colour.ppm")},
         at("tool.jpg")},
        {"JPEG to PPM",
         {converter, at("colour.jpg"), at("ours.ppm")},
         {"djpeg", "-outfile", at("tool.ppm"), at("colour.jpg")},
         at("tool.ppm")},
        {"TIFF raw to LZW",
         {converter, "-compression", "lzw", at("colour.tif"), at("ours-lzw.tif")},
         {"tiffcp", "-c", "lzw", at("colour.tif"), at("tool-lzw.tif")},
         at("tool-lzw.tif")},
        {"TIFF LZW to raw",
         {converter, "-compression", "none", at("colour-lzw.tif"), at("ours-raw.tif")},
         {"tiffcp", "-c", "none", at("colour-lzw.tif"), at("tool-raw.tif")},
         at("tool-raw.tif")},
        {"TIFF raw to G4",
         {converter, "-compression", "g4", at("bilevel.tif"), at("ours-g4.tif")},
         {"tiffcp", "-c", "g4", at("bilevel.tif"), at("tool-g4.tif")},
         at("tool-g4.tif")},
        {"TIFF G4 to raw",
         {converter, "-compression", "none", at("bilevel-g4.tif"), at("ours-1.tif")},
         {"tiffcp", "-c", "none", at("bilevel-g4.tif"), at("tool-1.tif")},
         at("tool-1.tif")},
    };
    std::printf("%d alternating rounds; load average at start: ", rounds);
    std::fflush(stdout);
    if (std::system("cut -d' ' -f1-3 /proc/loadavg") != 0) {
        std::printf("unknown\n");
    }
    // Without arguments the converter only starts, loads its libraries and
    // prints its usage.
    const Run started = runProcess({converter}, at("time.txt"), 2);
    std::printf("converter start-up alone: %.0f ms wall, %.0f ms cpu, %ld KiB\n", started.wallMs,
                started.cpuMs, started.peakKiB);
    std::printf("%-16s %21s %21s %21s\n", "", "wall ms ours/tool", "cpu ms ours/tool",
                "peak KiB ours/tool");
    for (const Comparison& comparison : comparisons) {
        Side ours;
        Side tool;
        for (int round = 0; round < rounds; ++round) {
            ours.runs.push_back(runProcess(comparison.ours, at("time.txt")));
            tool.runs.push_back(
                runProcess(comparison.tool, at("time.txt"), 0, comparison.toolOutput));
        }
        const double wall = ours.median(&Run::wallMs) / tool.median(&Run::wallMs);
        const double cpu = ours.median(&Run::cpuMs) / tool.median(&Run::cpuMs);
        const double peak = static_cast<double>(ours.peak()) / static_cast<double>(tool.peak());
        std::printf("%-16s %6.0f/%-6.0f x%-5.2f %6.0f/%-6.0f x%-5.2f %7ld/%-7ld x%-5.2f\n",
                    comparison.name, ours.median(&Run::wallMs), tool.median(&Run::wallMs), wall,
                    ours.median(&Run::cpuMs), tool.median(&Run::cpuMs), cpu, ours.peak(),
                    tool.peak(), peak);
    }
    return 0;
}

// Decoding and encoding an A4 page at 300 dpi (2480 x 3508) in JPEG, PNG and
// TIFF LZW/G4, beside libjpeg-turbo's cjpeg/djpeg and libtiff's tiffcp doing
// the same file-to-file work on the same page.
#include "NyImgFmt.h"
#include "a4_page.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Passed to posix_spawnp so each tool sees this process's environment.
extern char** environ;

namespace {

using benchpage::makePage;

// Runs one tool, found through PATH, to its end. It throws, naming the tool, when the tool cannot
// start, the wait fails, the tool ends by a signal or it exits non-zero.
void run(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("tool failed: " + argv[0]);
}

// Files of the page in every form the benchmarks start from.
struct Pages
{
    Pages()
    {
        // The folder path keeps a trailing slash so path() can join names onto it directly.
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/imgfmtbench.XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no folder");
        folder = pattern + "/";
        colour = makePage(NYBASE_IMGTYPE_RGB);
        bilevel = makePage(NYBASE_IMGTYPE_BINARY);
        const NyImgFmtSaveInfo plain{85, NYIMGFMT_TIFF_NONE, 85};
        // Order matters here, because each tool reads a file saved just before it. colour.jpg,
        // colour-lzw.tif and bilevel-g4.tif come from cjpeg and tiffcp, while the PPM, PNG and
        // uncompressed TIFFs come from the library.
        save(colour, nullptr, "colour.ppm");
        save(colour, &plain, "colour.tif");
        save(bilevel, &plain, "bilevel.tif");
        run({"cjpeg", "-quality", "85", "-outfile", path("colour.jpg"), path("colour.ppm")});
        run({"tiffcp", "-c", "lzw", path("colour.tif"), path("colour-lzw.tif")});
        run({"tiffcp", "-c", "g4", path("bilevel.tif"), path("bilevel-g4.tif")});
        save(colour, nullptr, "colour.png");
    }
    ~Pages()
    {
        // Destroys the pages made in the constructor and removes the folder with every file the
        // benchmarks wrote. The error_code overload keeps a failed removal from throwing.
        NyBase_DestroyImage(colour);
        NyBase_DestroyImage(bilevel);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string path(const std::string& name) const { return folder + name; }
    void save(NyImage image, const NyImgFmtSaveInfo* info, const std::string& name) const
    {
        if (NyImgFmt_SaveImage(image, 0, info, path(name).c_str()) != 0)
            throw std::runtime_error("save failed: " + name);
    }

    std::string folder;
    NyImage colour = nullptr;
    NyImage bilevel = nullptr;
};

const Pages& pages()
{
    // Built on first use, before the caller's timed loop, so page making and tool runs are never
    // timed. It is destroyed at exit.
    static const Pages instance;
    return instance;
}

// The caller owns the loaded image and frees it with NyBase_DestroyImage.
NyImage load(const std::string& path)
{
    NyImage image = nullptr;
    if (NyImgFmt_LoadImage(path.c_str(), 0, nullptr, 0, 0, &image) != 0)
        throw std::runtime_error("load failed: " + path);
    return image;
}

// ---- The library on its own: a file into memory, memory into a file ----

void BM_Decode(benchmark::State& state, const char* name)
{
    // The path is built once, outside the timing, and each iteration both loads the file and frees
    // the result.
    const std::string path = pages().path(name);
    for (auto _ : state)
        NyBase_DestroyImage(load(path));
}

void BM_Encode(benchmark::State& state, bool colour, NyUInt compression, const char* name)
{
    const NyImgFmtSaveInfo info{85, compression, 85};
    NyImage image = colour ? pages().colour : pages().bilevel;
    // Every iteration rewrites the same file.
    for (auto _ : state)
        pages().save(image, &info, name);
    struct stat status
    {
    };
    // After the loop, the size of that last written file is reported in kB as st_size / 1024.
    stat(pages().path(name).c_str(), &status);
    state.counters["file_kB"] = static_cast<double>(status.st_size) / 1024;
}

// The JPEG and TIFF inputs were written by cjpeg and tiffcp, the PNG by the library.
BENCHMARK_CAPTURE(BM_Decode, jpeg, "colour.jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, png, "colour.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, tiff_lzw, "colour-lzw.tif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, tiff_g4, "bilevel-g4.tif")->Unit(benchmark::kMillisecond);
// The bool picks the colour page or the bilevel one.
BENCHMARK_CAPTURE(BM_Encode, jpeg, true, NYIMGFMT_TIFF_LZW, "out.jpg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, png, true, NYIMGFMT_TIFF_LZW, "out.png")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, tiff_lzw, true, NYIMGFMT_TIFF_LZW, "out-lzw.tif")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, tiff_g4, false, NYIMGFMT_TIFF_CCITT_G4, "out-g4.tif")
    ->Unit(benchmark::kMillisecond);

// ---- The same file-to-file work as the tools, by the library and by them ----

void BM_Convert(benchmark::State& state, const char* from, NyUInt compression, const char* to)
{
    const NyImgFmtSaveInfo info{85, compression, 85};
    const std::string source = pages().path(from);
    // Load, save and free on each iteration: the same file-to-file work one tool run does, without
    // starting a process.
    for (auto _ : state) {
        NyImage image = load(source);
        pages().save(image, &info, to);
        NyBase_DestroyImage(image);
    }
}

void BM_Tool(benchmark::State& state, std::vector<std::string> argv)
{
    // Makes sure the files exist before names are mapped and before the timed loop starts.
    pages();
    for (std::string& arg : argv) {
        // An argument starting with @ names a file in the page folder, so "@tool.jpg" becomes the
        // folder path followed by tool.jpg. rfind with position 0 tests only the start of the
        // string.
        if (arg.rfind('@', 0) == 0)
            arg = pages().path(arg.substr(1));
    }
    for (auto _ : state)
        run(argv);
}

// Real time is measured because a tool's work runs in a child process. Each library case is listed
// just before the tool run doing the same job.
BENCHMARK_CAPTURE(BM_Convert, ppm_to_jpeg, "colour.ppm", NYIMGFMT_TIFF_LZW, "conv.jpg")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, cjpeg,
                  {"cjpeg", "-quality", "85", "-outfile", "@tool.jpg", "@colour.ppm"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Convert, jpeg_to_ppm, "colour.jpg", NYIMGFMT_TIFF_LZW, "conv.ppm")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, djpeg, {"djpeg", "-outfile", "@tool.ppm", "@colour.jpg"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Convert, tiff_to_lzw, "colour.tif", NYIMGFMT_TIFF_LZW, "conv-lzw.tif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, tiffcp_lzw, {"tiffcp", "-c", "lzw", "@colour.tif", "@tool-lzw.tif"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Convert, lzw_to_tiff, "colour-lzw.tif", NYIMGFMT_TIFF_NONE, "conv-none.tif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, tiffcp_unlzw,
                  {"tiffcp", "-c", "none", "@colour-lzw.tif", "@tool-none.tif"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Convert, tiff_to_g4, "bilevel.tif", NYIMGFMT_TIFF_CCITT_G4, "conv-g4.tif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, tiffcp_g4, {"tiffcp", "-c", "g4", "@bilevel.tif", "@tool-g4.tif"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Convert, g4_to_tiff, "bilevel-g4.tif", NYIMGFMT_TIFF_NONE, "conv-1.tif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Tool, tiffcp_ung4, {"tiffcp", "-c", "none", "@bilevel-g4.tif", "@tool-1.tif"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

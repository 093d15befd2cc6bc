// What a new PDF reader costs through the shared library: a 128-pixel
// preview of a one-page file (NyImgFmt_LoadReducedImage), and a reader
// opened, its pages counted and closed, each on a scanned A4 page and on a
// letter page of text, 40 readers one after another in one thread and in
// four threads at once. Time is the wall time of the whole (every thread's
// 40 readers), CPU that of this process's threads (not of renderer
// processes); reader_ms the wall time of one reader. It calls only what
// older builds of the library have too, so that it runs against any of them:
//   LD_LIBRARY_PATH=<build>/lib pdf_reader_cost_bench
// and bench/compare_pdf_readers.sh alternates two builds. Before measuring,
// it prints the library, plugin and renderer that it really reads through.
#include "NyImgFmt.h"
#include "pdf_files.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr NyUInt kPreviewSide = 128;
constexpr int kReadersPerThread = 40;

// A4 at 200 dpi in colour: paper grain, lines of dark "words" and a photo,
// saved by the library's own PDF writer as one image filling the page.
void writeScanPage(const std::string& path)
{
    constexpr NyUInt kWidth = 1654;
    constexpr NyUInt kHeight = 2339;
    NyImage page = nullptr;
    if (NyBase_CreateImage(kWidth, kHeight, NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_TOP, &page) != 0)
        throw std::runtime_error("no page");
    NyBase_SetImageDpi(page, 200, 200);
    NyImageInfo info{};
    NyBase_GetImageInfo(page, &info);
    NyByte* data = nullptr;
    NyBase_GetImageData(page, &data);
    uint32_t noise = 2024;
    for (NyUInt y = 0; y < kHeight; ++y) {
        NyByte* row = data + static_cast<size_t>(y) * info.widthStep;
        for (NyUInt x = 0; x < kWidth; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int grain = static_cast<int>(noise >> 29) - 4;
            const bool inPhoto = x > 200 && x < 1450 && y > 1500 && y < 2150;
            const bool inWord = y > 150 && y < 1400 && y % 40 < 18 && x > 140 && x < 1510 &&
                                (x / 13 + y / 40 * 7) % 9 != 0;
            const bool ink = inWord && ((x / 3 + y / 2) % 4 == 0 || x % 11 < 2);
            int r = 242 - static_cast<int>(x / 120), g = 240 - static_cast<int>(x / 120), b = 233;
            if (ink)
                r = g = b = 30;
            if (inPhoto) {
                r = static_cast<int>(x / 7);
                g = static_cast<int>((y - 1500) / 3);
                b = static_cast<int>((x + y) / 15);
            }
            NyByte* pixel = row + static_cast<size_t>(x) * 3;
            pixel[0] = static_cast<NyByte>(std::clamp(r + grain, 0, 255));
            pixel[1] = static_cast<NyByte>(std::clamp(g + grain, 0, 255));
            pixel[2] = static_cast<NyByte>(std::clamp(b + grain, 0, 255));
        }
    }
    const NyResult saved = NyImgFmt_SaveImage(page, 0, nullptr, path.c_str());
    NyBase_DestroyImage(page);
    if (saved != NYBASE_ERR_OK)
        throw std::runtime_error("cannot write " + path);
}

// A letter page of 40 lines in Helvetica, one of the standard Type 1 fonts
// that a PDF names without embedding.
void writeTextPage(const std::string& path)
{
    std::ostringstream content;
    content << "BT /F1 11 Tf 16 TL 72 730 Td\n";
    for (int line = 1; line <= 40; ++line) {
        content << "(" << line
                << ". The quick brown fox jumps over the lazy dog; pack my box with "
                   "five dozen liquor jugs.) '\n";
    }
    content << "ET\n";
    const std::string stream = content.str();
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R"
                             " /Resources << /Font << /F1 4 0 R >> >> >>";
    const std::string pdf = nytest::pdfOfObjects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        page,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        nytest::streamObject("", stream),
    });
    std::ofstream(path, std::ios::binary) << pdf;
}

enum class Page
{
    scan,
    text
};
enum class Work
{
    preview,
    pageCount
};

// One new reader, used and closed; false when anything failed.
bool useNewReader(Work work, const std::string& path)
{
    if (work == Work::preview) {
        NyImage image = nullptr;
        const NyResult loaded =
            NyImgFmt_LoadReducedImage(path.c_str(), 0, kPreviewSide, nullptr, 0, 0, &image);
        NyBase_DestroyImage(image);
        return loaded == NYBASE_ERR_OK;
    }
    NyImgFmtReader reader = nullptr;
    if (NyImgFmt_OpenImageReader(path.c_str(), 0, &reader) != NYBASE_ERR_OK)
        return false;
    NyUInt count = 0;
    const bool counted = NyImgFmt_GetImagePageCount(reader, &count) == NYBASE_ERR_OK && count == 1;
    return NyImgFmt_CloseImageReader(reader) == NYBASE_ERR_OK && counted;
}

// The files of the libraries mapped in this process whose names hold name.
std::set<std::string> mappedFiles(const std::string& name)
{
    std::set<std::string> files;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const size_t path = line.find('/');
        if (path != std::string::npos && line.find(name, path) != std::string::npos)
            files.insert(line.substr(path));
    }
    return files;
}

// The executables of this process's children (the PDF renderers' zygote).
std::set<std::string> childPrograms()
{
    std::set<std::string> programs;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream children(task.path() / "children");
        for (int pid = 0; children >> pid;) {
            std::error_code gone;
            const auto program =
                std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", gone);
            if (!gone)
                programs.insert(program);
        }
    }
    return programs;
}

// The two files in a folder of their own, removed at exit. Reading each once
// first loads the document plugin and starts what a build starts on its
// first PDF, which a new reader in a running program does not pay again.
class Files
{
public:
    Files()
    {
        writeScanPage(path(Page::scan));
        writeTextPage(path(Page::text));
        for (const Page page : {Page::scan, Page::text}) {
            if (!useNewReader(Work::preview, path(page)))
                throw std::runtime_error("cannot read " + path(page));
        }
        std::set<std::string> loaded = mappedFiles("libTav");
        loaded.merge(childPrograms());
        for (const std::string& file : loaded)
            std::fprintf(stderr, "reading through %s\n", file.c_str());
    }

    std::string path(Page page) const
    {
        return m_folder.file(page == Page::scan ? "scan.pdf" : "text.pdf");
    }

private:
    const nytest::TempFolder m_folder;
};

const Files& files()
{
    static const Files made;
    return made;
}

void newReaders(benchmark::State& state, Work work, Page page)
{
    const std::string path = files().path(page);
    const auto threads = static_cast<size_t>(state.range(0));
    std::atomic<bool> failed{false};
    double readerSeconds = 0;
    for (auto _ : state) {
        std::vector<double> seconds(threads);
        std::vector<std::thread> workers;
        for (size_t thread = 0; thread < threads; ++thread) {
            workers.emplace_back([&, thread] {
                const auto start = std::chrono::steady_clock::now();
                for (int reader = 0; reader < kReadersPerThread; ++reader) {
                    if (!useNewReader(work, path))
                        failed = true;
                }
                seconds[thread] =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            });
        }
        for (std::thread& worker : workers)
            worker.join();
        readerSeconds += std::accumulate(seconds.begin(), seconds.end(), 0.0);
    }
    if (failed)
        state.SkipWithError("a reader failed");
    const double readers = static_cast<double>(state.iterations() * threads * kReadersPerThread);
    state.counters["reader_ms"] = 1000 * readerSeconds / readers;
}

// One thread and four, wall time of the whole, CPU of this process.
void readerRuns(benchmark::internal::Benchmark* bench)
{
    bench->ArgName("threads")
        ->Arg(1)
        ->Arg(4)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

} // namespace

BENCHMARK_CAPTURE(newReaders, previewScan, Work::preview, Page::scan)->Apply(readerRuns);
BENCHMARK_CAPTURE(newReaders, previewText, Work::preview, Page::text)->Apply(readerRuns);
BENCHMARK_CAPTURE(newReaders, pageCountScan, Work::pageCount, Page::scan)->Apply(readerRuns);
BENCHMARK_CAPTURE(newReaders, pageCountText, Work::pageCount, Page::text)->Apply(readerRuns);

// Every page of a real multi-page PDF, read through the shared library as the
// program reads it: all pages through one reader (export, insert), and each
// page through a reader of its own (the view); and its first page reduced
// to a thumbnail's side a hundred times, as the thumbnail list and the check
// of opened files read a folder of one-page files. The document is
// PELMORSCAN_BENCH_PDF, by default gnuplot's manual of 311 letter pages from
// Debian's gnuplot-doc.
#include "NyImgFmt.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

constexpr NyUInt kThumbnailSide = 256;
constexpr int kThumbnails = 100;

const std::string& documentPath()
{
    static const std::string path = [] {
        const char* chosen = std::getenv("PELMORSCAN_BENCH_PDF");
        return std::string(chosen != nullptr ? chosen : "/usr/share/doc/gnuplot/gnuplot.pdf");
    }();
    return path;
}

NyUInt pageCount()
{
    NyImgFmtReader reader = nullptr;
    if (NyImgFmt_OpenImageReader(documentPath().c_str(), 0, &reader) != NYBASE_ERR_OK) {
        throw std::runtime_error("cannot open " + documentPath());
    }
    NyUInt count = 0;
    NyImgFmt_GetImagePageCount(reader, &count);
    NyImgFmt_CloseImageReader(reader);
    return count;
}

// Loads a page; false when it did not load.
bool loadPage(NyImgFmtReader reader, NyUInt page)
{
    NyImage image = nullptr;
    const NyResult loaded =
        NyImgFmt_LoadImageFromReader(reader, page, nullptr, 0, NYBASE_IMGORIGIN_TOP, &image);
    NyBase_DestroyImage(image);
    return loaded == NYBASE_ERR_OK;
}

void countPages(benchmark::State& state, NyUInt pages)
{
    state.counters["pages"] = pages;
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void everyPageThroughOneReader(benchmark::State& state)
{
    const NyUInt pages = pageCount();
    for (auto _ : state) {
        NyImgFmtReader reader = nullptr;
        NyImgFmt_OpenImageReader(documentPath().c_str(), 0, &reader);
        for (NyUInt page = 0; page < pages; ++page) {
            if (!loadPage(reader, page)) {
                state.SkipWithError("a page did not load");
            }
        }
        NyImgFmt_CloseImageReader(reader);
    }
    countPages(state, pages);
}

void eachPageThroughItsOwnReader(benchmark::State& state)
{
    const NyUInt pages = pageCount();
    for (auto _ : state) {
        for (NyUInt page = 0; page < pages; ++page) {
            NyImgFmtReader reader = nullptr;
            NyImgFmt_OpenImageReader(documentPath().c_str(), 0, &reader);
            if (!loadPage(reader, page)) {
                state.SkipWithError("a page did not load");
            }
            NyImgFmt_CloseImageReader(reader);
        }
    }
    countPages(state, pages);
}

void firstPageReducedRepeatedly(benchmark::State& state)
{
    for (auto _ : state) {
        for (int time = 0; time < kThumbnails; ++time) {
            NyImage image = nullptr;
            if (NyImgFmt_LoadReducedImage(documentPath().c_str(), 0, kThumbnailSide, nullptr, 0,
                                          NYBASE_IMGORIGIN_TOP, &image) != NYBASE_ERR_OK) {
                state.SkipWithError("the page did not load");
            }
            NyBase_DestroyImage(image);
        }
    }
    countPages(state, kThumbnails);
}

} // namespace

BENCHMARK(everyPageThroughOneReader)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();
BENCHMARK(eachPageThroughItsOwnReader)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();
BENCHMARK(firstPageReducedRepeatedly)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

// Transforms and conversions of an A4 page at 300 dpi, each beside a plain
// memcpy of the same pixel memory.
#include "NyBase.h"
#include "image_ptr.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr NyUInt pageWidth = 2480;
constexpr NyUInt pageHeight = 3508;

using ImagePtr = nybase::ImagePtr;

// Fills every byte of the buffer, row padding included, from an mt19937 seeded with 42, so each
// page of a given size and type holds the same bytes on every run. Returns nullptr if the image
// cannot be made.
ImagePtr makePage(NyUInt width, NyUInt height, NyUInt type)
{
    NyImage image = nullptr;
    if (NyBase_CreateImage(width, height, type, NYBASE_IMGORIGIN_TOP, &image) != NYBASE_ERR_OK) {
        return nullptr;
    }
    NyImageInfo info{};
    NyByte* data = nullptr;
    NyBase_GetImageInfo(image, &info);
    NyBase_GetImageData(image, &data);
    std::mt19937 random(42);
    for (size_t i = 0; i < size_t(info.widthStep) * info.height; ++i) {
        data[i] = static_cast<NyByte>(random());
    }
    return ImagePtr(image);
}

size_t pageBytes(NyImage image)
{
    NyImageInfo info{};
    NyBase_GetImageInfo(image, &info);
    // Gives the whole buffer, widthStep times height, with the product computed in size_t.
    return size_t(info.widthStep) * info.height;
}

void BM_Memcpy(benchmark::State& state)
{
    const ImagePtr page = makePage(pageWidth, pageHeight, NYBASE_IMGTYPE_RGB);
    const size_t bytes = pageBytes(page.get());
    NyByte* data = nullptr;
    NyBase_GetImageData(page.get(), &data);
    // The target is filled beforehand, so its memory is already touched when timing starts.
    // DoNotOptimize and ClobberMemory keep the copy from being optimised away.
    std::vector<NyByte> target(bytes, 1);
    for (auto _ : state) {
        std::memcpy(target.data(), data, bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    // Bytes per iteration give a throughput to set against the transforms and copies below, which
    // count their source bytes the same way.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

template <NyResult (*Transform)(NyImage, NyImage), bool QuarterTurn>
void BM_Transform(benchmark::State& state)
{
    const ImagePtr page = makePage(pageWidth, pageHeight, NYBASE_IMGTYPE_RGB);
    // A quarter turn swaps the sides, so the result is 3508 wide and 2480 high. The other
    // transforms keep the page's shape.
    const ImagePtr result = QuarterTurn ? makePage(pageHeight, pageWidth, NYBASE_IMGTYPE_RGB)
                                        : makePage(pageWidth, pageHeight, NYBASE_IMGTYPE_RGB);
    for (auto _ : state) {
        if (Transform(page.get(), result.get()) != NYBASE_ERR_OK) {
            state.SkipWithError("transform refused");
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pageBytes(page.get())));
}
BENCHMARK(BM_Transform<NyBase_ImageRotateRight, true>)
    ->Name("BM_RotateRight")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<NyBase_ImageRotate180, false>)
    ->Name("BM_Rotate180")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<NyBase_ImageMirror, false>)
    ->Name("BM_Mirror")
    ->Unit(benchmark::kMillisecond);

template <NyUInt SrcType, NyUInt DstType> void BM_Copy(benchmark::State& state)
{
    const ImagePtr page = makePage(pageWidth, pageHeight, SrcType);
    const ImagePtr result = makePage(pageWidth, pageHeight, DstType);
    for (auto _ : state) {
        // Source and target types differ in each case, so the copy converts pixels. The bytes
        // counted are those of the source.
        if (NyBase_CopyImage(page.get(), result.get()) != NYBASE_ERR_OK) {
            state.SkipWithError("copy refused");
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pageBytes(page.get())));
}
BENCHMARK(BM_Copy<NYBASE_IMGTYPE_BGR, NYBASE_IMGTYPE_RGB>)
    ->Name("BM_CopyBgrToRgb")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy<NYBASE_IMGTYPE_RGB, NYBASE_IMGTYPE_GRAY>)
    ->Name("BM_CopyRgbToGray")
    ->Unit(benchmark::kMillisecond);

} // namespace

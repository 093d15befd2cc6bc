// The image-processing library on one A4 page at 300 dpi from the simulated
// scanner: blank check beside a JPEG encode of the same page.
#include "NyImgProc.h"
#include "frame_plan.h"
#include "page_codecs.h"
#include "page_renderer.h"
#include "source_pixels.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct ImageDeleter
{
    void operator()(NyImage image) const { NyBase_DestroyImage(image); }
};
using ImagePtr = std::unique_ptr<NyImage__, ImageDeleter>;

constexpr int kDpi = 300;

ImagePtr simPage(tavsanesim::FrameKind kind, bool blank, double skewDegrees)
{
    tavsanesim::FrameSpec frame;
    frame.kind = kind;
    frame.dpi = kDpi;
    frame.pageWidth = tavsanesim::mmToPixels(210, kDpi);
    frame.pageHeight = tavsanesim::mmToPixels(297, kDpi);
    frame.width = frame.pageWidth;
    frame.height = frame.pageHeight;
    frame.number = 7;
    frame.blank = blank;
    frame.skewDegrees = skewDegrees;
    const NyUInt type =
        kind == tavsanesim::FrameKind::Gray ? NYBASE_IMGTYPE_GRAY : NYBASE_IMGTYPE_RGB;
    NyImage image = nullptr;
    if (NyBase_CreateImage(static_cast<NyUInt>(frame.width), static_cast<NyUInt>(frame.height),
                           type, NYBASE_IMGORIGIN_TOP, &image) != NYBASE_ERR_OK) {
        throw std::runtime_error("no image");
    }
    ImagePtr held(image);
    NyBase_SetImageDpi(image, kDpi, kDpi);
    NyImageInfo info{};
    NyByte* data = nullptr;
    NyBase_GetImageInfo(image, &info);
    NyBase_GetImageData(image, &data);
    tavsanesim::PageRenderer renderer(frame);
    for (int y = 0; y < frame.height; ++y) {
        renderer.renderRow(y, data + static_cast<size_t>(y) * info.widthStep);
    }
    return held;
}

void BlankCheckGrayA4(benchmark::State& state)
{
    const ImagePtr page = simPage(tavsanesim::FrameKind::Gray, state.range(0) != 0, 0);
    for (auto _ : state) {
        NyUInt blank = 0;
        NyImgProc_ImageBlankCheck(page.get(), nullptr, &blank);
        benchmark::DoNotOptimize(blank);
    }
}
BENCHMARK(BlankCheckGrayA4)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BlankCheckColourA4(benchmark::State& state)
{
    const ImagePtr page = simPage(tavsanesim::FrameKind::Colour, false, 0);
    for (auto _ : state) {
        NyUInt blank = 0;
        NyImgProc_ImageBlankCheck(page.get(), nullptr, &blank);
        benchmark::DoNotOptimize(blank);
    }
}
BENCHMARK(BlankCheckColourA4)->Unit(benchmark::kMillisecond);

void JpegEncodeGrayA4(benchmark::State& state)
{
    const ImagePtr page = simPage(tavsanesim::FrameKind::Gray, false, 0);
    nyimgfmt::SourcePixels source;
    nyimgfmt::prepareSource(page.get(), {NYBASE_IMGTYPE_GRAY}, NYBASE_IMGTYPE_GRAY, &source);
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        nyimgfmt::documents::encodeJpeg(source, 85, &bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(JpegEncodeGrayA4)->Unit(benchmark::kMillisecond);

} // namespace

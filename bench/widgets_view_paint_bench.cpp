// Paint time of the image view: an A4 page at 300 dpi in a 1280 x 900 view,
// fitted (the goal is under 16 ms a frame) and after zoom-in steps.
#include "image_ptr.h"
#include "nyimgview.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kPageWidth = 2480; // A4 at 300 dpi
constexpr int kPageHeight = 3508;

QApplication& application()
{
    static int argc = 1;
    static char name[] = "widgets_view_paint_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// A page with text-like stripes, so that scaling has detail to work on.
nybase::ImagePtr makePage()
{
    NyImage image = nullptr;
    NyBase_CreateImage(kPageWidth, kPageHeight, NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_TOP, &image);
    NyImageInfo info{};
    NyByte* data = nullptr;
    NyBase_GetImageInfo(image, &info);
    NyBase_GetImageData(image, &data);
    for (int y = 0; y < kPageHeight; ++y) {
        NyByte* row = data + static_cast<size_t>(y) * info.widthStep;
        for (int x = 0; x < kPageWidth; ++x) {
            const NyByte level = ((x / 3 + y / 40) % 7 == 0) ? 20 : 245;
            NyByte* pixel = row + static_cast<size_t>(3 * x);
            pixel[0] = level;
            pixel[1] = level;
            pixel[2] = static_cast<NyByte>(level - 10);
        }
    }
    return nybase::ImagePtr(image);
}

void paintFrames(benchmark::State& state, NyImgView& view)
{
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_PaintFittedPage(benchmark::State& state)
{
    application();
    NyImgView view;
    view.resize(1280, 900);
    view.enableHighQuality(state.range(0) != 0);
    auto page = makePage();
    view.addImage(page.get());
    paintFrames(state, view);
}
BENCHMARK(BM_PaintFittedPage)
    ->ArgName("highQuality")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

void BM_PaintZoomedPage(benchmark::State& state)
{
    application();
    NyImgView view;
    view.resize(1280, 900);
    auto page = makePage();
    view.addImage(page.get());
    for (int64_t step = 0; step < state.range(0); ++step) {
        view.zoomIn(nullptr);
    }
    paintFrames(state, view);
}
BENCHMARK(BM_PaintZoomedPage)
    ->ArgName("zoomInSteps")
    ->Arg(1)
    ->Arg(3)
    ->Arg(6)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond);

// One zoom step followed by the frame it causes, from the fit up to 20x
// (24 steps of 1.2 from a fitted A4 page), then again from the fit.
void BM_ZoomInStepAndPaint(benchmark::State& state)
{
    application();
    NyImgView view;
    view.resize(1280, 900);
    auto page = makePage();
    view.addImage(page.get());
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    int steps = 0;
    for (auto _ : state) {
        if (steps++ == 24) {
            state.PauseTiming();
            view.fitWndSize();
            steps = 1;
            state.ResumeTiming();
        }
        view.zoomIn(nullptr);
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_ZoomInStepAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

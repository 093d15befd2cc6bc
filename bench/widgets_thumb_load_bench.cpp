// The thumbnail list on 200 A4 pages at 300 dpi (JPEG): the time until every
// thumbnail is shown, the paints of the list while the loader works (the
// goal is no paint over 16 ms; the first paint, which loads the fonts, is
// made before the clock starts), and the memory the list holds afterwards
// (the goal is the thumbnails alone, no full pages): the heap in use and
// the thumbnails' own bytes.
#include "nyimgthumb.h"

#include "NyImgFmt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

constexpr int kPageWidth = 2480; // A4 at 300 dpi
constexpr int kPageHeight = 3508;
constexpr int kPageCount = 200;

QApplication& application()
{
    static int argc = 1;
    static char name[] = "widgets_thumb_load_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Bytes of heap in use, small blocks and mapped ones.
long long heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks) + static_cast<long long>(info.hblkhd);
}

// One page with text-like stripes written as JPEG, copied kPageCount times.
class PageFiles
{
public:
    PageFiles()
    {
        NyImage page = nullptr;
        NyBase_CreateImage(kPageWidth, kPageHeight, NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_TOP,
                           &page);
        NyImageInfo info{};
        NyByte* data = nullptr;
        NyBase_GetImageInfo(page, &info);
        NyBase_GetImageData(page, &data);
        for (int y = 0; y < kPageHeight; ++y) {
            NyByte* row = data + static_cast<size_t>(y) * info.widthStep;
            for (int x = 0; x < kPageWidth; ++x) {
                const NyByte level = ((x / 3 + y / 40) % 7 == 0) ? 20 : 245;
                std::fill(row + static_cast<size_t>(3 * x), row + static_cast<size_t>(3 * x + 3),
                          level);
            }
        }
        const QString first = m_dir.filePath("page0.jpg");
        NyImgFmt_SaveImage(page, NYIMGFMT_TYPE_JPEG, nullptr, first.toUtf8().constData());
        NyBase_DestroyImage(page);
        m_names.append(first);
        for (int i = 1; i < kPageCount; ++i) {
            const QString copy = m_dir.filePath(QStringLiteral("page%1.jpg").arg(i));
            QFile::copy(first, copy);
            m_names.append(copy);
        }
    }

    const QStringList& names() const { return m_names; }

private:
    QTemporaryDir m_dir;
    QStringList m_names;
};

bool lastHasThumbnail(const NyImgThumb& list)
{
    QSize size;
    QImage thumbnail;
    return list.getItemPicture(kPageCount - 1, &size, &thumbnail) == NYBASE_ERR_OK &&
           !thumbnail.isNull();
}

long long thumbnailBytes(const NyImgThumb& list)
{
    long long bytes = 0;
    for (int i = 0; i < kPageCount; ++i) {
        QSize size;
        QImage thumbnail;
        list.getItemPicture(i, &size, &thumbnail);
        bytes += thumbnail.sizeInBytes();
    }
    return bytes;
}

void BM_ShowEveryThumbnail(benchmark::State& state)
{
    application();
    static const PageFiles files;
    std::vector<double> paints;
    long long heldBytes = 0;
    long long thumbnails = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long long heapBefore = heapInUse();
        auto list = std::make_unique<NyImgThumb>();
        list->setType(NyImgThumb::ThumbType_Column);
        list->setItemTextHeight(0);
        list->resize(160, 900);
        QImage frame(list->size(), QImage::Format_ARGB32_Premultiplied);
        list->render(&frame);
        state.ResumeTiming();

        list->addItems(files.names(), false);
        // Items are loaded in order: the last one ends the run.
        while (!lastHasThumbnail(*list)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QElapsedTimer paint;
            paint.start();
            list->render(&frame);
            paints.push_back(static_cast<double>(paint.nsecsElapsed()) / 1e6);
        }

        state.PauseTiming();
        heldBytes = heapInUse() - heapBefore;
        thumbnails = thumbnailBytes(*list);
        list.reset();
        state.ResumeTiming();
    }
    std::sort(paints.begin(), paints.end());
    const auto over =
        std::count_if(paints.begin(), paints.end(), [](double ms) { return ms > 16; });
    state.counters["paints"] = static_cast<double>(paints.size());
    state.counters["paints_over_16ms"] = static_cast<double>(over);
    state.counters["paint_p99_ms"] = paints.empty() ? 0 : paints[paints.size() * 99 / 100];
    state.counters["paint_max_ms"] = paints.empty() ? 0 : paints.back();
    state.counters["thumbnails_kib"] = static_cast<double>(thumbnails) / 1024;
    state.counters["heap_held_kib"] = static_cast<double>(heldBytes) / 1024;
}
BENCHMARK(BM_ShowEveryThumbnail)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same paint once every thumbnail is there and the loader rests: the
// baseline of the paints above on this machine.
void BM_PaintLoadedList(benchmark::State& state)
{
    application();
    static const PageFiles files;
    NyImgThumb list;
    list.setType(NyImgThumb::ThumbType_Column);
    list.setItemTextHeight(0);
    list.resize(160, 900);
    list.addItems(files.names(), false);
    while (!lastHasThumbnail(list)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QImage frame(list.size(), QImage::Format_ARGB32_Premultiplied);
    list.render(&frame);
    for (auto _ : state) {
        list.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_PaintLoadedList)->Unit(benchmark::kMillisecond);

} // namespace

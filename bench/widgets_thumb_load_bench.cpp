// The thumbnail list on 200 A4 pages at 300 dpi (JPEG): the time until every
// thumbnail is shown, the paints of the list while the loader works (the
// goal is no paint over 16 ms; the first paint, which loads the fonts, is
// made before the clock starts), and the memory the list holds afterwards
// (the goal is the thumbnails alone, no full pages): the heap in use and
// the thumbnails' own bytes. Each repetition also runs `djpeg -scale 1/8`
// on the same 200 files one after another, pinned to one core, right after
// the list: the goal is the list within 1.5 times of that.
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
#include <ctime>
#include <malloc.h>
#include <memory>
#include <sched.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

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

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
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
    QString scratch() const { return m_dir.filePath("scratch.ppm"); }

private:
    QTemporaryDir m_dir;
    QStringList m_names;
};

// The loaders work side by side, the items in view first: every item is
// looked at, from the first one that had none at the last look (*checked).
bool allHaveThumbnails(const NyImgThumb& list, int* checked)
{
    for (; *checked < kPageCount; ++*checked) {
        QSize size;
        QImage thumbnail;
        if (list.getItemPicture(*checked, &size, &thumbnail) != NYBASE_ERR_OK || thumbnail.isNull())
            return false;
    }
    return true;
}

// djpeg at 1/8 on every file, one process after another on one core; the
// milliseconds it took.
double djpegEighths(const QStringList& names, const QString& output)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    int core = 0;
    while (core < CPU_SETSIZE - 1 && !CPU_ISSET(core, &allowed))
        ++core;
    const std::string coreText = std::to_string(core);
    const std::string target = output.toStdString();
    QElapsedTimer clock;
    clock.start();
    for (const QString& name : names) {
        std::vector<std::string> argv = {"taskset",  "-c",     coreText,
                                         "djpeg",    "-scale", "1/8",
                                         "-outfile", target,   name.toStdString()};
        std::vector<char*> args;
        for (std::string& arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "taskset", nullptr, nullptr, args.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("djpeg failed");
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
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
    double listMs = 0;
    double djpegMs = 0;
    double paintCpu = 0;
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

        QElapsedTimer clock;
        clock.start();
        list->addItems(files.names(), false);
        int checked = 0;
        while (!allHaveThumbnails(*list, &checked)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QElapsedTimer paint;
            const double cpuBefore = threadCpuMs();
            paint.start();
            list->render(&frame);
            paints.push_back(static_cast<double>(paint.nsecsElapsed()) / 1e6);
            paintCpu = std::max(paintCpu, threadCpuMs() - cpuBefore);
        }

        listMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        heldBytes = heapInUse() - heapBefore;
        thumbnails = thumbnailBytes(*list);
        list.reset();
        djpegMs = djpegEighths(files.names(), files.scratch());
        state.ResumeTiming();
    }
    std::sort(paints.begin(), paints.end());
    const auto over =
        std::count_if(paints.begin(), paints.end(), [](double ms) { return ms > 16; });
    state.counters["paints"] = static_cast<double>(paints.size());
    state.counters["paints_over_16ms"] = static_cast<double>(over);
    state.counters["paint_p99_ms"] = paints.empty() ? 0 : paints[paints.size() * 99 / 100];
    state.counters["paint_max_ms"] = paints.empty() ? 0 : paints.back();
    // The paint's own processor time: what is left above it is waiting for a
    // processor on a loaded machine.
    state.counters["paint_cpu_max_ms"] = paintCpu;
    state.counters["thumbnails_kib"] = static_cast<double>(thumbnails) / 1024;
    state.counters["heap_held_kib"] = static_cast<double>(heldBytes) / 1024;
    state.counters["djpeg_eighth_ms"] = djpegMs;
    state.counters["list_per_djpeg"] = djpegMs > 0 ? listMs / djpegMs : 0;
}
BENCHMARK(BM_ShowEveryThumbnail)
    ->Iterations(1)
    ->Repetitions(5)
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
    int checked = 0;
    while (!allHaveThumbnails(list, &checked)) {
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

// Pages a second from the simulated backend to the image callback: 50 A4
// colour pages at 300 dpi through the library's scan run, beside the same
// pages read straight from the backend's entry points and beside
// `scanimage --batch` writing them to PNM files.
//
// Run from anywhere: the build's sane.d is the default SANE_CONFIG_DIR and
// the build's lib folder is on the binaries' run path.
#include "NySaneImpl.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The number of sheets written into the scenario and the page count every benchmark expects from a
// run.
constexpr int kPages = 50;
constexpr int kDpi = 300;
// The same text is set on the device's page option and passed to scanimage's --page, so both paths
// scan with one setting.
constexpr char kSinglePage[] = "单面";
using Clock = std::chrono::steady_clock;

// Set by prepareEnvironment before any benchmark runs; BM_ScanimageBatch writes its pages below
// it.
std::filesystem::path g_workDir;

void prepareEnvironment()
{
    // Overwrite flag 0 keeps values already set by the caller for these two variables.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SANE_CONFIG_DIR", NY_BUILD_SANE_DIR, 0);
    // scanimage finds the backend through the loader's path; the build's
    // lib folder is beside its sane.d.
    const std::string libDir =
        std::filesystem::path(NY_BUILD_SANE_DIR).parent_path().append("lib").string();
    const char* libraryPath = std::getenv("LD_LIBRARY_PATH");
    // For example, with NY_BUILD_SANE_DIR as <build>/sane.d and LD_LIBRARY_PATH as /opt/x, this
    // becomes <build>/lib:/opt/x; scanimage, as a child process, inherits it.
    setenv("LD_LIBRARY_PATH",
           (libDir + (libraryPath != nullptr ? std::string(":") + libraryPath : "")).c_str(), 1);
    const char* tmp = std::getenv("TMPDIR");
    g_workDir = std::filesystem::path(tmp != nullptr ? tmp : "/tmp") / "saneuser_bench";
    std::filesystem::create_directories(g_workDir);
    const std::filesystem::path scenario = g_workDir / "scenario.json";
    // The file must be written before TAVSANESIM_SCENARIO points at it; its text is {"sheets":
    // 50}.
    std::ofstream(scenario) << R"({"sheets": )" << kPages << "}";
    setenv("TAVSANESIM_SCENARIO", scenario.c_str(), 1);
}

// One open device with the benchmark's options.
struct OpenDevice
{
    OpenDevice()
    {
        // The && chain stops at the first nonzero result; whatever handles were already obtained
        // stay set and the destructor releases them.
        ok = NySane_CreateManager(&manager) == 0 &&
             NySane_OpenDefaultSource(manager, &source) == 0 &&
             NySane_OpenDevice(source, 0, &device, nullptr, 0) == 0;
        if (ok) {
            const DeviceOptions options = impl()->options();
            // ok becomes false if either option is rejected, and every benchmark then skips.
            ok = options.setNamedText("page", kSinglePage) &&
                 options.setNamedInt("resolution", kDpi);
        }
    }
    ~OpenDevice()
    {
        // Closes in reverse order of opening and skips null handles, so a partly opened device is
        // still released.
        if (device != nullptr) {
            NySane_CloseDevice(device);
        }
        if (source != nullptr) {
            NySane_CloseSource(source);
        }
        if (manager != nullptr) {
            NySane_DestroyManager(manager);
        }
    }
    // Reinterprets the opaque device handle as the implementation object, to reach its options,
    // source table and backend handle.
    NySaneDeviceImpl* impl() const { return reinterpret_cast<NySaneDeviceImpl*>(device); }

    NySaneManager manager = nullptr;
    NySaneSource source = nullptr;
    NySaneDevice device = nullptr;
    bool ok = false;
};

// Shared by the waiting benchmark thread and the callbacks; every field is read and written under
// lock, and changed is notified on each event.
struct RunWatch
{
    std::mutex lock;
    std::condition_variable changed;
    int pages = 0;
    bool finished = false;
    Clock::time_point working;
    Clock::time_point lastPage;
};

// The backend's own time inside the library's run: the source's table is
// pointed at wrappers that time the original start, parameters and read.
SANEAPI g_backend{};
// Atomic, so additions from whichever thread calls the backend are not lost.
std::atomic<int64_t> g_backendNanoseconds{0};

// Runs the call, adds its elapsed nanoseconds to the total, and returns its result unchanged.
template <typename Call> auto timedBackendCall(Call call)
{
    const Clock::time_point begin = Clock::now();
    auto result = call();
    g_backendNanoseconds +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begin).count();
    return result;
}

SANE_Int timedStart(SANE_Handle handle)
{
    return timedBackendCall([&] { return g_backend.start(handle); });
}

SANE_Int timedParameters(SANE_Handle handle, SANE_Parameters* params)
{
    return timedBackendCall([&] { return g_backend.get_parameters(handle, params); });
}

SANE_Int timedRead(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length)
{
    return timedBackendCall([&] { return g_backend.read(handle, data, maxLength, length); });
}

void timeBackendCalls(SANEAPI* api)
{
    // The copy must be taken before the entries are replaced; a second call on the same table
    // would store the wrappers as the originals.
    g_backend = *api;
    api->start = &timedStart;
    api->get_parameters = &timedParameters;
    api->read = &timedRead;
}

// Pages a second and milliseconds a page over all iterations.
void setPageCounters(benchmark::State& state, double seconds)
{
    // For example, 3 iterations of 50 pages over 6 s give 150 pages, 25 pages_per_s and 40
    // ms_per_page.
    const double pages = static_cast<double>(kPages) * static_cast<double>(state.iterations());
    state.counters["pages_per_s"] = pages / seconds;
    state.counters["ms_per_page"] = 1000.0 * seconds / pages;
}

void onEvent(NySaneDevice, NyUInt event, NyPointer param)
{
    auto* watch = static_cast<RunWatch*>(param);
    std::lock_guard<std::mutex> guard(watch->lock);
    // finished latches: once FINISH has been seen it stays true whatever events follow.
    watch->finished = watch->finished || event == NYSANE_EVENT_FINISH;
    if (event == NYSANE_EVENT_WORKING) {
        // If several WORKING events arrive, the last one's time is kept.
        watch->working = Clock::now();
    }
    watch->changed.notify_all();
}

NyUInt onImage(NySaneDevice, NyImage image, NyUInt, NyPointer param)
{
    auto* watch = static_cast<RunWatch*>(param);
    NyByte* data = nullptr;
    NyBase_GetImageData(image, &data);
    benchmark::DoNotOptimize(data);
    std::lock_guard<std::mutex> guard(watch->lock);
    // The page count and the last-page time change together under the lock, so the waiter sees
    // them consistently.
    ++watch->pages;
    watch->lastPage = Clock::now();
    return 0;
}

void BM_LibraryScanRun(benchmark::State& state)
{
    OpenDevice open;
    if (!open.ok) {
        state.SkipWithError("the simulated device does not open");
        return;
    }
    // Wraps the live table before the first run, and the total is reset afterwards, so only this
    // benchmark's backend calls are counted.
    timeBackendCalls(open.impl()->source()->api());
    g_backendNanoseconds = 0;
    double seconds = 0;
    double startSeconds = 0;
    for (auto _ : state) {
        RunWatch watch;
        const Clock::time_point begin = Clock::now();
        // watch lives on this iteration's stack; the wait below keeps it alive until the FINISH
        // event arrives.
        if (NySane_StartDevice(open.device, nullptr, &onEvent, &watch, &onImage, &watch) != 0) {
            state.SkipWithError("the run does not start");
            return;
        }
        std::unique_lock<std::mutex> guard(watch.lock);
        watch.changed.wait(guard, [&] { return watch.finished; });
        // The pages from the worker's first act to the last callback; opening
        // the progress dialog and starting the thread are counted apart.
        const double elapsed =
            std::chrono::duration<double>(watch.lastPage - watch.working).count();
        // With UseManualTime, the reported time is only the span from the WORKING event to the
        // last page, not the time to start.
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        // Time from the start call to the worker's WORKING event, averaged into start_ms below.
        startSeconds += std::chrono::duration<double>(watch.working - begin).count();
        if (watch.pages != kPages) {
            state.SkipWithError("pages are missing");
            return;
        }
    }
    setPageCounters(state, seconds);
    const double pages = static_cast<double>(kPages) * static_cast<double>(state.iterations());
    const double backendSeconds = static_cast<double>(g_backendNanoseconds.load()) / 1e9;
    state.counters["backend_ms_per_page"] = 1000.0 * backendSeconds / pages;
    state.counters["overhead_ms_per_page"] = 1000.0 * (seconds - backendSeconds) / pages;
    // For example, 3.0 s in the run and 2.5 s in the backend give 20 percent.
    state.counters["overhead_pct"] = 100.0 * (seconds - backendSeconds) / backendSeconds;
    state.counters["start_ms"] = 1000.0 * startSeconds / static_cast<double>(state.iterations());
}

// The backend's own time: start, parameters and reads into one buffer.
void BM_BackendEntryPoints(benchmark::State& state)
{
    OpenDevice open;
    if (!open.ok) {
        state.SkipWithError("the simulated device does not open");
        return;
    }
    const SANEAPI* api = open.impl()->source()->api();
    const SANE_Handle handle = open.impl()->saneHandle();
    std::vector<SANE_Byte> buffer;
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        int pages = 0;
        // Starts pages until start returns anything but GOOD, which ends the batch; pages counts
        // those that started.
        while (api->start(handle) == SANE_STATUS_GOOD) {
            SANE_Parameters params{};
            api->get_parameters(handle, &params);
            // For example, 7440 bytes a line by 3508 lines gives a 26,099,520-byte buffer, which
            // is resized for each page.
            buffer.resize(static_cast<size_t>(params.bytes_per_line) * params.lines);
            size_t filled = 0;
            SANE_Int got = 0;
            // Each read continues where the last one stopped, until a nonzero status ends the
            // page.
            while (api->read(handle, buffer.data() + filled,
                             static_cast<SANE_Int>(buffer.size() - filled), &got) == 0) {
                filled += static_cast<size_t>(got);
            }
            benchmark::DoNotOptimize(buffer.data());
            ++pages;
        }
        // Cancels once after the batch, so the handle is left idle for the next iteration.
        api->cancel(handle);
        seconds += std::chrono::duration<double>(Clock::now() - begin).count();
        if (pages != kPages) {
            state.SkipWithError("pages are missing");
            return;
        }
    }
    setPageCounters(state, seconds);
}

void BM_ScanimageBatch(benchmark::State& state)
{
    const std::filesystem::path out = g_workDir / "batch";
    // %d in the batch pattern is replaced by scanimage with each page's number, giving one file
    // per page.
    const std::string command = "scanimage -d 'tavsanesim:TavScan-S600 1' --format=pnm "
                                "--resolution " +
                                std::to_string(kDpi) + " --page " + kSinglePage + " --batch='" +
                                (out / "page%d.pnm").string() + "' >/dev/null 2>&1";
    double seconds = 0;
    for (auto _ : state) {
        // Clearing the folder is kept out of the library's timing; seconds uses its own clock
        // around the system call alone.
        state.PauseTiming();
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        state.ResumeTiming();
        const Clock::time_point begin = Clock::now();
        const int status = std::system(command.c_str());
        seconds += std::chrono::duration<double>(Clock::now() - begin).count();
        if (status != 0) {
            state.SkipWithError("scanimage failed");
            return;
        }
        state.PauseTiming();
        const auto files = std::distance(std::filesystem::directory_iterator(out),
                                         std::filesystem::directory_iterator());
        std::filesystem::remove_all(out);
        state.ResumeTiming();
        // Counting the written files checks that scanimage produced every page of the scenario.
        if (files != kPages) {
            state.SkipWithError("scanimage wrote too few pages");
            return;
        }
    }
    setPageCounters(state, seconds);
}

} // namespace

// The library run reports its manual page-window time; the other two use wall-clock timing of
// their whole loop.
BENCHMARK(BM_LibraryScanRun)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackendEntryPoints)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanimageBatch)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The environment and the work folder must be ready before any benchmark opens a device or
    // runs scanimage.
    prepareEnvironment();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

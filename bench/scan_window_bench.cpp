// Scanning through the main window: A4 colour pages at 300 dpi from the
// simulated scanner into the page cache and into one multi-page PDF, beside
// `scanimage --batch` of the same pages. Reports pages a minute up to the
// last page taken in (written, or in the open PDF) and up to the question
// at the finish, which comes after the progress window has shown the end
// for its second and reported its close half a second later; the GUI
// thread's longest and 99th-percentile stalls (gaps between two turns of its
// event loop) while the window scans and at the finish, and the resident
// memory after 10, 100 and, with --pages 1000, 1000 pages and at the end;
// --only cache or --only pdf makes one of the two runs alone.
// The PDF's page count is checked with pdfinfo.
//
// Run it through tests/run_with_private_home.sh, which gives it a home of its
// own for the configuration; the build's sane.d and lib folders are found
// from the build tree, and the pages go to a temporary folder.
#include "main_window_probe.h"

#include "app_language.h"
#include "cfg_value.h"
#include "device_user.h"
#include "nyimgthumb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::array<int, 3> kRssMarks{10, 100, 1000};
// How often the GUI thread's turns are looked at; a finer watch costs the
// window a good part of a processor in wake-ups.
constexpr int kWatchMs = 4;
// scanimage writes raw pages; a long batch runs in parts so that they
// never fill the disk.
constexpr int kScanimagePart = 100;

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

// Gaps between two turns of the GUI thread's event loop.
struct Stalls
{
    std::vector<qint64> gapsMs;

    qint64 longest() const
    {
        return gapsMs.empty() ? 0 : *std::max_element(gapsMs.begin(), gapsMs.end());
    }
    qint64 percentile99() const
    {
        if (gapsMs.empty()) {
            return 0;
        }
        std::vector<qint64> sorted = gapsMs;
        const size_t at = (sorted.size() * 99) / 100;
        std::nth_element(sorted.begin(), sorted.begin() + at, sorted.end());
        return sorted[at];
    }
};

struct RunFigures
{
    double seconds = 0;
    double intakeSeconds = 0;
    // While the window scans (pages arriving, the run's file being
    // completed), and at the finish (the last page shown as the current
    // one, the continue question).
    Stalls whileScanning;
    Stalls atFinish;
    std::array<long, kRssMarks.size()> rssAtMarkKiB{};
    long rssAtEndKiB = 0;
    int listed = 0;
};

// Runs one scan command and answers the question at its end with No,
// watching the GUI thread's event loop meanwhile.
RunFigures runScan(MainWindow& window, QAction* command, int expectedItems)
{
    MainWindowProbe probe(window);
    RunFigures figures;
    // Pages as the scanner hands them over, whatever file they go into.
    std::atomic<int> received{0};
    const QMetaObject::Connection counting = QObject::connect(
        probe.deviceUser(), &DeviceUser::newImage, [&received](void*) { ++received; });
    QElapsedTimer clock;
    // The last page's file name or preview signalled by the intake; the
    // finish names the completed PDF on the GUI thread.
    std::atomic<qint64> lastIntakeMs{0};
    const auto noteIntake = [&clock, &lastIntakeMs] {
        if (QThread::currentThread() != qApp->thread()) {
            lastIntakeMs = clock.elapsed();
        }
    };
    const QMetaObject::Connection written = QObject::connect(
        probe.intake(), &ScanIntake::pageWritten, &window, noteIntake, Qt::DirectConnection);
    const QMetaObject::Connection previewed = QObject::connect(
        probe.intake(), &ScanIntake::pageToShow, &window, noteIntake, Qt::DirectConnection);
    QElapsedTimer sinceTurn;
    bool done = false;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    watch.setInterval(kWatchMs);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (sinceTurn.isValid()) {
            // The timer's own interval is no stall.
            Stalls& stalls = probe.scanning() ? figures.whileScanning : figures.atFinish;
            stalls.gapsMs.push_back(qMax<qint64>(0, sinceTurn.elapsed() - kWatchMs));
        }
        sinceTurn.restart();
        for (size_t mark = 0; mark < kRssMarks.size(); ++mark) {
            if (received >= kRssMarks[mark] && figures.rssAtMarkKiB[mark] == 0) {
                figures.rssAtMarkKiB[mark] = residentKiB();
            }
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && !done) {
            done = true;
            figures.seconds = clock.elapsed() / 1000.0;
            figures.intakeSeconds = lastIntakeMs / 1000.0;
            probe.thumb()->getItemCount(&figures.listed);
            QTimer::singleShot(0, box, [box] { box->button(QMessageBox::No)->click(); });
        }
    });
    // The finish ends when the current page has come to the view. The wait
    // is an event loop of its own: processEvents with a time limit returns
    // at once when nothing is pending, and would spin a processor the
    // window's threads need.
    QEventLoop finished;
    QTimer finishCheck;
    QObject::connect(&finishCheck, &QTimer::timeout, [&] {
        if (done && !probe.scanning() && !probe.pageLoading()) {
            finished.quit();
        }
    });
    finishCheck.start(50);
    watch.start();
    clock.start();
    command->trigger();
    finished.exec();
    finishCheck.stop();
    watch.stop();
    figures.rssAtEndKiB = residentKiB();
    QObject::disconnect(counting);
    QObject::disconnect(written);
    QObject::disconnect(previewed);
    if (figures.listed != expectedItems) {
        std::fprintf(stderr, "listed %d items, expected %d\n", figures.listed, expectedItems);
    }
    return figures;
}

void print(const char* name, const RunFigures& figures, int pages, double scanimagePerMin)
{
    const double intakePerMin = 60.0 * pages / figures.intakeSeconds;
    const double perMin = 60.0 * pages / figures.seconds;
    std::printf("%s\n", name);
    std::printf("  %8.1f pages/min to the last page taken in, %5.1f%% of scanimage --batch "
                "(%.1f pages/min)\n",
                intakePerMin, 100.0 * intakePerMin / scanimagePerMin, scanimagePerMin);
    std::printf("  %8.1f pages/min to the question at the finish, %5.1f%%\n", perMin,
                100.0 * perMin / scanimagePerMin);
    std::printf("  GUI stall while scanning: longest %5lld ms, 99th percentile %4lld ms\n",
                static_cast<long long>(figures.whileScanning.longest()),
                static_cast<long long>(figures.whileScanning.percentile99()));
    std::printf("  GUI stall at the finish:  longest %5lld ms, 99th percentile %4lld ms\n",
                static_cast<long long>(figures.atFinish.longest()),
                static_cast<long long>(figures.atFinish.percentile99()));
    std::printf("  RSS");
    for (size_t mark = 0; mark < kRssMarks.size() && kRssMarks[mark] <= pages; ++mark) {
        std::printf("  after %d pages %ld MiB,", kRssMarks[mark],
                    figures.rssAtMarkKiB[mark] / 1024);
    }
    std::printf("  at the end %ld MiB\n", figures.rssAtEndKiB / 1024);
}

double scanimageSeconds(const std::filesystem::path& folder, int pages, const std::string& scenario)
{
    double seconds = 0;
    for (int done = 0; done < pages; done += kScanimagePart) {
        const int part = std::min(kScanimagePart, pages - done);
        std::ofstream(scenario) << R"({"sheets": )" << part
                                << R"(, "start_values": {"resolution": 300, "page": "单面"}})";
        std::filesystem::create_directories(folder);
        const std::string command =
            "scanimage -d 'tavsanesim:TavScan-S600 1' --format=pnm --resolution 300 --page 单面 "
            "--batch='" +
            (folder / "page%d.pnm").string() + "' >/dev/null 2>&1";
        QElapsedTimer clock;
        clock.start();
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "scanimage failed\n");
        }
        seconds += clock.elapsed() / 1000.0;
        std::filesystem::remove_all(folder);
    }
    return seconds;
}

// The page count of a PDF as pdfinfo reads it; -1 when it cannot.
int pdfinfoPages(const QString& folder)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    if (files.size() != 1) {
        return -1;
    }
    const std::string command =
        "pdfinfo '" + QDir(folder).filePath(files.front()).toStdString() + "' 2>/dev/null";
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr) {
        return -1;
    }
    int pages = -1;
    std::array<char, 256> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), output) != nullptr) {
        if (std::strncmp(line.data(), "Pages:", 6) == 0) {
            pages = std::atoi(line.data() + 6);
        }
    }
    pclose(output);
    return pages;
}

// The value after `option`, or null.
const char* argumentOf(int argc, char** argv, const char* option)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) {
            return argv[i + 1];
        }
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    const char* pagesArgument = argumentOf(argc, argv, "--pages");
    const int pages = pagesArgument != nullptr ? std::max(1, std::atoi(pagesArgument)) : 100;
    // "cache" or "pdf": that run alone, in a process that has not scanned
    // before, for memory figures of one run.
    const char* onlyArgument = argumentOf(argc, argv, "--only");
    const std::string only = onlyArgument != nullptr ? onlyArgument : "";
    const bool runCache = only != "pdf";
    const bool runPdf = only != "cache";
    QTemporaryDir work;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SANE_CONFIG_DIR", NY_BUILD_SANE_DIR, 0);
    const std::string libDir =
        std::filesystem::path(NY_BUILD_SANE_DIR).parent_path().append("lib").string();
    const char* libraryPath = std::getenv("LD_LIBRARY_PATH");
    setenv("LD_LIBRARY_PATH",
           (libDir + (libraryPath != nullptr ? std::string(":") + libraryPath : "")).c_str(), 1);
    const std::string scenario = work.filePath(QStringLiteral("scenario.json")).toStdString();
    std::ofstream(scenario) << R"({"sheets": )" << pages
                            << R"(, "start_values": {"resolution": 300, "page": "单面"}})";
    setenv("TAVSANESIM_SCENARIO", scenario.c_str(), 1);

    QApplication app(argc, argv);
    QTranslator qt;
    QTranslator own;
    installTranslations(languageResources(QStringLiteral("english")), qt, own);
    saveCfgValue("save", "cachePath", work.filePath(QStringLiteral("Cache/")));
    // The default scheme: one PDF of the whole run.
    const QString into = work.filePath(QStringLiteral("Into/"));
    saveCfgValue("aquire", "currentKeyName", QStringLiteral("Default scheme"));
    saveCfgValue("Default scheme", "aquireIntoPath", into);
    saveCfgValue("Default scheme", "format", 7);
    saveCfgValue("Default scheme", "multiFile", true);
    saveCfgValue("Default scheme", "multiAll", true);

    MainWindow window(QStringLiteral("english"));
    window.show();
    MainWindowProbe probe(window);
    if (probe.deviceUser() == nullptr) {
        std::fprintf(stderr, "the simulated scanner did not open\n");
        return 1;
    }
    RunFigures cache;
    if (runCache) {
        cache = runScan(window, probe.action("act_acquire"), pages);
        probe.thumb()->removeAllItems(NyImgThumb::ThumbRemoveFlag_Default);
        QDir(work.filePath(QStringLiteral("Cache/"))).removeRecursively();
    }
    RunFigures pdf;
    int pdfPages = 0;
    if (runPdf) {
        pdf = runScan(window, probe.acquireInto2(), 1);
        pdfPages = pdfinfoPages(into);
    }

    const double seconds =
        scanimageSeconds(work.filePath(QStringLiteral("batch")).toStdString(), pages, scenario);
    const double scanimagePerMin = 60.0 * pages / seconds;
    std::printf("%d A4 colour pages at 300 dpi\n", pages);
    if (runCache) {
        print("into the cache", cache, pages, scanimagePerMin);
    }
    if (!runPdf) {
        return 0;
    }
    print("into one PDF", pdf, pages, scanimagePerMin);
    std::printf("  pdfinfo counts %d pages in the PDF\n", pdfPages);
    return pdfPages == pages ? 0 : 1;
}

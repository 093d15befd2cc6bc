// Scanning through the main window: 100 A4 colour pages at 300 dpi from the
// simulated scanner into the page cache and into one multi-page PDF, beside
// `scanimage --batch` of the same pages. Reports pages a minute, the GUI
// thread's longest stalls (the longest gaps between two turns of its event
// loop) while the window scans and at the finish, and the resident memory
// after 10 and after all pages.
//
// Run it through tests/run_with_private_home.sh, which gives it a home of its
// own for the configuration; the build's sane.d and lib folders are found
// from the build tree, and the pages go to a temporary folder.
#include "main_window_probe.h"

#include "app_language.h"
#include "cfg_value.h"
#include "nyimgthumb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kPages = 100;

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

struct RunFigures
{
    double seconds = 0;
    // While the window scans (pages arriving, the run's file being
    // completed), and at the finish (the last page loaded as the current
    // one, the continue question).
    qint64 longestRunStallMs = 0;
    qint64 longestFinishStallMs = 0;
    long rssAt10KiB = 0;
    long rssAtEndKiB = 0;
    int listed = 0;
};

// Runs one scan command and answers the question at its end with No,
// watching the GUI thread's event loop meanwhile.
RunFigures runScan(MainWindow& window, QAction* command, int expectedItems)
{
    MainWindowProbe probe(window);
    RunFigures figures;
    QElapsedTimer clock;
    QElapsedTimer sinceTurn;
    bool done = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        int count = 0;
        probe.thumb()->getItemCount(&count);
        if (sinceTurn.isValid()) {
            // The timer's own interval is no stall.
            qint64& longest =
                probe.scanning() ? figures.longestRunStallMs : figures.longestFinishStallMs;
            longest = qMax(longest, sinceTurn.elapsed() - 1);
        }
        sinceTurn.restart();
        if (count >= 10 && figures.rssAt10KiB == 0) {
            figures.rssAt10KiB = residentKiB();
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && !done) {
            done = true;
            figures.seconds = clock.elapsed() / 1000.0;
            figures.rssAtEndKiB = residentKiB();
            figures.listed = count;
            QTimer::singleShot(0, box, [box] { box->button(QMessageBox::No)->click(); });
        }
    });
    watch.start();
    clock.start();
    command->trigger();
    while (!done || probe.scanning()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    watch.stop();
    if (figures.listed != expectedItems) {
        std::fprintf(stderr, "listed %d items, expected %d\n", figures.listed, expectedItems);
    }
    return figures;
}

void print(const char* name, const RunFigures& figures)
{
    std::printf("%-22s %8.1f pages/min  longest GUI stall while scanning %4lld ms, at the finish "
                "%4lld ms  RSS after 10 pages %6ld MiB, after %d %6ld MiB\n",
                name, 60.0 * kPages / figures.seconds,
                static_cast<long long>(figures.longestRunStallMs),
                static_cast<long long>(figures.longestFinishStallMs), figures.rssAt10KiB / 1024,
                kPages, figures.rssAtEndKiB / 1024);
}

double scanimageSeconds(const std::filesystem::path& folder)
{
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
    return clock.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir work;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SANE_CONFIG_DIR", NY_BUILD_SANE_DIR, 0);
    const std::string libDir =
        std::filesystem::path(NY_BUILD_SANE_DIR).parent_path().append("lib").string();
    const char* libraryPath = std::getenv("LD_LIBRARY_PATH");
    setenv("LD_LIBRARY_PATH",
           (libDir + (libraryPath != nullptr ? std::string(":") + libraryPath : "")).c_str(), 1);
    const std::string scenario = work.filePath(QStringLiteral("scenario.json")).toStdString();
    std::ofstream(scenario) << R"({"sheets": )" << kPages
                            << R"(, "start_values": {"resolution": 300, "page": "单面"}})";
    setenv("TAVSANESIM_SCENARIO", scenario.c_str(), 1);

    QApplication app(argc, argv);
    QTranslator qt;
    QTranslator own;
    installTranslations(languageResources(QStringLiteral("english")), qt, own);
    saveCfgValue("save", "cachePath", work.filePath(QStringLiteral("Cache/")));
    // The default scheme: one PDF of the whole run.
    saveCfgValue("aquire", "currentKeyName", QStringLiteral("Default scheme"));
    saveCfgValue("Default scheme", "aquireIntoPath", work.filePath(QStringLiteral("Into/")));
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
    print("into the cache", runScan(window, probe.action("act_acquire"), kPages));
    probe.thumb()->removeAllItems(NyImgThumb::ThumbRemoveFlag_Default);
    print("into one PDF", runScan(window, probe.acquireInto2(), 1));

    const double seconds = scanimageSeconds(work.filePath(QStringLiteral("batch")).toStdString());
    std::printf("%-22s %8.1f pages/min\n", "scanimage --batch", 60.0 * kPages / seconds);
    return 0;
}

/*
 * Finds the PDF renderer processes by reading /proc. processes lists each process's pid, parent,
 * name and state from its stat file. pdfZygote picks this process's live child with the zygote's
 * name, and the renderer queries keep the zygote's live children whose names pass a test. The wait
 * helpers poll a condition every 10 ms until it holds or the timeout passes.
 */
#include "pdf_renderers.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace nytest {
namespace {

// The zygote's name as the kernel keeps it, cut to 15 characters, and a
// renderer's while it holds a document.
constexpr char kZygoteName[] = "tavimgfmt-pdf-r";
// Compared exactly against the name field of a stat line.
constexpr char kRendererName[] = "pdf-renderer";
constexpr char kIdleName[] = "pdf-idle";

struct ProcessEntry
{
    pid_t pid = 0;
    pid_t parent = 0;
    std::string name;
    char state = 0;
};

std::vector<ProcessEntry> processes()
{
    std::vector<ProcessEntry> found;
    DIR* proc = opendir("/proc");
    // If opendir fails, the loop runs zero times and the list is empty.
    while (dirent* entry = proc != nullptr ? readdir(proc) : nullptr) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        // Entries that are not processes have no stat file, and neither does a process that ended
        // after readdir, so both are skipped.
        if (!std::getline(stat, line)) {
            continue;
        }
        // pid (name) state parent ...; the name may hold blanks and brackets.
        const size_t open = line.find('(');
        // rfind is used because the name itself may contain ')'. The size check makes sure the
        // state and the parent follow, as in "42 (pdf-renderer) S 17 ...", which gives pid 42,
        // state 'S' and parent 17.
        const size_t close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 > line.size()) {
            continue;
        }
        ProcessEntry process;
        process.pid = std::stoi(line.substr(0, open));
        process.name = line.substr(open + 1, close - open - 1);
        process.state = line[close + 2];
        process.parent = std::stoi(line.substr(close + 4));
        found.push_back(process);
    }
    if (proc != nullptr) {
        closedir(proc);
    }
    return found;
}

// The zygote's children that are still alive and pass the test.
std::set<pid_t> zygoteChildren(const std::function<bool(const ProcessEntry&)>& wanted)
{
    const pid_t zygote = pdfZygote();
    std::set<pid_t> found;
    for (const ProcessEntry& process : processes()) {
        // A zygote of 0 means none was found, so nothing matches; zombies ('Z') are left out.
        if (zygote != 0 && process.parent == zygote && process.state != 'Z' && wanted(process)) {
            found.insert(process.pid);
        }
    }
    return found;
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The condition is checked once more after the loop, so a change that lands at the deadline
    // still counts.
    return condition();
}

} // namespace

pid_t pdfZygote()
{
    for (const ProcessEntry& process : processes()) {
        // The kernel keeps only 15 characters of a name, which is why the zygote constant is 15
        // characters long.
        if (process.parent == getpid() && process.name == kZygoteName && process.state != 'Z') {
            return process.pid;
        }
    }
    return 0;
}

std::set<pid_t> pdfRenderers()
{
    return zygoteChildren(
        [](const ProcessEntry& process) { return process.name == kRendererName; });
}

std::set<pid_t> pdfIdleRenderers()
{
    return zygoteChildren([](const ProcessEntry& process) { return process.name == kIdleName; });
}

std::set<pid_t> pdfRendererProcesses()
{
    return zygoteChildren([](const ProcessEntry&) { return true; });
}

std::set<pid_t> zombieChildren()
{
    std::set<pid_t> found;
    for (const ProcessEntry& process : processes()) {
        // Zombies of this process of any name, not only the zygote's.
        if (process.parent == getpid() && process.state == 'Z') {
            found.insert(process.pid);
        }
    }
    return found;
}

bool noPdfRendererLeft(int timeoutMs)
{
    // Counts only renderers holding a document; idle and spare processes may remain.
    return waitFor([] { return pdfRenderers().empty(); }, timeoutMs);
}

bool processesGone(const std::set<pid_t>& processes, int timeoutMs)
{
    return waitFor(
        [&processes] {
            for (const pid_t pid : processes) {
                std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
                std::string line;
                // A pid counts as gone when its stat file cannot be read, or when its state after
                // the name is Z.
                if (std::getline(stat, line) && line.find(") Z ") == std::string::npos) {
                    return false;
                }
            }
            return true;
        },
        timeoutMs);
}

} // namespace nytest

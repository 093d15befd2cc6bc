#include "pdf_renderers.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace nytest {
namespace {

// The zygote's name as the kernel keeps it, cut to 15 characters, and a
// renderer's once it draws a document.
constexpr char kZygoteName[] = "tavimgfmt-pdf-r";
constexpr char kRendererName[] = "pdf-renderer";

struct ProcessEntry
{
    pid_t pid = 0;
    pid_t parent = 0;
    std::string name;
};

std::vector<ProcessEntry> processes()
{
    std::vector<ProcessEntry> found;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc != nullptr ? readdir(proc) : nullptr) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) {
            continue;
        }
        // pid (name) state parent ...; the name may hold blanks and brackets.
        const size_t open = line.find('(');
        const size_t close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 > line.size()) {
            continue;
        }
        ProcessEntry process;
        process.pid = std::stoi(line.substr(0, open));
        process.name = line.substr(open + 1, close - open - 1);
        process.parent = std::stoi(line.substr(close + 4));
        found.push_back(process);
    }
    if (proc != nullptr) {
        closedir(proc);
    }
    return found;
}

} // namespace

std::set<pid_t> pdfRenderers()
{
    const std::vector<ProcessEntry> all = processes();
    std::set<pid_t> zygotes;
    for (const ProcessEntry& process : all) {
        if (process.parent == getpid() && process.name == kZygoteName) {
            zygotes.insert(process.pid);
        }
    }
    std::set<pid_t> found;
    for (const ProcessEntry& process : all) {
        if (zygotes.count(process.parent) != 0 && process.name == kRendererName) {
            found.insert(process.pid);
        }
    }
    return found;
}

bool noPdfRendererLeft(int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pdfRenderers().empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pdfRenderers().empty();
}

} // namespace nytest

#include "memory_watch.h"

#include "pdf_renderers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace imgfmt_test {
namespace {

// KiB of a /proc status line, or 0.
long statusKiB(const std::string& statusFile, const std::string& key)
{
    std::ifstream status(statusFile);
    std::string word;
    while (status >> word) {
        long value = 0;
        if (word == key && status >> value) {
            return value;
        }
    }
    return 0;
}

} // namespace

MemorySeen watchMemory(const std::function<void()>& work)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const long ownBefore = statusKiB("/proc/self/status", "VmHWM:");
    std::atomic<bool> done{false};
    std::atomic<long> rendererPeak{0};
    std::thread sampler([&] {
        while (!done) {
            for (const pid_t renderer : nytest::pdfRenderers()) {
                const long peak =
                    statusKiB("/proc/" + std::to_string(renderer) + "/status", "VmHWM:");
                rendererPeak = std::max(rendererPeak.load(), peak);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    work();
    done = true;
    sampler.join();
    return {rendererPeak, statusKiB("/proc/self/status", "VmHWM:") - ownBefore};
}

} // namespace imgfmt_test

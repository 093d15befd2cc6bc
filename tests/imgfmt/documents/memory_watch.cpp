#include "memory_watch.h"

#include "pdf_renderers.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace imgfmt_test {
namespace {

constexpr auto kSampleEvery = std::chrono::milliseconds(5);
constexpr int kSamplesPerZygoteLook = 10;

// A small /proc file into buffer, NUL-terminated; false when it cannot be
// read. The sampler reads this way, without the heap: a sanitizer build
// keeps freed memory a while, which would count as this process's growth.
bool readProcFile(const char* path, char* buffer, size_t size)
{
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    const ssize_t got = ::read(file, buffer, size - 1);
    ::close(file);
    buffer[got > 0 ? got : 0] = '\0';
    return got > 0;
}

// KiB of the VmHWM line of a process's status (pid 0: this one's), or 0.
long peakKiB(pid_t pid)
{
    char path[64];
    if (pid == 0) {
        std::strcpy(path, "/proc/self/status");
    } else {
        std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
    }
    char status[4096];
    if (!readProcFile(path, status, sizeof status)) {
        return 0;
    }
    const char* line = std::strstr(status, "VmHWM:");
    return line != nullptr ? std::strtol(line + 6, nullptr, 10) : 0;
}

// The most that any of the zygote's children holding a document took.
long rendererPeakKiB(pid_t zygote)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/task/%d/children", static_cast<int>(zygote),
                  static_cast<int>(zygote));
    char children[1024];
    if (!readProcFile(path, children, sizeof children)) {
        return 0;
    }
    long peak = 0;
    char* next = children;
    while (const long child = std::strtol(next, &next, 10)) {
        char name[64];
        std::snprintf(path, sizeof path, "/proc/%ld/comm", child);
        if (readProcFile(path, name, sizeof name) && std::strcmp(name, "pdf-renderer\n") == 0) {
            peak = std::max(peak, peakKiB(static_cast<pid_t>(child)));
        }
    }
    return peak;
}

} // namespace

MemorySeen watchMemory(const std::function<void()>& work)
{
    // Unless the peak is reset, the one so far stands and growth reads as
    // none; nothing is seen then.
    const int clearPeak = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    const bool reset = clearPeak >= 0 && ::write(clearPeak, "5", 1) == 1;
    if (clearPeak >= 0) {
        ::close(clearPeak);
    }
    if (!reset) {
        return {};
    }
    const long ownBefore = peakKiB(0);
    std::atomic<bool> done{false};
    std::atomic<long> rendererPeak{0};
    std::thread sampler([&] {
        // Looked for with the heap, so seldom, until the work started it.
        pid_t zygote = 0;
        for (int sample = 0; !done; ++sample) {
            if (zygote == 0 && sample % kSamplesPerZygoteLook == 0) {
                zygote = nytest::pdfZygote();
            }
            if (zygote != 0) {
                rendererPeak = std::max(rendererPeak.load(), rendererPeakKiB(zygote));
            }
            std::this_thread::sleep_for(kSampleEvery);
        }
    });
    work();
    const long ownAfter = peakKiB(0);
    done = true;
    sampler.join();
    return {rendererPeak, ownAfter - ownBefore};
}

} // namespace imgfmt_test

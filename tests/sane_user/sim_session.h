// The library driven against the simulated backend of the build tree: a
// scenario file for the backend, an open manager, source and device, and a
// recorder of a scan run's events and pages.
#ifndef SANEUSER_SIM_SESSION_H
#define SANEUSER_SIM_SESSION_H

#include "NySane.h"

#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DeviceOptions;

// Writes the scenario that the backend reads when a source is opened.
class SimScenario
{
public:
    explicit SimScenario(const std::string& json = "{}");
    ~SimScenario();
    SimScenario(const SimScenario&) = delete;
    SimScenario& operator=(const SimScenario&) = delete;

    std::string folder() const;
    // The backend's call log, when the scenario names "$DIR/calls.log".
    std::vector<std::string> callLog() const;

private:
    QTemporaryDir m_dir;
};

// Manager, default source and one device, released in reverse order.
struct SimSession
{
    SimSession() = default;
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    NyResult openSource();
    NyResult openDevice(NyUInt index = 0);
    void closeDevice();
    DeviceOptions options() const;

    NySaneManager manager = nullptr;
    NySaneSource source = nullptr;
    NySaneDevice device = nullptr;
};

struct RecordedPage
{
    NyUInt type = 0;
    NyImageInfo info{};
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    std::thread::id thread;
    std::vector<NyByte> pixels; // rows without padding
};

// Records what a run hands to its callbacks; answers double-feed pages from
// a queue and may hold the worker on a page until released.
class ScanRecorder
{
public:
    static void onEvent(NySaneDevice device, NyUInt event, NyPointer param);
    static NyUInt onImage(NySaneDevice device, NyImage image, NyUInt type, NyPointer param);

    void answerDoubleFeeds(std::deque<NyUInt> answers);
    // The worker waits inside the callback of this page (1-based) until
    // release() is called.
    void holdPage(int page);
    void release();
    bool waitUntilHeld(int milliseconds);

    std::vector<NyUInt> events() const;
    std::vector<RecordedPage> pages() const;
    std::vector<NyUInt> pageTypes() const;
    int finishCount() const;
    std::thread::id finishThread() const;
    std::thread::id workingThread() const;

    // Called on the thread that reports the finish, before it is recorded.
    std::function<void(NySaneDevice)> onFinish;

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<NyUInt> m_events;
    std::vector<RecordedPage> m_pages;
    std::deque<NyUInt> m_answers;
    std::thread::id m_finishThread;
    std::thread::id m_workingThread;
    int m_holdPage = 0;
    bool m_held = false;
    bool m_released = false;
};

// Starts a run of the session's device whose events and pages go to the
// recorder; singleSheet scans one sheet.
NyResult startRun(const SimSession& session, ScanRecorder& recorder, bool singleSheet = false);

// Copies an image's rows without their padding.
std::vector<NyByte> packedPixels(NyImage image);

#endif

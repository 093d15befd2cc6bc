#include "manager_thread.h"

#include "manager/manager.h"

#include "NyBase.h"

#include <QApplication>
#include <QThread>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace {

std::atomic<Manager*> g_manager{nullptr};
NyEvent g_event = nullptr;    // set once the UI thread made Manager
NyThread g_hThread = nullptr; // joined only at process exit
NyEvent g_stopped = nullptr;  // set once the UI thread destroyed its Qt objects
std::mutex g_initLock;
// Held while another thread uses Manager and while host mode deletes it.
std::mutex g_managerLock;

// How long process exit waits for the UI thread to wind down.
constexpr NyUInt kStopWaitMs = 5000;

void runUiThread()
{
    static int argc = 0;
    QApplication app(argc, nullptr);
    app.setQuitOnLastWindowClosed(false);
    auto* manager = new Manager;
    g_manager = manager;
    NyBase_SetEvent(g_event);
    QApplication::exec();
    {
        std::lock_guard<std::mutex> guard(g_managerLock);
        g_manager = nullptr;
    }
    delete manager;
}

void ThreadFunc(NyThread, NyPointer)
{
    runUiThread();
    NyBase_SetEvent(g_stopped);
}

// Process exit: Qt's own globals go with it, and every object of the UI
// thread must be gone before them, destroyed on that thread. The dialogs go
// quietly, as with close_ui(-1): nothing is reported to a caller that is
// tearing down.
void stopUiThread()
{
    // Manager is used under the lock that its deletion on the UI thread takes:
    // the quit posted below orders the two as well, but through Qt's own
    // lock, which the thread checker cannot see.
    bool running = false;
    nytwainui::withManager([&running](Manager* manager) {
        if (manager == nullptr) {
            return;
        }
        running = true;
        manager->closeProgressUi();
        manager->closeSettingUi();
        manager->clear_functions();
    });
    if (!running) {
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
    // A UI thread that does not end in time is left alone: nothing of it may
    // be destroyed from here.
    if (NyBase_WaitEventTimeout(g_stopped, kStopWaitMs) != NYBASE_ERR_OK) {
        NyBase_WriteInfo(NYBASE_INFOTYPE_WARNING,
                         "[stopUiThread] the UI thread did not end in time");
        return;
    }
    std::lock_guard<std::mutex> guard(g_initLock);
    NyBase_CloseThread(g_hThread);
    g_hThread = nullptr;
}

// Stops the UI thread when the main thread leaves main. An atexit handler or
// a global's destructor would run too late: Qt's globals made after it (and
// the UI thread makes them as it paints) are destroyed before it. The main
// thread's thread-local objects are destroyed before any global.
struct ExitGuard
{
    ~ExitGuard() { stopUiThread(); }
};

bool onMainThread()
{
    return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid();
}

void armExitGuard()
{
    if (!onMainThread()) {
        return;
    }
    static thread_local ExitGuard guard;
    (void)guard;
}

void assertManager()
{
    if (g_manager != nullptr) {
        return;
    }
    NyBase_WriteInfo(NYBASE_INFOTYPE_FATAL,
                     "Assertion failed: nullptr != g_manager in void Init()");
    std::abort();
}

} // namespace

void Init()
{
    std::lock_guard<std::mutex> guard(g_initLock);
    if (QCoreApplication::instance() != nullptr) {
        if (g_manager == nullptr) {
            g_manager = new Manager;
        }
    } else {
        if (NyBase_CreateEvent(1, 0, &g_event) == NYBASE_ERR_OK &&
            NyBase_CreateEvent(1, 0, &g_stopped) == NYBASE_ERR_OK &&
            NyBase_OpenThread(ThreadFunc, nullptr, &g_hThread) == NYBASE_ERR_OK) {
            NyBase_WaitEvent(g_event);
        }
        assertManager();
    }
    if (g_hThread != nullptr) {
        armExitGuard();
    }
}

namespace nytwainui {

Manager* currentManager()
{
    return g_manager;
}

void withManager(const std::function<void(Manager*)>& work)
{
    std::lock_guard<std::mutex> guard(g_managerLock);
    work(g_manager);
}

void releaseHostManager()
{
    if (g_hThread != nullptr) {
        return;
    }
    Manager* manager = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_managerLock);
        manager = g_manager.exchange(nullptr);
    }
    if (manager == nullptr) {
        return;
    }
    if (manager->thread() == QThread::currentThread()) {
        delete manager;
    } else {
        manager->deleteLater();
    }
}

} // namespace nytwainui

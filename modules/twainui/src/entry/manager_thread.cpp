#include "manager_thread.h"

#include "manager/manager.h"

#include "NyBase.h"

#include <QApplication>
#include <QThread>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace {

std::atomic<Manager*> g_manager{nullptr};
NyEvent g_event = nullptr;    // set once the UI thread made Manager
NyThread g_hThread = nullptr; // never joined: it runs for the rest of the process
std::mutex g_initLock;
// Held while another thread uses Manager and while host mode deletes it.
std::mutex g_managerLock;

void ThreadFunc(NyThread, NyPointer)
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

void assertManager()
{
    if (g_manager != nullptr)
        return;
    NyBase_WriteInfo(NYBASE_INFOTYPE_FATAL,
                     "Assertion failed: nullptr != g_manager in void Init()");
    std::abort();
}

} // namespace

void Init()
{
    std::lock_guard<std::mutex> guard(g_initLock);
    if (QCoreApplication::instance() != nullptr) {
        if (g_manager == nullptr)
            g_manager = new Manager;
        return;
    }
    if (NyBase_CreateEvent(1, 0, &g_event) == NYBASE_ERR_OK &&
        NyBase_OpenThread(ThreadFunc, nullptr, &g_hThread) == NYBASE_ERR_OK)
        NyBase_WaitEvent(g_event);
    assertManager();
}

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
    if (g_hThread != nullptr)
        return;
    Manager* manager = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_managerLock);
        manager = g_manager.exchange(nullptr);
    }
    if (manager == nullptr)
        return;
    if (manager->thread() == QThread::currentThread())
        delete manager;
    else
        manager->deleteLater();
}

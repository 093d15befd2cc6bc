/*
 * Runs work on threads of its own that the caller does not wait for, yet keeps every such thread
 * joinable. One registry holds each running thread with a flag that the thread sets as its last
 * step. Each new start joins the threads already flagged, outside the lock. The rest are joined
 * when the registry is destroyed, or at application exit when a Qt application existed at first
 * use.
 */
#include "detached_work.h"

#include <QCoreApplication>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class DetachedThreads
{
public:
    static DetachedThreads& instance();
    DetachedThreads() = default;
    ~DetachedThreads() { joinAll(); }
    DetachedThreads(const DetachedThreads&) = delete;
    DetachedThreads& operator=(const DetachedThreads&) = delete;

    void start(std::function<void()> work);
    void joinAll();

private:
    struct Running
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };

    std::mutex m_mutex;
    std::vector<Running> m_running;
};

DetachedThreads& DetachedThreads::instance()
{
    static DetachedThreads threads;
    static std::once_flag joinAtQuit;
    // The exit hook is registered at most once, and only when a QCoreApplication exists at the
    // first call.
    std::call_once(joinAtQuit, [] {
        if (QCoreApplication::instance() != nullptr) {
            qAddPostRoutine([] { instance().joinAll(); });
        }
    });
    return threads;
}

void DetachedThreads::start(std::function<void()> work)
{
    auto ended = std::make_shared<std::atomic<bool>>(false);
    // Ended threads are moved out under the lock and joined after it is released, so a join never
    // holds the mutex.
    std::vector<std::thread> finished;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_running.begin(); it != m_running.end();) {
            if (*it->ended) {
                finished.push_back(std::move(it->thread));
                it = m_running.erase(it);
            } else {
                ++it;
            }
        }
        // The flag is set after the work returns, so the thread may still be finishing and must
        // still be joined.
        std::thread thread([work = std::move(work), ended] {
            work();
            *ended = true;
        });
        m_running.push_back(Running{std::move(thread), std::move(ended)});
    }
    for (std::thread& thread : finished) {
        thread.join();
    }
}

void DetachedThreads::joinAll()
{
    std::vector<Running> running;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping under the lock lets the joins run unlocked; threads started meanwhile go into
        // the emptied list.
        running.swap(m_running);
    }
    for (Running& work : running) {
        work.thread.join();
    }
}

} // namespace

void startDetachedWork(std::function<void()> work)
{
    DetachedThreads::instance().start(std::move(work));
}

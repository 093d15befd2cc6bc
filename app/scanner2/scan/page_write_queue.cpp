/*
 * A pool of threads that runs submitted work concurrently but runs each task's inOrder step
 * strictly in submission order. Tasks sit in one deque, and m_unstarted counts those at its back
 * not yet picked up. When a thread finishes a task, the thread that sets m_handingOn drains the
 * worked tasks off the front and calls their inOrder steps. submit blocks while maxPending tasks
 * are in the deque.
 */
#include "page_write_queue.h"

#include <algorithm>
#include <utility>

PageWriteQueue::PageWriteQueue(int threads, size_t maxPending)
    : m_maxPending(std::max<size_t>(1, maxPending))
{
    for (int started = 0; started < std::max(1, threads); ++started) {
        m_threads.emplace_back([this] { runThread(); });
    }
}

PageWriteQueue::~PageWriteQueue()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_workArrived.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void PageWriteQueue::submit(std::function<void()> work, std::function<void()> inOrder)
{
    auto task = std::make_shared<Task>();
    task->work = std::move(work);
    task->inOrder = std::move(inOrder);
    {
        std::unique_lock<std::mutex> guard(m_lock);
        // Back-pressure: every task still in the deque counts, including worked tasks waiting on
        // an earlier unworked one.
        m_taskFinished.wait(guard, [this] { return m_tasks.size() < m_maxPending; });
        m_tasks.push_back(std::move(task));
        ++m_unstarted;
    }
    m_workArrived.notify_one();
}

void PageWriteQueue::waitUntilIdle()
{
    std::unique_lock<std::mutex> guard(m_lock);
    // m_handingOn is checked too, because a task's inOrder step may still be running after it has
    // left the deque.
    m_taskFinished.wait(guard, [this] { return m_tasks.empty() && !m_handingOn; });
}

bool PageWriteQueue::whenIdle(std::function<void()> idle)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_tasks.empty() && !m_handingOn) {
        // False when the queue is already idle, so the caller does its own follow-up; otherwise
        // idle runs on the thread that finishes handing on.
        return false;
    }
    m_idleCalls.push_back(std::move(idle));
    return true;
}

void PageWriteQueue::runThread()
{
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
        m_workArrived.wait(guard, [this] { return m_stopping || m_unstarted > 0; });
        // While stopping, the remaining tasks are still worked off; a thread returns only when
        // none is unstarted.
        if (m_unstarted == 0) {
            return;
        }
        // Example: with 5 tasks queued and 2 unstarted, this takes index 3, the older of the two.
        std::shared_ptr<Task> task = m_tasks[m_tasks.size() - m_unstarted];
        --m_unstarted;
        guard.unlock();
        if (task->work) {
            task->work();
        }
        guard.lock();
        task->worked = true;
        handOnWorked(guard);
    }
}

// Hands on the worked tasks at the front; a thread that finds another one
// doing it leaves its task to that one, which looks again before it stops.
void PageWriteQueue::handOnWorked(std::unique_lock<std::mutex>& guard)
{
    // Another thread is handing on, and its loop will also pick up the task just marked worked.
    if (m_handingOn) {
        return;
    }
    m_handingOn = true;
    // Only worked tasks at the front go; a worked task behind an unworked one waits, which keeps
    // the order.
    while (!m_tasks.empty() && m_tasks.front()->worked) {
        std::shared_ptr<Task> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        guard.unlock();
        if (task->inOrder) {
            task->inOrder();
        }
        // The page it held goes now, not with the next task.
        task.reset();
        guard.lock();
        m_taskFinished.notify_all();
    }
    m_handingOn = false;
    std::vector<std::function<void()>> idleCalls;
    // Idle calls are taken only when the deque is empty, and run outside the lock so they may
    // submit again.
    if (m_tasks.empty()) {
        idleCalls.swap(m_idleCalls);
    }
    m_taskFinished.notify_all();
    if (idleCalls.empty()) {
        return;
    }
    guard.unlock();
    for (const std::function<void()>& idle : idleCalls) {
        idle();
    }
    // Locked again because runThread continues with the lock held.
    guard.lock();
}

// The pages of a scan run, written off the scan worker: several are encoded
// at once, and each is handed on (to the list, to its file) in the order in
// which it was scanned. The worker waits only when the queue is full, which
// bounds the pages held in memory.
#ifndef NY_PAGE_WRITE_QUEUE_H
#define NY_PAGE_WRITE_QUEUE_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class PageWriteQueue
{
public:
    // threads and maxPending are at least 1.
    PageWriteQueue(int threads, size_t maxPending);
    // Finishes every task given before, then ends its threads.
    ~PageWriteQueue();
    PageWriteQueue(const PageWriteQueue&) = delete;
    PageWriteQueue& operator=(const PageWriteQueue&) = delete;

    // work runs on one of the queue's threads, beside other tasks' work;
    // inOrder runs after it and after the inOrder of every earlier task, one
    // at a time. Either may be empty. Blocks while maxPending tasks are
    // unfinished.
    void submit(std::function<void()> work, std::function<void()> inOrder);
    // Blocks until every task given before is finished.
    void waitUntilIdle();
    // False when no task is unfinished; otherwise true, and idle runs once,
    // on a thread of the queue, after the last unfinished task.
    bool whenIdle(std::function<void()> idle);

private:
    struct Task
    {
        std::function<void()> work;
        std::function<void()> inOrder;
        bool worked = false;
    };

    void runThread();
    void handOnWorked(std::unique_lock<std::mutex>& guard);

    std::mutex m_lock;
    std::condition_variable m_workArrived;
    std::condition_variable m_taskFinished;
    // Unfinished tasks in the order given; the last m_unstarted of them wait
    // for a thread.
    std::deque<std::shared_ptr<Task>> m_tasks;
    size_t m_unstarted = 0;
    const size_t m_maxPending;
    // One thread at a time runs the inOrder steps.
    bool m_handingOn = false;
    bool m_stopping = false;
    std::vector<std::function<void()>> m_idleCalls;
    std::vector<std::thread> m_threads;
};

#endif

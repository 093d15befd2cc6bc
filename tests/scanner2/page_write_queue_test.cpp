/*
 * Tests PageWriteQueue: submit takes a work step, which may be null, and a hand-on step. Tasks may
 * work at the same time, but their hand-ons run in submission order, and the second constructor
 * argument bounds how many tasks may be unfinished at once. Gate holds a step back until the test
 * opens it, and Journal records steps from several threads under a mutex. The tests check hand-on
 * order, blocking when full, whenIdle, and that destroying the queue waits for every task.
 */
#include "page_write_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Generous: only a broken queue ever waits this long.
constexpr std::chrono::seconds kPatience{20};

// What the inOrder steps (and idle calls) saw, in the order they ran.
class Journal
{
public:
    void note(const std::string& entry)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.push_back(entry);
    }
    std::vector<std::string> entries()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_entries;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_entries;
};

// A gate that work waits at until the test opens it.
class Gate
{
public:
    void open() { m_opened.set_value(); }
    // False when the gate stays shut for kPatience, so a stuck queue fails a test instead of
    // hanging it.
    bool pass() const { return m_passage.wait_for(kPatience) == std::future_status::ready; }

private:
    std::promise<void> m_opened;
    // Initialised from m_opened, which is declared first and so already constructed.
    std::shared_future<void> m_passage = m_opened.get_future().share();
};

TEST(PageWriteQueue, HandsOnInTheOrderGivenWhateverOrderTheWorkEnds)
{
    // Each task's work waits until the task after it has worked: the last
    // one finishes first, the first one last.
    constexpr int kTasks = 3;
    Journal journal;
    std::vector<std::unique_ptr<Gate>> worked;
    for (int i = 0; i < kTasks; ++i) {
        worked.push_back(std::make_unique<Gate>());
    }
    {
        // Sized by kTasks so all three works can be under way together, which the chain of waits
        // below needs.
        PageWriteQueue queue(kTasks, kTasks);
        for (int i = 0; i < kTasks; ++i) {
            queue.submit(
                [&, i] {
                    // The last task waits on nothing, so works end 2, 1, 0 while hand-ons must
                    // still run 0, 1, 2.
                    if (i + 1 < kTasks) {
                        EXPECT_TRUE(worked[i + 1]->pass()) << "task " << i;
                    }
                    journal.note("worked " + std::to_string(i));
                    worked[i]->open();
                },
                [&, i] { journal.note("handed on " + std::to_string(i)); });
        }
        queue.waitUntilIdle();
        const std::vector<std::string> expected{"worked 2",    "worked 1",    "worked 0",
                                                "handed on 0", "handed on 1", "handed on 2"};
        EXPECT_EQ(journal.entries(), expected);
    }
}

TEST(PageWriteQueue, HoldsNoMoreThanItsPendingTasks)
{
    Gate first;
    std::atomic<int> handedOn{0};
    PageWriteQueue queue(1, 2);
    queue.submit([&] { EXPECT_TRUE(first.pass()); }, [&] { ++handedOn; });
    // A null work step: this task only hands on.
    queue.submit(nullptr, [&] { ++handedOn; });
    // Submitted from another thread because submit blocks while the queue is full.
    auto third =
        std::async(std::launch::async, [&] { queue.submit(nullptr, [&] { ++handedOn; }); });
    // Two tasks are unfinished: the third waits for room.
    EXPECT_EQ(third.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    first.open();
    ASSERT_EQ(third.wait_for(kPatience), std::future_status::ready);
    queue.waitUntilIdle();
    // All three hand-ons ran, including the one that waited for room.
    EXPECT_EQ(handedOn.load(), 3);
}

TEST(PageWriteQueue, IdleCallComesAfterTheLastHandOnOrNotAtAll)
{
    Journal journal;
    PageWriteQueue queue(2, 4);
    // Nothing is pending, so whenIdle refuses and its callback never runs.
    EXPECT_FALSE(queue.whenIdle([&] { journal.note("idle while idle"); }));

    Gate release;
    queue.submit([&] { EXPECT_TRUE(release.pass()); }, [&] { journal.note("page 1"); });
    queue.submit(nullptr, [&] { journal.note("page 2"); });
    Gate idleReached;
    // With tasks pending it accepts, and the callback must run after page 2's hand-on.
    EXPECT_TRUE(queue.whenIdle([&] {
        journal.note("idle");
        idleReached.open();
    }));
    release.open();
    ASSERT_TRUE(idleReached.pass());
    const std::vector<std::string> expected{"page 1", "page 2", "idle"};
    EXPECT_EQ(journal.entries(), expected);
    // Idle again, so a new whenIdle is refused like the first.
    EXPECT_FALSE(queue.whenIdle([&] { journal.note("idle again"); }));
}

TEST(PageWriteQueue, EndsOnlyAfterEveryTaskGivenBefore)
{
    std::atomic<int> handedOn{0};
    // Shared, and copied into the work step, so the gate lives as long as any thread using it.
    auto release = std::make_shared<Gate>();
    {
        PageWriteQueue queue(2, 8);
        queue.submit([release] { EXPECT_TRUE(release->pass()); }, [&] { ++handedOn; });
        for (int i = 0; i < 5; ++i) {
            queue.submit(nullptr, [&] { ++handedOn; });
        }
        // Opened before the queue's scope ends; its destructor must then see all six hand-ons
        // through.
        release->open();
    }
    EXPECT_EQ(handedOn.load(), 6);
}

} // namespace

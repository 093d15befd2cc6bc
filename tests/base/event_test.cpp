/*
 * Tests the event object. Manual-reset events stay set until reset and release every waiter.
 * Auto-reset events let one wait through per set, and they remember a set made while nobody waits.
 * EventHolder wraps each handle in a unique_ptr whose deleter calls NyBase_DestroyEvent, so the
 * event is destroyed even when an assertion ends a test early. The threaded tests sleep briefly so
 * that waiters are blocked before the event is set.
 */
#include "NyBase.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct EventDeleter
{
    void operator()(NyEvent__* event) const { NyBase_DestroyEvent(event); }
};
using EventHolder = std::unique_ptr<NyEvent__, EventDeleter>;

// Uses EXPECT so it can return a value; if creation fails, the holder stays null and unique_ptr
// never calls the deleter.
EventHolder makeEvent(NyUInt manualReset, NyUInt initialState)
{
    NyEvent event = nullptr;
    EXPECT_EQ(NyBase_CreateEvent(manualReset, initialState, &event), NYBASE_ERR_OK);
    return EventHolder(event);
}

TEST(Event, ManualResetStaysSetUntilReset)
{
    auto event = makeEvent(1, 1);
    EXPECT_EQ(NyBase_WaitEvent(event.get()), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_WaitEvent(event.get()), NYBASE_ERR_OK);
    // A timeout of 0 only polls the current state.
    EXPECT_EQ(NyBase_WaitEventTimeout(event.get(), 0), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_ResetEvent(event.get()), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_WaitEventTimeout(event.get(), 0), NYBASE_ERR_TIMEOUT);
}

TEST(Event, AutoResetLetsOneWaitThrough)
{
    auto event = makeEvent(0, 1);
    EXPECT_EQ(NyBase_WaitEventTimeout(event.get(), 0), NYBASE_ERR_OK);
    // The first wait took the signal, so this one times out after 10 ms.
    EXPECT_EQ(NyBase_WaitEventTimeout(event.get(), 10), NYBASE_ERR_TIMEOUT);
    EXPECT_EQ(NyBase_SetEvent(event.get()), NYBASE_ERR_OK) << "remembered without a waiter";
    EXPECT_EQ(NyBase_WaitEvent(event.get()), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_WaitEventTimeout(event.get(), 0), NYBASE_ERR_TIMEOUT);
}

TEST(Event, TimedWaitLastsAtLeastItsTime)
{
    auto event = makeEvent(1, 0);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(NyBase_WaitEventTimeout(event.get(), 1500), NYBASE_ERR_TIMEOUT);
    // The timeout is in milliseconds and is checked only as a lower bound.
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(1500));
}

TEST(Event, SetWakesAWaitingThread)
{
    auto event = makeEvent(0, 0);
    // Starts at 99, a value the wait is not expected to give, so a waiter that never stored a
    // result shows up.
    NyResult result = 99;
    std::thread waiter([&] { result = NyBase_WaitEventTimeout(event.get(), 10000); });
    // Gives the waiter time to block; a set that came first would still be remembered by the
    // auto-reset event.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(NyBase_SetEvent(event.get()), NYBASE_ERR_OK);
    waiter.join();
    EXPECT_EQ(result, NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_WaitEventTimeout(event.get(), 0), NYBASE_ERR_TIMEOUT) << "auto reset";
}

// Each set of an auto-reset event releases exactly one of several waiters;
// the others keep waiting for their own deadline.
TEST(Event, AutoResetReleasesOneWaiterPerSet)
{
    auto event = makeEvent(0, 0);
    std::atomic<int> released{0};
    std::atomic<int> timedOut{0};
    std::vector<std::thread> waiters;
    waiters.reserve(3);
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            const NyResult result = NyBase_WaitEventTimeout(event.get(), 3000);
            (result == NYBASE_ERR_OK ? released : timedOut)++;
        });
    }
    // The flag is no counter: the second set waits until the first was taken.
    for (int expected = 1; expected <= 2; ++expected) {
        NyBase_SetEvent(event.get());
        // Polling until the count rises makes sure each set is taken before the next one; the
        // third waiter times out after 3000 ms, so the joins below take about that long.
        while (released.load() < expected) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    for (auto& waiter : waiters) {
        waiter.join();
    }
    EXPECT_EQ(released.load(), 2);
    EXPECT_EQ(timedOut.load(), 1);
}

TEST(Event, ManualResetReleasesEveryWaiter)
{
    auto event = makeEvent(1, 0);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    waiters.reserve(3);
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            if (NyBase_WaitEvent(event.get()) == NYBASE_ERR_OK) {
                ++released;
            }
        });
    }
    // Lets all three threads reach their wait before the single set.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    NyBase_SetEvent(event.get());
    for (auto& waiter : waiters) {
        waiter.join();
    }
    // One set of a manual-reset event lets every waiter through.
    EXPECT_EQ(released.load(), 3);
}

TEST(Event, NullHandlesGiveThree)
{
    // Every event function gives INVALIDARG for a null handle or a null result pointer.
    EXPECT_EQ(NyBase_CreateEvent(0, 0, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_DestroyEvent(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_SetEvent(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_ResetEvent(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_WaitEvent(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_WaitEventTimeout(nullptr, 5), NYBASE_ERR_INVALIDARG);
}

} // namespace

/*
 * Tests the NyBase thread and lock calls. A thread runs the given function with its own handle and
 * the caller's pointer, and NyBase_CloseThread waits for it to finish. A lock serialises four
 * threads' increments of one counter. Shared is the object the threads reach through their
 * NyPointer parameter.
 */
#include "NyBase.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

struct Shared
{
    NyLock lock = nullptr;
    long counter = 0;
    NyThread seenHandle = nullptr;
};

TEST(Thread, RunsTheFunctionWithItsHandleAndJoins)
{
    Shared shared;
    NyThread thread = nullptr;
    ASSERT_EQ(
        NyBase_OpenThread(
            [](NyThread self, NyPointer param) { static_cast<Shared*>(param)->seenHandle = self; },
            &shared, &thread),
        NYBASE_ERR_OK);
    const NyThread opened = thread;
    EXPECT_EQ(NyBase_CloseThread(thread), NYBASE_ERR_OK);
    // Reading seenHandle after the close relies on the close having waited for the thread.
    EXPECT_EQ(shared.seenHandle, opened);
}

TEST(Thread, NullArgumentsGiveThree)
{
    NyThread thread = nullptr;
    EXPECT_EQ(NyBase_OpenThread(nullptr, nullptr, &thread), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_OpenThread([](NyThread, NyPointer) {}, nullptr, nullptr),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_CloseThread(nullptr), NYBASE_ERR_INVALIDARG);
}

// Four threads each add 100000 under the lock; the total reaches 400000 only if no increment is
// lost.
TEST(Lock, SerialisesThreads)
{
    Shared shared;
    ASSERT_EQ(NyBase_CreateLock(&shared.lock), NYBASE_ERR_OK);
    const auto work = [](NyThread, NyPointer param) {
        auto* s = static_cast<Shared*>(param);
        for (int i = 0; i < 100000; ++i) {
            NyBase_EnterLock(s->lock);
            ++s->counter;
            NyBase_LeaveLock(s->lock);
        }
    };
    NyThread threads[4] = {};
    for (NyThread& thread : threads) {
        ASSERT_EQ(NyBase_OpenThread(work, &shared, &thread), NYBASE_ERR_OK);
    }
    for (NyThread thread : threads) {
        // Closing each thread waits for it, so the counter is final before the check.
        NyBase_CloseThread(thread);
    }
    EXPECT_EQ(shared.counter, 400000);
    EXPECT_EQ(NyBase_DestroyLock(shared.lock), NYBASE_ERR_OK);
}

TEST(Lock, NullHandlesGiveThree)
{
    EXPECT_EQ(NyBase_CreateLock(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_DestroyLock(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_EnterLock(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_LeaveLock(nullptr), NYBASE_ERR_INVALIDARG);
}

} // namespace

/*
 * Tests the message pump. Posting copies a record into the pump's queue. NyBase_RunMsgPump hands
 * records to a handler in posting order and returns once it reaches the marker queued by
 * NyBase_ExitMsgPump. Destroying a pump drops any queued copies. After exit, further posts and
 * exits fail, and null arguments are rejected with NYBASE_ERR_INVALIDARG.
 */
#include "NyBase.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct PumpDeleter
{
    // Lets a unique_ptr destroy the pump on every way out of a test, including a failed ASSERT
    // that returns early.
    void operator()(NyMsgPump__* pump) const { NyBase_DestroyMsgPump(pump); }
};
using PumpHolder = std::unique_ptr<NyMsgPump__, PumpDeleter>;

PumpHolder makePump()
{
    NyMsgPump pump = nullptr;
    EXPECT_EQ(NyBase_CreateMsgPump(&pump), NYBASE_ERR_OK);
    return PumpHolder(pump);
}

struct Seen
{
    NyUInt id;
    NyPointer data;
};

void record(NyMsgPump, const NyMsg* msg, NyPointer param)
{
    // param must be the std::vector<Seen> given to NyBase_RunMsgPump; each dispatched record is
    // appended in arrival order.
    static_cast<std::vector<Seen>*>(param)->push_back({msg->id, msg->data});
}

TEST(MsgPump, DispatchesInOrderUntilTheExitMarker)
{
    auto pump = makePump();
    int payload[3] = {};
    for (NyUInt id = 1; id <= 3; ++id) {
        const NyMsg msg{id, &payload[id - 1]};
        ASSERT_EQ(NyBase_PostPumpMessage(pump.get(), &msg), NYBASE_ERR_OK);
    }
    // Exit is queued after the three posts, so the run on this thread delivers all three and then
    // returns instead of waiting.
    ASSERT_EQ(NyBase_ExitMsgPump(pump.get()), NYBASE_ERR_OK);
    std::vector<Seen> seen;
    EXPECT_EQ(NyBase_RunMsgPump(pump.get(), record, &seen), NYBASE_ERR_OK);
    ASSERT_EQ(seen.size(), 3u);
    for (NyUInt i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].id, i + 1);
        EXPECT_EQ(seen[i].data, &payload[i]);
    }
}

TEST(MsgPump, RefusesPostsAfterExit)
{
    auto pump = makePump();
    const NyMsg marker{0, nullptr};
    const NyMsg msg{7, nullptr};
    // A record with id 0 is refused. Once exit is queued, a second exit and any further post fail,
    // yet the run still ends with OK and dispatches nothing.
    EXPECT_EQ(NyBase_PostPumpMessage(pump.get(), &marker), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_ExitMsgPump(pump.get()), NYBASE_ERR_OK);
    EXPECT_EQ(NyBase_ExitMsgPump(pump.get()), NYBASE_ERR_FAIL);
    EXPECT_EQ(NyBase_PostPumpMessage(pump.get(), &msg), NYBASE_ERR_FAIL);
    std::vector<Seen> seen;
    EXPECT_EQ(NyBase_RunMsgPump(pump.get(), record, &seen), NYBASE_ERR_OK);
    EXPECT_TRUE(seen.empty());
}

TEST(MsgPump, HandlerSeesACopyOfThePostedRecord)
{
    auto pump = makePump();
    int first = 0;
    int second = 0;
    NyMsg msg{5, &first};
    ASSERT_EQ(NyBase_PostPumpMessage(pump.get(), &msg), NYBASE_ERR_OK);
    // Changing the record after posting must not reach the handler, which shows the post stored a
    // copy.
    msg.id = 6;
    msg.data = &second;
    NyBase_ExitMsgPump(pump.get());
    std::vector<Seen> seen;
    NyBase_RunMsgPump(pump.get(), record, &seen);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, 5u);
    EXPECT_EQ(seen[0].data, &first);
}

// A handler may post to its own pump, since it runs without the lock; a
// message posted by another thread wakes the runner.
TEST(MsgPump, RunsOnItsThreadAndAcceptsPostsFromTheHandler)
{
    auto pump = makePump();
    struct Context
    {
        std::vector<Seen> seen;
    } context;
    // A lambda without captures converts to the plain function pointer the C API takes. It posts
    // ids 2 to 4 from inside the handler and exits at 4.
    const auto handler = [](NyMsgPump self, const NyMsg* msg, NyPointer param) {
        auto* c = static_cast<Context*>(param);
        c->seen.push_back({msg->id, msg->data});
        if (msg->id < 4) {
            const NyMsg next{msg->id + 1, nullptr};
            NyBase_PostPumpMessage(self, &next);
        } else {
            NyBase_ExitMsgPump(self);
        }
    };
    struct Runner
    {
        NyMsgPump pump;
        NyMsgPumpFunc handler;
        Context* context;
        // Starts at 99 so the check fails if the runner never stores its result.
        NyResult result;
    } runner{pump.get(), handler, &context, 99};
    NyThread thread = nullptr;
    ASSERT_EQ(NyBase_OpenThread(
                  [](NyThread, NyPointer param) {
                      auto* r = static_cast<Runner*>(param);
                      r->result = NyBase_RunMsgPump(r->pump, r->handler, r->context);
                  },
                  &runner, &thread),
              NYBASE_ERR_OK);
    const NyMsg start{1, nullptr};
    // The runner may already be waiting on an empty queue; this post from another thread must wake
    // it.
    ASSERT_EQ(NyBase_PostPumpMessage(pump.get(), &start), NYBASE_ERR_OK);
    // The checks below read runner and context right after this call, so they rely on it waiting
    // for the thread to finish.
    NyBase_CloseThread(thread);
    EXPECT_EQ(runner.result, NYBASE_ERR_OK);
    ASSERT_EQ(context.seen.size(), 4u);
    EXPECT_EQ(context.seen.back().id, 4u);
}

TEST(MsgPump, DestroyReleasesQueuedCopiesButNotTheirData)
{
    NyMsgPump pump = nullptr;
    ASSERT_EQ(NyBase_CreateMsgPump(&pump), NYBASE_ERR_OK);
    auto owned = std::make_unique<int>(17);
    const NyMsg msg{1, owned.get()};
    ASSERT_EQ(NyBase_PostPumpMessage(pump, &msg), NYBASE_ERR_OK);
    // Destroying drops the undelivered copy without touching the memory its data points to, which
    // the unique_ptr still owns and frees.
    EXPECT_EQ(NyBase_DestroyMsgPump(pump), NYBASE_ERR_OK);
    EXPECT_EQ(*owned, 17);
}

TEST(MsgPump, RecordIsTwelvePackedBytes)
{
    // Twelve bytes with data at offset 4 means there is no padding after the 4-byte id; natural
    // alignment of the 8-byte pointer would give 16.
    EXPECT_EQ(sizeof(NyMsg), 12u);
    EXPECT_EQ(offsetof(NyMsg, data), 4u);
}

TEST(MsgPump, NullArgumentsGiveThree)
{
    auto pump = makePump();
    const NyMsg msg{1, nullptr};
    EXPECT_EQ(NyBase_CreateMsgPump(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_DestroyMsgPump(nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_PostPumpMessage(nullptr, &msg), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_PostPumpMessage(pump.get(), nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_ExitMsgPump(nullptr), NYBASE_ERR_INVALIDARG);
    // A null pump or null handler fails before anything is dispatched, so record never sees the
    // null param.
    EXPECT_EQ(NyBase_RunMsgPump(nullptr, record, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_RunMsgPump(pump.get(), nullptr, nullptr), NYBASE_ERR_INVALIDARG);
}

} // namespace

// First-in first-out message queues drained by one thread.
#include "NyBase.h"
#include "c_api_guard.h"
#include "invariant.h"

#include <cstddef>
#include <deque>
#include <new>

// NyMsg is stored by value in the queue, so these asserts pin its layout: the id comes first and
// the data pointer follows it with no padding.
static_assert(sizeof(NyMsg) == 12, "NyMsg is 12 bytes without filler");
static_assert(offsetof(NyMsg, data) == 4, "NyMsg data follows the id directly");

struct NyMsgPump__
{
    // The event mirrors the queue: it is set by enqueue on every append and reset by takeMessage
    // only once the queue is empty. Both happen under the lock.
    NyEvent event = nullptr; // manual reset: set while messages wait
    NyLock lock = nullptr;   // guards queue, count and accepting
    // The flag is cleared once the exit message has been queued. After that, every post and every
    // further exit returns NYBASE_ERR_FAIL.
    int32_t accepting = 1;
    std::deque<NyMsg> queue;
    // The count tracks the queue length. It rises only after push_back succeeds and falls with
    // each pop.
    NyUInt count = 0;
};

namespace {

// The pump may be only partly built, since NyBase_CreateMsgPump calls this when creating the event
// or the lock fails. Each handle is released only if it exists, and any queued messages are
// dropped with the object.
void releasePump(NyMsgPump pump)
{
    if (pump->lock != nullptr) {
        NyBase_DestroyLock(pump->lock);
    }
    if (pump->event != nullptr) {
        NyBase_DestroyEvent(pump->event);
    }
    delete pump;
}

// Appends under the pump's lock, which the caller holds.
NyResult enqueue(NyMsgPump pump, const NyMsg& msg)
{
    // push_back may throw bad_alloc. Catching it here leaves the count and the event untouched, so
    // a failed post changes nothing.
    try {
        pump->queue.push_back(msg);
    } catch (const std::bad_alloc&) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    ++pump->count;
    // The event is set after the message is in the queue, so the thread woken in NyBase_RunMsgPump
    // is sure to find it.
    NyBase_SetEvent(pump->event);
    return NYBASE_ERR_OK;
}

// One message off the front, or false when the queue was empty.
bool takeMessage(NyMsgPump pump, NyMsg& msg)
{
    NyBase_EnterLock(pump->lock);
    const bool taken = !pump->queue.empty();
    if (taken) {
        msg = pump->queue.front();
        pump->queue.pop_front();
        --pump->count;
    }
    // The reset happens under the same lock as enqueue's set. A post that races with this take
    // therefore cannot leave the event reset while a message waits.
    if (pump->queue.empty()) {
        NyBase_ResetEvent(pump->event);
    }
    NyBase_LeaveLock(pump->lock);
    return taken;
}

} // namespace

extern "C" {

NYBASE_API NyResult NyBase_CreateMsgPump(NyMsgPump* pump)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (pump == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        auto* created = new (std::nothrow) NyMsgPump__{};
        if (created == nullptr) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        // If either the event or the lock cannot be made, releasePump frees whatever was made, and
        // *pump is left unwritten.
        if (NyBase_CreateEvent(1, 0, &created->event) != NYBASE_ERR_OK ||
            NyBase_CreateLock(&created->lock) != NYBASE_ERR_OK) {
            releasePump(created);
            return NYBASE_ERR_FAIL;
        }
        *pump = created;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_DestroyMsgPump(NyMsgPump pump)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (pump == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        releasePump(pump);
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_PostPumpMessage(NyMsgPump pump, const NyMsg* msg)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        // Id 0 is reserved for the exit message queued by NyBase_ExitMsgPump, so callers may not
        // post it.
        if (pump == nullptr || msg == nullptr || msg->id == 0) {
            return NYBASE_ERR_INVALIDARG;
        }
        NyBase_EnterLock(pump->lock);
        const NyResult result = pump->accepting != 0 ? enqueue(pump, *msg) : NYBASE_ERR_FAIL;
        NyBase_LeaveLock(pump->lock);
        return result;
    });
}

NYBASE_API NyResult NyBase_ExitMsgPump(NyMsgPump pump)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (pump == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        NyBase_EnterLock(pump->lock);
        NyResult result = NYBASE_ERR_FAIL;
        if (pump->accepting != 0) {
            // The exit is a message with id 0 queued behind everything already posted, so earlier
            // messages still reach func first. The flag is cleared only when queuing succeeds, so
            // an exit that failed for lack of memory can be retried.
            result = enqueue(pump, NyMsg{0, nullptr});
            if (result == NYBASE_ERR_OK) {
                pump->accepting = 0;
            }
        }
        NyBase_LeaveLock(pump->lock);
        return result;
    });
}

NYBASE_API NyResult NyBase_RunMsgPump(NyMsgPump pump, NyMsgPumpFunc func, NyPointer param)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (pump == nullptr || func == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        for (;;) {
            // The event stays set while messages wait, so the loop takes one message per wake-up
            // without blocking. An empty take just waits again.
            NyBase_WaitEvent(pump->event);
            NyMsg msg{};
            if (!takeMessage(pump, msg)) {
                continue;
            }
            if (msg.id == 0) {
                NY_ASSERT(NULL == msg.data);
                // Nothing is left to drain: the exit message was the last one accepted, because
                // accepting turned 0 when it was queued.
                return NYBASE_ERR_OK;
            }
            // func runs with the lock released, so it may post to this same pump without
            // deadlocking.
            func(pump, &msg, param);
        }
    });
}

} // extern "C"

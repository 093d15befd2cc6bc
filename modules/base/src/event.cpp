// Events that one thread sets and others wait for. Timed waits run on the
// monotonic clock, so changing the system time does not move their end.
#include "NyBase.h"
#include "c_api_guard.h"

#include <cerrno>
#include <ctime>
#include <new>
#include <pthread.h>

// signalled is read and written only while mutex is held. manualReset is fixed at creation and is
// either 0 or 1.
struct NyEvent__
{
    int32_t signalled;
    int32_t manualReset;
    pthread_mutex_t mutex;
    pthread_cond_t condition;
};

namespace {

// The condition waits on CLOCK_MONOTONIC, so pthread_cond_timedwait measures the deadlines from
// deadlineAfter on the same clock. Both must use the same clock.
bool initCondition(pthread_cond_t* condition)
{
    pthread_condattr_t attributes;
    if (::pthread_condattr_init(&attributes) != 0) {
        return false;
    }
    const bool done = ::pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC) == 0 &&
                      ::pthread_cond_init(condition, &attributes) == 0;
    ::pthread_condattr_destroy(&attributes);
    return done;
}

// One carry is enough because both nanosecond parts are below a second. For example, 5 s 800000000
// ns plus 1500 ms gives 6 s 1300000000 ns, which becomes 7 s 300000000 ns.
timespec deadlineAfter(NyUInt milliseconds)
{
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000);
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_nsec -= 1000000000L;
        deadline.tv_sec += 1;
    }
    return deadline;
}

// Takes the signal once the flag is set: an auto-reset event clears it.
void consumeSignal(NyEvent event)
{
    if (event->manualReset == 0) {
        event->signalled = 0;
    }
}

// The mutex is always released; if unlocking fails, NYBASE_ERR_FAIL replaces the intended result.
NyResult unlockWith(NyEvent event, NyResult result)
{
    return ::pthread_mutex_unlock(&event->mutex) == 0 ? result : NYBASE_ERR_FAIL;
}

} // namespace

extern "C" {

// Both flags are normalized to 0 or 1. If setup fails, whatever was already initialized is torn
// down in reverse order before returning.
NYBASE_API NyResult NyBase_CreateEvent(NyUInt manualReset, NyUInt initialState, NyEvent* event)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (event == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        auto* created = new (std::nothrow) NyEvent__{};
        if (created == nullptr) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        created->signalled = initialState != 0 ? 1 : 0;
        created->manualReset = manualReset != 0 ? 1 : 0;
        if (::pthread_mutex_init(&created->mutex, nullptr) != 0) {
            delete created;
            return NYBASE_ERR_FAIL;
        }
        if (!initCondition(&created->condition)) {
            ::pthread_mutex_destroy(&created->mutex);
            delete created;
            return NYBASE_ERR_FAIL;
        }
        *event = created;
        return NYBASE_ERR_OK;
    });
}

// Destroying a condition that a thread still waits on is undefined in pthreads, so all waiters
// must be gone first.
NYBASE_API NyResult NyBase_DestroyEvent(NyEvent event)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (event == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        ::pthread_cond_destroy(&event->condition);
        ::pthread_mutex_destroy(&event->mutex);
        delete event;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_SetEvent(NyEvent event)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (event == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        if (::pthread_mutex_lock(&event->mutex) != 0) {
            return NYBASE_ERR_FAIL;
        }
        event->signalled = 1;
        // A manual-reset event stays set for everyone, so all waiters are woken. An auto-reset
        // event can be taken by only one waiter, so one is signalled.
        const int woken = event->manualReset != 0 ? ::pthread_cond_broadcast(&event->condition)
                                                  : ::pthread_cond_signal(&event->condition);
        return unlockWith(event, woken == 0 ? NYBASE_ERR_OK : NYBASE_ERR_FAIL);
    });
}

NYBASE_API NyResult NyBase_ResetEvent(NyEvent event)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (event == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        if (::pthread_mutex_lock(&event->mutex) != 0) {
            return NYBASE_ERR_FAIL;
        }
        // Clearing the flag wakes nobody; waiters simply keep waiting for the next set.
        event->signalled = 0;
        return unlockWith(event, NYBASE_ERR_OK);
    });
}

NYBASE_API NyResult NyBase_WaitEvent(NyEvent event)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (event == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        if (::pthread_mutex_lock(&event->mutex) != 0) {
            return NYBASE_ERR_FAIL;
        }
        // The loop rechecks the flag after every wake-up, covering spurious ones and an auto-reset
        // signal already taken by another waiter.
        while (event->signalled == 0) {
            if (::pthread_cond_wait(&event->condition, &event->mutex) != 0) {
                ::pthread_mutex_unlock(&event->mutex);
                return NYBASE_ERR_FAIL;
            }
        }
        consumeSignal(event);
        return unlockWith(event, NYBASE_ERR_OK);
    });
}

NYBASE_API NyResult NyBase_WaitEventTimeout(NyEvent event, NyUInt milliseconds)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (event == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // The deadline is taken before locking, so time spent waiting for the mutex counts toward
        // the timeout.
        const timespec deadline = deadlineAfter(milliseconds);
        if (::pthread_mutex_lock(&event->mutex) != 0) {
            return NYBASE_ERR_FAIL;
        }
        // Wake-ups without a set flag, spurious or taken by another waiter of an
        // auto-reset event, go back to waiting for the same deadline.
        while (event->signalled == 0) {
            // A zero timeout never blocks: it acts as an immediate timeout unless the flag was
            // already set, in which case the loop is skipped.
            const int waited =
                milliseconds == 0
                    ? ETIMEDOUT
                    : ::pthread_cond_timedwait(&event->condition, &event->mutex, &deadline);
            // A timed wait can report ETIMEDOUT just as the flag is set. Checking the flag again
            // lets that signal still be taken.
            if (waited == ETIMEDOUT && event->signalled == 0) {
                return unlockWith(event, NYBASE_ERR_TIMEOUT);
            }
            if (waited != 0 && waited != ETIMEDOUT) {
                ::pthread_mutex_unlock(&event->mutex);
                return NYBASE_ERR_FAIL;
            }
        }
        // Success consumes the signal the same way as NyBase_WaitEvent, clearing it for an
        // auto-reset event.
        consumeSignal(event);
        return unlockWith(event, NYBASE_ERR_OK);
    });
}

} // extern "C"

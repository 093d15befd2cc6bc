// Plain, non-recursive mutexes.
#include "NyBase.h"
#include "c_api_guard.h"

#include <new>
#include <pthread.h>

// Heap object behind an NyLock handle; it owns one mutex set up with default attributes.
struct NyLock__
{
    pthread_mutex_t mutex;
};

extern "C" {

NYBASE_API NyResult NyBase_CreateLock(NyLock* lock)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (lock == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // Nothrow new turns allocation failure into a null pointer, which is reported as
        // NYBASE_ERR_OUTOFMEMORY.
        auto* created = new (std::nothrow) NyLock__{};
        if (created == nullptr) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        // If init fails the object is freed and *lock is left untouched, so the caller receives a
        // handle only on success.
        if (::pthread_mutex_init(&created->mutex, nullptr) != 0) {
            delete created;
            return NYBASE_ERR_FAIL;
        }
        *lock = created;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_DestroyLock(NyLock lock)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (lock == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        ::pthread_mutex_destroy(&lock->mutex);
        // The mutex is destroyed before its storage is freed, and the handle must not be used
        // after this.
        delete lock;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_EnterLock(NyLock lock)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (lock == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        ::pthread_mutex_lock(&lock->mutex);
        // The pthread result is not passed on, so any non-null handle reports success; the same
        // holds for leaving.
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_LeaveLock(NyLock lock)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (lock == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        ::pthread_mutex_unlock(&lock->mutex);
        return NYBASE_ERR_OK;
    });
}

} // extern "C"

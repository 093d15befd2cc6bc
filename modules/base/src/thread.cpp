// Joinable worker threads started with a function and a parameter.
#include "NyBase.h"
#include "c_api_guard.h"

#include <new>
#include <pthread.h>

// Heap record behind an NyThread handle; its address is also the argument pthread_create hands to
// threadEntry, so it must outlive the thread.
struct NyThread__
{
    pthread_t id;
    NyThreadFunc func;
    NyPointer param;
};

namespace {

// Runs on the new thread: calls the user function with the handle itself and its parameter, and
// gives the joiner no value.
void* threadEntry(void* argument)
{
    auto* thread = static_cast<NyThread__*>(argument);
    thread->func(thread, thread->param);
    return nullptr;
}

} // namespace

extern "C" {

NYBASE_API NyResult NyBase_OpenThread(NyThreadFunc func, NyPointer param, NyThread* thread)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (func == nullptr || thread == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        auto* created = new (std::nothrow) NyThread__{};
        if (created == nullptr) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        created->func = func;
        created->param = param;
        // func and param are set before the thread starts because threadEntry reads them at once;
        // on failure no thread exists, so the record is freed here.
        if (::pthread_create(&created->id, nullptr, threadEntry, created) != 0) {
            delete created;
            return NYBASE_ERR_FAIL;
        }
        *thread = created;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_CloseThread(NyThread thread)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (thread == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        ::pthread_join(thread->id, nullptr);
        // Freed only after the join has waited for threadEntry, which reads this record.
        delete thread;
        return NYBASE_ERR_OK;
    });
}

} // extern "C"

// Shared libraries loaded at run time.
#include "NyBase.h"
#include "c_api_guard.h"

#include <dlfcn.h>
#include <new>

// Owns one dlopen handle, which NyBase_DestroyDll closes before freeing the wrapper.
struct NyDll__
{
    void* handle;
};

extern "C" {

NYBASE_API NyResult NyBase_CreateDll(const NyChar* fileName, NyDll* dll)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (fileName == nullptr || dll == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // RTLD_LAZY defers resolving functions until their first call, so an unresolved function
        // fails then rather than at load.
        void* handle = ::dlopen(fileName, RTLD_LAZY);
        if (handle == nullptr) {
            // dlerror is read at once because it reports only the most recent dl error.
            const char* error = ::dlerror();
            NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "NyBase_CreateDll: dlopen fail, %s dlerror=%s",
                             fileName, error != nullptr ? error : "");
            return NYBASE_ERR_LOADLIBRARY;
        }
        auto* created = new (std::nothrow) NyDll__{handle};
        if (created == nullptr) {
            ::dlclose(handle);
            return NYBASE_ERR_OUTOFMEMORY;
        }
        *dll = created;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_DestroyDll(NyDll dll)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (dll == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        if (dll->handle != nullptr) {
            ::dlclose(dll->handle);
        }
        delete dll;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_GetDllProcAddress(NyDll dll, const NyChar* symbol, NyPointer* address)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (dll == nullptr || symbol == nullptr || address == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        *address = ::dlsym(dll->handle, symbol);
        // A symbol whose address is null cannot be told apart from a missing one; both give
        // NYBASE_ERR_FAIL.
        return *address != nullptr ? NYBASE_ERR_OK : NYBASE_ERR_FAIL;
    });
}

} // extern "C"

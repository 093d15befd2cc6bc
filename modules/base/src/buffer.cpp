// Byte buffers that either own their bytes or wrap the caller's.
#include "NyBase.h"
#include "c_api_guard.h"

#include <cstdlib>
#include <cstring>
#include <new>

// The handle behind NyBuffer. ownsData is 1 when makeOwned allocated the bytes and 0 when they are
// the caller's, and NyBase_DestroyBuffer frees the bytes only in the first case.
struct NyBuffer__
{
    NyByte* data;
    uint64_t size;
    int32_t ownsData;
};

namespace {

// Allocates size bytes and then the handle; with source NULL the bytes stay uninitialised. If
// either allocation fails, nothing is kept and *buffer is left unwritten.
NyResult makeOwned(const NyByte* source, uint64_t size, NyBuffer* buffer)
{
    auto* bytes = static_cast<NyByte*>(std::malloc(size));
    if (bytes == nullptr) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    auto* created = new (std::nothrow) NyBuffer__{bytes, size, 1};
    if (created == nullptr) {
        std::free(bytes);
        return NYBASE_ERR_OUTOFMEMORY;
    }
    if (source != nullptr) {
        std::memcpy(bytes, source, size);
    }
    *buffer = created;
    return NYBASE_ERR_OK;
}

} // namespace

extern "C" {

NYBASE_API NyResult NyBase_CreateBuffer(uint64_t size, NyBuffer* buffer)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        // Size 0 is refused here and in the other two constructors, and a clone copies an existing
        // size, so every buffer holds at least one byte.
        if (size == 0 || buffer == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return makeOwned(nullptr, size, buffer);
    });
}

NYBASE_API NyResult NyBase_CreateBufferFromData(const NyByte* data, uint64_t size, NyBuffer* buffer)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (data == nullptr || size == 0 || buffer == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return makeOwned(data, size, buffer);
    });
}

NYBASE_API NyResult NyBase_CreateBufferWithData(NyByte* data, uint64_t size, NyBuffer* buffer)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (data == nullptr || size == 0 || buffer == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // No copy is made: the buffer points at the caller's bytes, which must outlive it.
        auto* created = new (std::nothrow) NyBuffer__{data, size, 0};
        if (created == nullptr) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        *buffer = created;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_CloneBuffer(NyBuffer buffer, NyBuffer* clone)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (buffer == nullptr || clone == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // The clone owns a copy even when the source wraps the caller's bytes, so the clone does
        // not depend on them.
        return makeOwned(buffer->data, buffer->size, clone);
    });
}

NYBASE_API NyResult NyBase_DestroyBuffer(NyBuffer buffer)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (buffer == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // Wrapped bytes are left to the caller; the handle itself is always deleted.
        if (buffer->ownsData != 0) {
            std::free(buffer->data);
        }
        delete buffer;
        return NYBASE_ERR_OK;
    });
}

// The pointer handed out stays valid until the buffer is destroyed, or, for wrapped bytes, for as
// long as the caller keeps them.
NYBASE_API NyResult NyBase_GetBufferData(NyBuffer buffer, NyByte** data)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (buffer == nullptr || data == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        *data = buffer->data;
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_GetBufferSize(NyBuffer buffer, uint64_t* size)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (buffer == nullptr || size == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        *size = buffer->size;
        return NYBASE_ERR_OK;
    });
}

} // extern "C"

/*
 * Generates a UUID with libuuid and copies its lowercase text into the caller's buffer.
 */
#include "NyBase.h"
#include "c_api_guard.h"
#include "text_result.h"

#include <uuid/uuid.h>

extern "C" {

NYBASE_API NyResult NyBase_GetUuid(NyChar* uuid, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (uuid == nullptr || capacity == 0) {
            return NYBASE_ERR_INVALIDARG;
        }
        uuid_t value;
        uuid_generate(value);
        // 36 characters plus the NUL that uuid_unparse_lower writes.
        char text[37];
        uuid_unparse_lower(value, text);
        return nybase::copyText(text, uuid, capacity);
    });
}

} // extern "C"

#include "NyBase.h"
#include "text_result.h"

#include <uuid/uuid.h>

extern "C" {

NYBASE_API NyResult NyBase_GetUuid(NyChar* uuid, NyUInt capacity)
{
    if (uuid == nullptr || capacity == 0) {
        return NYBASE_ERR_INVALIDARG;
    }
    uuid_t value;
    uuid_generate(value);
    char text[37];
    uuid_unparse_lower(value, text);
    return nybase::copyText(text, uuid, capacity);
}

} // extern "C"

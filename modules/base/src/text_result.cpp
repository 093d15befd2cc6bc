/*
 * Copies a text and its terminating NUL into a caller buffer, failing without writing when they
 * exceed capacity.
 */
#include "text_result.h"

#include <cstring>

namespace nybase {

NyResult copyText(std::string_view text, NyChar* buffer, NyUInt capacity)
{
    if (text.size() >= capacity) {
        return NYBASE_ERR_FAIL;
    }
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return NYBASE_ERR_OK;
}

} // namespace nybase

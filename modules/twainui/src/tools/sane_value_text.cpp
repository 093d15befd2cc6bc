/*
 * Turns a raw SANE option value into text according to its type.
 */
#include "sane_value_text.h"

#include <cstdio>
#include <cstring>

namespace {

// memcpy reads a word from a buffer of any alignment.
SANE_Word wordAt(const char* value)
{
    SANE_Word word = 0;
    std::memcpy(&word, value, sizeof(word));
    return word;
}

} // namespace

std::string sane_val_to_string(const char* value, SANE_Value_Type type)
{
    if (value == nullptr) {
        return {};
    }
    char text[128] = {};
    switch (type) {
    case SANE_TYPE_BOOL:
        // Only a word of exactly 1 reads "true".
        return wordAt(value) == 1 ? "true" : "false";
    case SANE_TYPE_INT:
        std::snprintf(text, sizeof(text), "%d", wordAt(value));
        return text;
    case SANE_TYPE_FIXED:
        // SANE fixed values carry 16 fraction bits, so 98304 reads "1.5000".
        std::snprintf(text, sizeof(text), "%.4f", wordAt(value) / 65536.0);
        return text;
    default:
        // Any other type is read as a NUL-terminated string.
        return value;
    }
}

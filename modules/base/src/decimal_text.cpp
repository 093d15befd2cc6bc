/*
 * Parses and formats 32-bit decimal integers for profile text. leadingInt32 scans blanks, an
 * optional sign and digits by hand, and decimalText formats with snprintf.
 */
#include "decimal_text.h"

#include <cstdio>
#include <limits>

namespace nybase {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

int32_t leadingInt32(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Accumulated as a magnitude that stops growing past the largest one.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    int64_t magnitude = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        magnitude = magnitude * 10 + (text[pos] - '0');
        // Clamping after each digit keeps magnitude * 10 far inside int64_t. For example,
        // "-2147483649" is held at 2147483648, which is then negated to INT32_MIN.
        if (magnitude > limit) {
            magnitude = limit;
        }
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

std::string decimalText(int32_t value)
{
    // 16 bytes hold the longest result, "-2147483648" (11 characters), plus its NUL.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

} // namespace nybase

/*
 * Formats a number with a fixed count of decimals, then trims it: 2.50000 becomes "2.5", 3.0000
 * becomes "3", and -0.00001 at 4 decimals gives "-0.0000", then "-0", then "0".
 */
#include "decimal_text.h"

#include <charconv>

namespace nyimgfmt::documents {

std::string decimalText(double value, int decimals)
{
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
            .ptr;
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    if (text == "-0") {
        text = "0";
    }
    return text;
}

} // namespace nyimgfmt::documents

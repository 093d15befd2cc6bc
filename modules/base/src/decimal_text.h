// Reading integers out of profile texts.
#ifndef NYBASE_DECIMAL_TEXT_H
#define NYBASE_DECIMAL_TEXT_H

#include <cstdint>
#include <string>
#include <string_view>

namespace nybase {

// The leading decimal number of the text: blanks and one sign may precede
// the digits, conversion stops at the first other character, no digits give
// 0, and a number beyond the 32-bit range is held at the nearest limit.
int32_t leadingInt32(std::string_view text);

// The signed decimal text of a value.
std::string decimalText(int32_t value);

} // namespace nybase

#endif // NYBASE_DECIMAL_TEXT_H

// Numbers in PDF and OFD text: a dot as decimal mark whatever the process
// locale, trailing zeros dropped.
#ifndef NYIMGFMT_DOCUMENTS_DECIMAL_TEXT_H
#define NYIMGFMT_DOCUMENTS_DECIMAL_TEXT_H

#include <string>

namespace nyimgfmt::documents {

std::string decimalText(double value, int decimals = 4);

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_DECIMAL_TEXT_H

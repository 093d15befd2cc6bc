// The formats the library knows, found by type number, suffix or content.
#ifndef NYIMGFMT_FORMAT_TABLE_H
#define NYIMGFMT_FORMAT_TABLE_H

#include "codec.h"

#include <string>

namespace nyimgfmt {

// nullptr when no format has that number, suffix or content.
const FormatCodec* codecByType(NyUInt type);
const FormatCodec* codecBySuffix(const std::string& lowerCaseSuffix);
const FormatCodec* codecByContent(const uint8_t* head, size_t size);

} // namespace nyimgfmt

#endif // NYIMGFMT_FORMAT_TABLE_H

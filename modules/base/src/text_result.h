// Handing texts back through caller buffers with an explicit capacity.
#ifndef NYBASE_TEXT_RESULT_H
#define NYBASE_TEXT_RESULT_H

#include "NyBase.h"

#include <string_view>

namespace nybase {

// Copies text and its NUL; 1 and nothing written when they do not fit.
NyResult copyText(std::string_view text, NyChar* buffer, NyUInt capacity);

} // namespace nybase

#endif // NYBASE_TEXT_RESULT_H

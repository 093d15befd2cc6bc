// A raw SANE option value as text, for logs and messages.
#ifndef NYTWAINUI_TOOLS_SANE_VALUE_TEXT_H
#define NYTWAINUI_TOOLS_SANE_VALUE_TEXT_H

#include <sane/sane.h>

#include <string>

// BOOL "true" only for 1, else "false"; INT in decimal; FIXED with four
// decimals; any other type the text at value up to its terminator.
std::string sane_val_to_string(const char* value, SANE_Value_Type type);

#endif

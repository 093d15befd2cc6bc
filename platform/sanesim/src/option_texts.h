// What the device tells an operator about its options: titles, descriptions,
// group and button titles in the language of the process's locale, as SANE
// backends translate theirs. Option names and value texts stay the device's
// own (simplified Chinese); the language pack converts the values.
#ifndef TAVSANESIM_OPTION_TEXTS_H
#define TAVSANESIM_OPTION_TEXTS_H

#include <string>

namespace tavsanesim {

enum class TextLanguage
{
    Simplified, // the device's own
    Traditional,
    English,
};

// The locale variables in the order they count; NULL when unset.
struct LocaleVariables
{
    const char* language; // LANGUAGE: a list of locales separated by ':'
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
};

// The first variable set to a non-empty value decides, by the first of its
// locales that has a table; without one the device speaks its own language.
TextLanguage textLanguageOf(const LocaleVariables& variables);
TextLanguage textLanguageOfProcess();

// Group keys; options are looked up by their names.
extern const char* const kBasicGroup;
extern const char* const kImageGroup;
extern const char* const kFeedGroup;

struct ShownText
{
    const char* title;
    const char* description;
};

// The texts of an option or group in the language; empty for a key without
// a row.
ShownText shownTextOf(const std::string& key, TextLanguage language);

} // namespace tavsanesim

#endif

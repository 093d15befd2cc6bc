// The value texts that the pack knows: each in the backend's language
// (simplified Chinese) and as traditional-Chinese and English operators see
// it. Texts that read the same in every language (A4, 90°) are not listed.
#ifndef LANGKIT_VALUE_TEXTS_H
#define LANGKIT_VALUE_TEXTS_H

#include <vector>

namespace langkit {

struct ValueText
{
    const char* backend;
    const char* traditional;
    const char* english;
};

// Every column holds each text once, so that a shown text leads back to one
// backend text.
const std::vector<ValueText>& valueTexts();

} // namespace langkit

#endif

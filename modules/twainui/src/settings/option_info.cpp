/*
 * Copies a SANE option descriptor into an OptionInfo that owns its strings and constraint lists,
 * so no pointer into the backend's descriptor outlives the call. A constraint whose pointer is
 * null becomes NONE, which rowKindFor then shows as a spin box or line edit. Buffer sizes for word
 * and text values and the fixed-point conversions are derived here too.
 */
#include "option_info.h"

#include <algorithm>

namespace nytwainui {

namespace {

std::string textOf(SANE_String_Const text)
{
    // A null descriptor text becomes an empty string.
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace

OptionInfo OptionInfo::from(const SANE_Option_Descriptor& descriptor)
{
    OptionInfo info;
    info.name = textOf(descriptor.name);
    info.title = textOf(descriptor.title);
    info.desc = textOf(descriptor.desc);
    info.type = descriptor.type;
    info.unit = descriptor.unit;
    info.size = descriptor.size;
    info.cap = descriptor.cap;
    info.constraintType = descriptor.constraint_type;
    switch (descriptor.constraint_type) {
    case SANE_CONSTRAINT_RANGE:
        if (descriptor.constraint.range != nullptr) {
            info.range = *descriptor.constraint.range;
        } else {
            info.constraintType = SANE_CONSTRAINT_NONE;
        }
        break;
    case SANE_CONSTRAINT_WORD_LIST:
        if (descriptor.constraint.word_list != nullptr) {
            const SANE_Word* list = descriptor.constraint.word_list;
            // The first element of a SANE word list is its count; a negative count is taken as 0.
            // Example: {3, 100, 200, 300} gives words {100, 200, 300}.
            info.words.assign(list + 1, list + 1 + std::max<SANE_Word>(list[0], 0));
        } else {
            info.constraintType = SANE_CONSTRAINT_NONE;
        }
        break;
    case SANE_CONSTRAINT_STRING_LIST:
        if (descriptor.constraint.string_list != nullptr) {
            // A SANE string list ends at its first null pointer.
            for (const SANE_String_Const* text = descriptor.constraint.string_list;
                 *text != nullptr; ++text) {
                info.texts.emplace_back(*text);
            }
        } else {
            info.constraintType = SANE_CONSTRAINT_NONE;
        }
        break;
    default:
        break;
    }
    return info;
}

size_t OptionInfo::wordBufferSize() const
{
    // Never less than one word: a size of 0 or less still gives room for one SANE_Word, while an
    // array option of four words gets its full size.
    return std::max<size_t>(static_cast<size_t>(std::max<SANE_Int>(size, 0)), sizeof(SANE_Word));
}

size_t OptionInfo::textBufferSize() const
{
    // Twice the option size plus 4: a size of 32 gives 68 bytes, and a size of 0 or less gives 4.
    return static_cast<size_t>(std::max<SANE_Int>(size, 0)) * 2 + 4;
}

double fixedToDouble(SANE_Word value)
{
    // SANE fixed point keeps 16 fraction bits: 65536 is 1.0 and 98304 is 1.5.
    return static_cast<double>(value) / 65536.0;
}

SANE_Word doubleToFixed(double value)
{
    // The cast truncates toward zero: 0.5 gives 32768.
    return static_cast<SANE_Word>(value * 65536.0);
}

int fixedToHundredths(SANE_Word value)
{
    // Truncates as well: the fixed word 98304 (1.5) gives 150.
    return static_cast<int>(fixedToDouble(value) * 100.0);
}

} // namespace nytwainui

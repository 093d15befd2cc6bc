// What the settings dialog keeps of one SANE option descriptor. A backend's
// descriptor is valid only until a SET answers RELOAD_OPTIONS, so the dialog
// copies every field it reads, constraint lists included.
#ifndef NYTWAINUI_SETTINGS_OPTION_INFO_H
#define NYTWAINUI_SETTINGS_OPTION_INFO_H

#include <sane/sane.h>

#include <cstddef>
#include <string>
#include <vector>

namespace nytwainui {

struct OptionInfo
{
    std::string name;
    std::string title;
    std::string desc;
    SANE_Value_Type type = SANE_TYPE_GROUP;
    SANE_Unit unit = SANE_UNIT_NONE;
    SANE_Int size = 0;
    SANE_Int cap = 0;
    SANE_Constraint_Type constraintType = SANE_CONSTRAINT_NONE;
    SANE_Range range{};
    std::vector<SANE_Word> words;   // the word list without its count
    std::vector<std::string> texts; // the string list

    static OptionInfo from(const SANE_Option_Descriptor& descriptor);

    bool hasRange() const { return constraintType == SANE_CONSTRAINT_RANGE; }
    bool isInactive() const { return (cap & SANE_CAP_INACTIVE) != 0; }
    // Detected by the device and not settable by software.
    bool isReadOnly() const { return (cap & 7) == SANE_CAP_SOFT_DETECT; }
    bool holdsValue() const { return type != SANE_TYPE_BUTTON && type != SANE_TYPE_GROUP; }

    // Bytes of a word value's buffer: the option's size, at least one word.
    size_t wordBufferSize() const;
    // Bytes of a text value's buffer: room for the text in any encoding.
    size_t textBufferSize() const;
};

// SANE fixed-point words and the hundredths that the sliders work in.
double fixedToDouble(SANE_Word value);
SANE_Word doubleToFixed(double value);
int fixedToHundredths(SANE_Word value);

} // namespace nytwainui

#endif

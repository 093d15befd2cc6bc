// One edit of an option row SET on the device, and what the backend answered:
// refused (with the device's value read back), taken as asked, taken another
// way (INEXACT), or taken with a reload of every option.
#ifndef NYTWAINUI_SETTINGS_OPTION_EDIT_H
#define NYTWAINUI_SETTINGS_OPTION_EDIT_H

#include "settings/option_device.h"
#include "settings/option_info.h"

#include <QString>

namespace nytwainui {

// A value as a row shows it: BOOL, INT and FIXED options use the word, STRING
// options the text. A combo box of words also carries the chosen text.
struct OptionValue
{
    SANE_Word word = 0;
    QString text;
};

enum class EditAnswer
{
    Taken,
    Inexact,
    Reload,
    Refused
};

struct EditOutcome
{
    EditAnswer answer = EditAnswer::Taken;
    // What the backend wrote back; after a refusal, the device's value.
    OptionValue value;
};

EditOutcome applyOptionEdit(const OptionDevice& device, int n, const OptionInfo& info,
                            const OptionValue& value);

} // namespace nytwainui

#endif

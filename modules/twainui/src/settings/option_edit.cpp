/*
 * Applies one row edit to the device: setValue takes the text path for STRING options and the word
 * path for every other type, and applyOptionEdit turns the backend's status and info bits into an
 * EditAnswer. Only an UNSUPPORTED status counts as a refusal, after which the device's current
 * value is read back for the row.
 */
#include "option_edit.h"

#include <string>

namespace nytwainui {

namespace {

bool holdsText(const OptionInfo& info)
{
    return info.type == SANE_TYPE_STRING;
}

SANE_Status setValue(const OptionDevice& device, int n, const OptionInfo& info, OptionValue& value,
                     SANE_Int& changed)
{
    if (holdsText(info)) {
        // The text goes through a std::string and back so that value.text takes what the backend
        // wrote back.
        std::string text = value.text.toStdString();
        const SANE_Status status = device.setText(n, info, text, changed);
        value.text = QString::fromStdString(text);
        return status;
    }
    return device.setWord(n, info, value.word, changed);
}

OptionValue deviceValue(const OptionDevice& device, int n, const OptionInfo& info)
{
    OptionValue current;
    if (holdsText(info)) {
        std::string text;
        device.getText(n, info, text);
        current.text = QString::fromStdString(text);
    } else {
        // A failed GET leaves the word at 0, because getWord presets it.
        device.getWord(n, info, current.word);
    }
    return current;
}

} // namespace

EditOutcome applyOptionEdit(const OptionDevice& device, int n, const OptionInfo& info,
                            const OptionValue& value)
{
    EditOutcome outcome{EditAnswer::Taken, value};
    SANE_Int changed = 0;
    // Statuses other than UNSUPPORTED go on as success.
    if (setValue(device, n, info, outcome.value, changed) == SANE_STATUS_UNSUPPORTED) {
        // The outcome carries the value read fresh from the device, not the one that was asked.
        return {EditAnswer::Refused, deviceValue(device, n, info)};
    }
    // RELOAD wins over INEXACT: with both bits set the answer is Reload.
    if ((changed & SANE_INFO_RELOAD_OPTIONS) != 0) {
        outcome.answer = EditAnswer::Reload;
    } else if ((changed & SANE_INFO_INEXACT) != 0) {
        outcome.answer = EditAnswer::Inexact;
    }
    return outcome;
}

} // namespace nytwainui

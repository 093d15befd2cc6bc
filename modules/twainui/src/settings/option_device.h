// The open device as the settings dialog reaches it: option descriptors and
// values through the two option slots of the backend's entry-point table.
// Buffers are sized from the option, never from the value that goes in.
// Value texts cross in the operator's language: the backend speaks the
// language pack's default language, which the dialog never shows.
#ifndef NYTWAINUI_SETTINGS_OPTION_DEVICE_H
#define NYTWAINUI_SETTINGS_OPTION_DEVICE_H

#include "option_info.h"

#include "sane_ui_types.h"

#include <QString>

#include <string>

namespace nytwainui {

// A value text as the backend speaks it, from the text the operator sees.
QString backendTextOf(const QString& shown);

class OptionDevice
{
public:
    OptionDevice(void* handle, const SANEAPI* api);

    void* handle() const { return m_handle; }
    SANEAPI* api() { return &m_api; }

    // GET of option 0; 0 when the backend answers nothing.
    int optionCount() const;
    // False when the backend has no descriptor for n. The texts of a string
    // list are the operator's.
    bool describe(int n, OptionInfo& info) const;

    // The first word of a BOOL, INT or FIXED option. value is preset to 0.
    SANE_Status getWord(int n, const OptionInfo& option, SANE_Word& value,
                        int action = SANE_ACTION_GET_VALUE, SANE_Int* info = nullptr) const;
    // value takes what the backend wrote back. The other words of an array
    // option keep their values.
    SANE_Status setWord(int n, const OptionInfo& option, SANE_Word& value, SANE_Int& info) const;

    // A text option as UTF-8, in the operator's language; empty when the GET
    // fails.
    SANE_Status getText(int n, const OptionInfo& option, std::string& text,
                        int action = SANE_ACTION_GET_VALUE, SANE_Int* info = nullptr) const;
    // The text goes in the backend's language, cut to what the option's size
    // holds; it takes what the backend wrote back, in the operator's language.
    SANE_Status setText(int n, const OptionInfo& option, std::string& text, SANE_Int& info) const;

    // A BUTTON option; info may be NULL.
    SANE_Status press(int n, SANE_Int* info) const;

    // Private blocks of a fixed size, such as the tone-curve block.
    SANE_Status getBlock(int n, void* block) const;
    SANE_Status setBlock(int n, void* block, SANE_Int* info) const;

private:
    SANE_Status control(int n, int action, void* value, SANE_Int* info) const;

    void* m_handle;
    SANEAPI m_api;
};

} // namespace nytwainui

#endif

// The kind of an option's row, chosen from a table by the option's type and
// constraint, and the items its combo box takes from the option.
#ifndef NYTWAINUI_SETTINGS_OPTION_CONTROLS_H
#define NYTWAINUI_SETTINGS_OPTION_CONTROLS_H

#include "option_info.h"

#include <QString>
#include <QStringList>

namespace nytwainui {

enum class OptionRowKind
{
    None,          // no row
    CheckBox,      // BOOL
    IntRange,      // slider and spin box
    IntSpin,       // spin box of 1 .. 1000
    WordList,      // combo box of INT or FIXED words
    FixedRange,    // slider in hundredths and double spin box
    FixedSpin,     // double spin box over the whole fixed-point range
    StringList,    // combo box of texts
    LineEdit,      // free text
    BackendButton, // push button in the dialog's button row
    Group          // starts a tab
};

OptionRowKind rowKindFor(const OptionInfo& option);

// The SANE option number that every option control carries as a property.
extern const char kControlsIdProperty[];

// What the items of an option combo box stand for; kept in the combo box's
// "combox_value_type" property.
enum ComboValueKind
{
    ComboText = 0,
    ComboInt = 1,
    ComboFixed = 2
};

ComboValueKind comboValueKind(const OptionInfo& option);
QStringList comboItems(const OptionInfo& option);
QString comboText(ComboValueKind kind, SANE_Word value);

// The double spin box step of fixed-point rows; sliders count in it.
constexpr double kFixedStep = 0.01;

} // namespace nytwainui

#endif

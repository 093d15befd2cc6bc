/*
 * Picks the kind of row that shows each option, first by its SANE type and then, for numbers and
 * strings, by its constraint, and builds a combo box's item texts from the option's word or string
 * list. comboValueKind decides whether those items stand for texts, integers or fixed-point
 * numbers. comboText formats one word exactly as comboItems formats each listed word, so a device
 * value can be turned into the text of its item.
 */
#include "option_controls.h"

namespace nytwainui {

const char kControlsIdProperty[] = "controls_id";

namespace {

// Integer and fixed-point options take the same kinds of row but for the
// number in them.
OptionRowKind numberRowKind(const OptionInfo& option, OptionRowKind rangeRow, OptionRowKind spinRow)
{
    // Example: an INT option with a RANGE constraint gives IntRange and a FIXED one gives
    // FixedRange; a number with a STRING_LIST or any other constraint gets no row.
    switch (option.constraintType) {
    case SANE_CONSTRAINT_RANGE:
        return rangeRow;
    case SANE_CONSTRAINT_WORD_LIST:
        return OptionRowKind::WordList;
    case SANE_CONSTRAINT_NONE:
        return spinRow;
    default:
        return OptionRowKind::None;
    }
}

OptionRowKind stringRowKind(const OptionInfo& option)
{
    // A STRING option with a RANGE or WORD_LIST constraint falls to default and gets no row.
    switch (option.constraintType) {
    case SANE_CONSTRAINT_STRING_LIST:
        return OptionRowKind::StringList;
    case SANE_CONSTRAINT_NONE:
        return OptionRowKind::LineEdit;
    default:
        return OptionRowKind::None;
    }
}

} // namespace

OptionRowKind rowKindFor(const OptionInfo& option)
{
    switch (option.type) {
    case SANE_TYPE_BOOL:
        return OptionRowKind::CheckBox;
    case SANE_TYPE_INT:
        return numberRowKind(option, OptionRowKind::IntRange, OptionRowKind::IntSpin);
    case SANE_TYPE_FIXED:
        return numberRowKind(option, OptionRowKind::FixedRange, OptionRowKind::FixedSpin);
    case SANE_TYPE_STRING:
        return stringRowKind(option);
    case SANE_TYPE_BUTTON:
        return OptionRowKind::BackendButton;
    case SANE_TYPE_GROUP:
        return OptionRowKind::Group;
    default:
        return OptionRowKind::None;
    }
}

ComboValueKind comboValueKind(const OptionInfo& option)
{
    // BOOL, STRING and every other type give ComboText.
    switch (option.type) {
    case SANE_TYPE_INT:
        return ComboInt;
    case SANE_TYPE_FIXED:
        return ComboFixed;
    default:
        return ComboText;
    }
}

QStringList comboItems(const OptionInfo& option)
{
    QStringList items;
    const ComboValueKind kind = comboValueKind(option);
    // Text items come from option.texts, which describe() has already put in the operator's
    // language; word items follow the order of option.words. An option with an empty list gives an
    // empty item list.
    if (kind == ComboText) {
        for (const std::string& text : option.texts) {
            items << QString::fromStdString(text);
        }
    } else {
        for (SANE_Word word : option.words) {
            items << comboText(kind, word);
        }
    }
    return items;
}

QString comboText(ComboValueKind kind, SANE_Word value)
{
    if (kind == ComboFixed) {
        // Example: the fixed word 98304 is 98304 / 65536 = 1.5 and shows as "1.50"; an INT word of
        // -3 shows as "-3".
        return QString::number(fixedToDouble(value), 'f', 2);
    }
    return QString::asprintf("%d", value);
}

} // namespace nytwainui

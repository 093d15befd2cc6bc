#include "option_controls.h"

namespace nytwainui {

const char kControlsIdProperty[] = "controls_id";

namespace {

OptionRowKind intRowKind(const OptionInfo& option)
{
    switch (option.constraintType) {
    case SANE_CONSTRAINT_RANGE:
        return OptionRowKind::IntRange;
    case SANE_CONSTRAINT_WORD_LIST:
        return OptionRowKind::WordList;
    case SANE_CONSTRAINT_NONE:
        return OptionRowKind::IntSpin;
    default:
        return OptionRowKind::None;
    }
}

OptionRowKind fixedRowKind(const OptionInfo& option)
{
    switch (option.constraintType) {
    case SANE_CONSTRAINT_RANGE:
        return OptionRowKind::FixedRange;
    case SANE_CONSTRAINT_WORD_LIST:
        return OptionRowKind::WordList;
    case SANE_CONSTRAINT_NONE:
        return OptionRowKind::FixedSpin;
    default:
        return OptionRowKind::None;
    }
}

OptionRowKind stringRowKind(const OptionInfo& option)
{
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
        return intRowKind(option);
    case SANE_TYPE_FIXED:
        return fixedRowKind(option);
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
        return QString::number(fixedToDouble(value), 'f', 2);
    }
    return QString::asprintf("%d", value);
}

} // namespace nytwainui

#include "option_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

const char kControlsIdProperty[] = "controls_id";

namespace {

constexpr int kSliderMinWidth = 120;
constexpr int kSpinMinWidth = 150;
constexpr int kPairMinWidth = 300;
// What SANE fixed-point words can hold.
constexpr double kFixedMin = -32768.0;
constexpr double kFixedMax = 32767.99;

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

// A slider and its spin box side by side in a row widget.
OptionRowWidgets pairRow(QWidget* spin)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setMinimumWidth(kSliderMinWidth);
    spin->setMinimumWidth(kSpinMinWidth);
    row->setMinimumWidth(kPairMinWidth);
    layout->addWidget(slider);
    layout->addWidget(spin);
    return {row, {slider, spin}, slider, spin};
}

OptionRowWidgets single(QWidget* widget)
{
    return {widget, {widget}, nullptr, nullptr};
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
        for (const std::string& text : option.texts)
            items << QString::fromStdString(text);
    } else {
        for (SANE_Word word : option.words)
            items << comboText(kind, word);
    }
    return items;
}

QString comboText(ComboValueKind kind, SANE_Word value)
{
    if (kind == ComboFixed)
        return QString::number(fixedToDouble(value), 'f', 2);
    return QString::asprintf("%d", value);
}

OptionRowWidgets buildOptionRow(OptionRowKind kind, const OptionInfo& option)
{
    switch (kind) {
    case OptionRowKind::CheckBox:
        return single(new QCheckBox);
    case OptionRowKind::IntRange: {
        auto* spin = new QSpinBox;
        spin->setSingleStep(1);
        OptionRowWidgets row = pairRow(spin);
        applyIntRange(option, row.slider, spin);
        return row;
    }
    case OptionRowKind::IntSpin: {
        auto* spin = new QSpinBox;
        spin->setRange(1, 1000);
        spin->setMinimumWidth(kSpinMinWidth);
        return single(spin);
    }
    case OptionRowKind::FixedRange: {
        auto* spin = new QDoubleSpinBox;
        spin->setDecimals(2);
        spin->setSingleStep(kFixedStep);
        OptionRowWidgets row = pairRow(spin);
        applyFixedRange(option, row.slider, spin);
        return row;
    }
    case OptionRowKind::FixedSpin: {
        auto* spin = new QDoubleSpinBox;
        spin->setDecimals(2);
        spin->setSingleStep(kFixedStep);
        spin->setRange(kFixedMin, kFixedMax);
        spin->setMinimumWidth(kSpinMinWidth);
        return single(spin);
    }
    case OptionRowKind::WordList:
    case OptionRowKind::StringList: {
        auto* combo = new QComboBox;
        combo->addItems(comboItems(option));
        return single(combo);
    }
    case OptionRowKind::LineEdit: {
        auto* edit = new QLineEdit;
        edit->setEnabled(!option.isReadOnly());
        return single(edit);
    }
    default:
        return {};
    }
}

void applyIntRange(const OptionInfo& option, QSlider* slider, QSpinBox* spin)
{
    if (!option.hasRange())
        return;
    if (slider != nullptr)
        slider->setRange(option.range.min, option.range.max);
    if (spin != nullptr)
        spin->setRange(option.range.min, option.range.max);
}

void applyFixedRange(const OptionInfo& option, QSlider* slider, QDoubleSpinBox* spin)
{
    if (!option.hasRange())
        return;
    if (slider != nullptr)
        slider->setRange(fixedToHundredths(option.range.min), fixedToHundredths(option.range.max));
    if (spin != nullptr)
        spin->setRange(fixedToDouble(option.range.min), fixedToDouble(option.range.max));
}

/*
 * Builds the row objects of the settings dialog, one per option. makeOptionRow picks a row class
 * by kind, creates its widgets, tags each control with the option number and fills ranges and
 * items through show. Each row turns its widgets' change signals into edited() with an OptionValue
 * that carries a word or a text. show writes under QSignalBlocker, so loading a value reports no
 * edit. putBack and showTaken differ per kind in whether they let the signal through and so cause
 * another SET. The slider and spin rows share templates over IntNumbers or FixedNumbers, which
 * convert between SANE words, spin values and slider positions.
 */
#include "option_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <cmath>
#include <utility>

namespace nytwainui {

namespace {

// Minimum widths in pixels of a pair's slider, of any spin box, and of the whole slider-and-spin
// field.
constexpr int kSliderMinWidth = 120;
constexpr int kSpinMinWidth = 150;
constexpr int kPairMinWidth = 300;
// What SANE fixed-point words can hold.
constexpr double kFixedMin = -32768.0;
// The largest two-decimal value a fixed-point spin box can offer without going past the largest
// fixed word.
constexpr double kFixedMax = 32767.99;

// Rounded to the nearest step on both sides of zero: truncating a negative
// position would move the slider, which moves its spin box again.
int sliderPosition(double value, double step)
{
    // Example: value -0.37 with step 0.01 may divide to -36.9999…; lround gives -37, where
    // truncation would give -36 and move the slider back by one step.
    return static_cast<int>(std::lround(value / step));
}

// A slider and its spin box side by side in a row widget.
QWidget* pairField(QSlider* slider, QWidget* spin)
{
    // The field is created without a parent. Adding the slider and spin box to its layout makes
    // them its children, so they belong to whoever takes the field.
    auto* field = new QWidget;
    auto* layout = new QHBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    slider->setMinimumWidth(kSliderMinWidth);
    spin->setMinimumWidth(kSpinMinWidth);
    field->setMinimumWidth(kPairMinWidth);
    layout->addWidget(slider);
    layout->addWidget(spin);
    return field;
}

// The spin box shows two decimals, the hundredths a fixed-point slider counts in. FixedNumbers
// uses its singleStep to turn spin values into slider positions and back.
QDoubleSpinBox* newFixedSpin()
{
    auto* spin = new QDoubleSpinBox;
    spin->setDecimals(2);
    spin->setSingleStep(kFixedStep);
    return spin;
}

// A check box row that reports word 1 for checked and 0 for unchecked, with no text.
class CheckRow : public OptionRow
{
public:
    CheckRow(int option, QCheckBox* check) : OptionRow(option, check, {check}), m_check(check)
    {
        connect(check, &QCheckBox::stateChanged, this, [this] {
            emit edited({m_check->isChecked() ? 1 : 0, QString()});
        });
    }

    void show(const OptionInfo&, const OptionValue& value) override
    {
        const QSignalBlocker blocker(m_check);
        m_check->setChecked(value.word != 0);
    }

    // This goes through show, which blocks the box's signals, so a refused change goes back to the
    // device's state without reporting a new edit. show does not read the empty OptionInfo.
    void putBack(const OptionValue& device) override { show(OptionInfo(), device); }

    // The value taken is SET once more through the box's own edit.
    void showTaken(const OptionValue& taken, bool inexact) override
    {
        // This is not blocked: if the state really changes, stateChanged fires and edited reports
        // the taken state. If the box already shows it, nothing is emitted.
        if (inexact) {
            m_check->setChecked(taken.word != 0);
        }
    }

    bool underPointer() const override { return m_check->underMouse(); }

private:
    QCheckBox* m_check;
};

// What the integer and the fixed-point rows differ in: the spin box, how a
// word shows in it and where it puts the slider (the fixed-point slider
// counts hundredths).
struct IntNumbers
{
    using Spin = QSpinBox;
    using Value = int;
    // For integers the SANE word, the spin value and the slider position are one and the same int.
    static Value shown(SANE_Word word) { return word; }
    static SANE_Word word(Value value) { return value; }
    static int position(SANE_Word word) { return word; }
    static int position(Value value, const Spin&) { return value; }
    static Value atPosition(int position, const Spin&) { return position; }
    // Without a range the spin box alone offers 1 .. 1000.
    static void setOpenRange(Spin& spin) { spin.setRange(1, 1000); }
    // slider is null when a SpinRow applies the range.
    static void setRange(const OptionInfo& option, QSlider* slider, Spin& spin)
    {
        if (slider != nullptr) {
            slider->setRange(option.range.min, option.range.max);
        }
        spin.setRange(option.range.min, option.range.max);
    }
};

struct FixedNumbers
{
    using Spin = QDoubleSpinBox;
    using Value = double;
    static Value shown(SANE_Word word) { return fixedToDouble(word); }
    static SANE_Word word(Value value) { return doubleToFixed(value); }
    // A word maps to a position in hundredths; a spin value maps by its own single step.
    // atPosition multiplies back, so position 150 with step 0.01 gives 1.5.
    static int position(SANE_Word word) { return fixedToHundredths(word); }
    static int position(Value value, const Spin& spin)
    {
        return sliderPosition(value, spin.singleStep());
    }
    static Value atPosition(int position, const Spin& spin) { return position * spin.singleStep(); }
    static void setOpenRange(Spin& spin) { spin.setRange(kFixedMin, kFixedMax); }
    // The slider takes the range in hundredths and the spin box takes it in units. Example: a
    // range of 0 .. 25.4 becomes slider 0 .. 2540 and spin 0.00 .. 25.40.
    static void setRange(const OptionInfo& option, QSlider* slider, Spin& spin)
    {
        if (slider != nullptr) {
            slider->setRange(fixedToHundredths(option.range.min),
                             fixedToHundredths(option.range.max));
        }
        spin.setRange(fixedToDouble(option.range.min), fixedToDouble(option.range.max));
    }
};

// Without a range constraint the widgets keep whatever range they already have. For a SpinRow this
// is the open range set in its constructor.
template <typename Numbers>
void applyRange(const OptionInfo& option, QSlider* slider, typename Numbers::Spin& spin)
{
    if (option.hasRange()) {
        Numbers::setRange(option, slider, spin);
    }
}

// A slider with a spin box: the slider reports the edit, the spin box only
// moves the slider, so a change is SET once whichever of the two moves. A
// value put back passes through the slider's edit once more.
template <typename Numbers> class PairRow : public OptionRow
{
    using Spin = typename Numbers::Spin;
    using Value = typename Numbers::Value;

public:
    // A slider move converts the position to a spin value and updates the spin only when it
    // differs. The spin's handler then finds the slider already there and stops, and the slider
    // handler emits edited. A spin change moves the slider only when the position differs, and
    // that move is what reports the edit. A spin change that leaves the position unchanged reports
    // nothing.
    PairRow(int option, QSlider* slider, Spin* spin)
        : OptionRow(option, pairField(slider, spin), {slider, spin}), m_slider(slider), m_spin(spin)
    {
        connect(slider, &QSlider::valueChanged, this, [this](int position) {
            const Value value = Numbers::atPosition(position, *m_spin);
            if (value != m_spin->value()) {
                m_spin->setValue(value);
            }
            emit edited({Numbers::word(value), QString()});
        });
        connect(spin, qOverload<Value>(&Spin::valueChanged), this, [this](Value value) {
            const int position = Numbers::position(value, *m_spin);
            if (position != m_slider->value()) {
                m_slider->setValue(position);
            }
        });
    }

    // Both widgets are blocked, so clamping by the new range and setting the value emit nothing.
    // The range goes first so the value isn't clamped to the old range.
    void show(const OptionInfo& info, const OptionValue& value) override
    {
        const QSignalBlocker sliderBlocker(m_slider);
        const QSignalBlocker spinBlocker(m_spin);
        applyRange<Numbers>(info, m_slider, *m_spin);
        m_slider->setValue(Numbers::position(value.word));
        m_spin->setValue(Numbers::shown(value.word));
    }

    void putBack(const OptionValue& device) override
    {
        // The slider is not blocked. If the position changes, its handler updates the spin and
        // emits edited with the device's value, which is SET again. If the slider is already
        // there, nothing is reported.
        m_slider->setValue(Numbers::position(device.word));
    }

    void showTaken(const OptionValue& taken, bool inexact) override
    {
        // Neither widget is blocked. A changed spin value moves the slider through the spin's
        // handler, and the slider then reports the edit. The explicit slider set matters only when
        // the spin already held the value but the slider was elsewhere.
        if (inexact) {
            m_spin->setValue(Numbers::shown(taken.word));
            m_slider->setValue(Numbers::position(m_spin->value(), *m_spin));
        }
    }

private:
    QSlider* m_slider;
    Spin* m_spin;
};

// A spin box without slider keeps a refused value and shows a value taken
// another way without a second SET.
template <typename Numbers> class SpinRow : public OptionRow
{
    using Spin = typename Numbers::Spin;
    using Value = typename Numbers::Value;

public:
    // The open range is set before show, so options without a range constraint can go beyond the
    // spin box's own limits. Every value change reports an edit directly, with no slider in
    // between.
    SpinRow(int option, Spin* spin) : OptionRow(option, spin, {spin}), m_spin(spin)
    {
        Numbers::setOpenRange(*spin);
        spin->setMinimumWidth(kSpinMinWidth);
        connect(spin, qOverload<Value>(&Spin::valueChanged), this, [this](Value value) {
            emit edited({Numbers::word(value), QString()});
        });
    }

    void show(const OptionInfo& info, const OptionValue& value) override
    {
        const QSignalBlocker blocker(m_spin);
        applyRange<Numbers>(info, nullptr, *m_spin);
        m_spin->setValue(Numbers::shown(value.word));
    }

    // Empty: a refused value stays in the box as entered.
    void putBack(const OptionValue&) override {}

    void showTaken(const OptionValue& taken, bool) override
    {
        // Words are compared, not spin values, so a fixed spin value that converts to the same
        // word is left alone. The blocker keeps the rewrite from causing another SET.
        if (taken.word != Numbers::word(m_spin->value())) {
            const QSignalBlocker blocker(m_spin);
            m_spin->setValue(Numbers::shown(taken.word));
        }
    }

private:
    Spin* m_spin;
};

// A combo box of texts or words. A value put back or taken another way
// becomes the current text with the signal attached, so it is SET once more.
class ComboRow : public OptionRow
{
public:
    // currentTextChanged drives the edit, so edited carries the chosen text together with the word
    // parsed from it.
    ComboRow(int option, QComboBox* combo, ComboValueKind kind)
        : OptionRow(option, combo, {combo}), m_combo(combo), m_kind(kind)
    {
        connect(combo, &QComboBox::currentTextChanged, this,
                [this](const QString& text) { emit edited(valueOf(text)); });
    }

    // Items are rebuilt under the blocker on every show, so a changed constraint list takes
    // effect. If the value's text isn't among the items, the first item added stays current.
    void show(const OptionInfo& info, const OptionValue& value) override
    {
        const QSignalBlocker blocker(m_combo);
        m_combo->clear();
        m_combo->addItems(comboItems(info));
        m_combo->setCurrentText(textOf(value));
    }

    // Not blocked: a change of the current text emits currentTextChanged and reports the device's
    // value as a new edit.
    void putBack(const OptionValue& device) override { m_combo->setCurrentText(textOf(device)); }

    void showTaken(const OptionValue& taken, bool inexact) override
    {
        if (inexact) {
            m_combo->setCurrentText(textOf(taken));
        }
    }

    QString shownText() const override { return m_combo->currentText(); }

private:
    OptionValue valueOf(const QString& text) const
    {
        switch (m_kind) {
        case ComboInt:
            // A text that isn't a number parses to 0.
            return {text.toInt(), text};
        case ComboFixed:
            return {doubleToFixed(text.toDouble()), text};
        // For text lists the word is 0 and the value travels in the text.
        default:
            return {0, text};
        }
    }

    QString textOf(const OptionValue& value) const
    {
        // For word kinds the word is turned into an item text by comboText, so setCurrentText can
        // match it against the listed items.
        return m_kind == ComboText ? value.text : comboText(m_kind, value.word);
    }

    QComboBox* m_combo;
    ComboValueKind m_kind;
};

// Free text; a refused text stays as entered.
class LineEditRow : public OptionRow
{
public:
    LineEditRow(int option, QLineEdit* edit, bool readOnly)
        : OptionRow(option, edit, {edit}), m_edit(edit)
    {
        // Options the device detects and software cannot set get a disabled edit.
        edit->setEnabled(!readOnly);
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            emit edited({0, text});
        });
    }

    void show(const OptionInfo&, const OptionValue& value) override
    {
        const QSignalBlocker blocker(m_edit);
        m_edit->setText(value.text);
    }

    // Empty: a refused text stays as entered.
    void putBack(const OptionValue&) override {}

    void showTaken(const OptionValue& taken, bool inexact) override
    {
        if (inexact) {
            // Not blocked: if the text differs, textChanged fires and the taken text is reported
            // as an edit.
            m_edit->setText(taken.text);
        }
    }

private:
    QLineEdit* m_edit;
};

} // namespace

// Every control carries the option number under kControlsIdProperty, so the dialog can map a
// widget back to its option.
OptionRow::OptionRow(int option, QWidget* field, std::vector<QWidget*> controls)
    : m_option(option), m_field(field), m_controls(std::move(controls))
{
    for (QWidget* control : m_controls) {
        control->setProperty(kControlsIdProperty, option);
    }
}

// The widgets are created without a parent. The row keeps raw pointers to them, and the caller
// takes field() into its form.
std::unique_ptr<OptionRow> makeOptionRow(OptionRowKind kind, int option, const OptionInfo& info)
{
    std::unique_ptr<OptionRow> row;
    switch (kind) {
    case OptionRowKind::CheckBox:
        row = std::make_unique<CheckRow>(option, new QCheckBox);
        break;
    case OptionRowKind::IntRange:
        row = std::make_unique<PairRow<IntNumbers>>(option, new QSlider(Qt::Horizontal),
                                                    new QSpinBox);
        break;
    case OptionRowKind::IntSpin:
        row = std::make_unique<SpinRow<IntNumbers>>(option, new QSpinBox);
        break;
    case OptionRowKind::FixedRange:
        row = std::make_unique<PairRow<FixedNumbers>>(option, new QSlider(Qt::Horizontal),
                                                      newFixedSpin());
        break;
    case OptionRowKind::FixedSpin:
        row = std::make_unique<SpinRow<FixedNumbers>>(option, newFixedSpin());
        break;
    case OptionRowKind::WordList:
    case OptionRowKind::StringList:
        // Both list kinds share ComboRow. comboValueKind(info) decides whether item texts are
        // parsed as int, fixed or kept as text.
        row = std::make_unique<ComboRow>(option, new QComboBox, comboValueKind(info));
        break;
    case OptionRowKind::LineEdit:
        row = std::make_unique<LineEditRow>(option, new QLineEdit, info.isReadOnly());
        break;
    // Kinds without a row return before show, so no widgets are made for them.
    default:
        return nullptr;
    }
    // Builds the items and ranges without reporting an edit.
    row->show(info, OptionValue());
    return row;
}

} // namespace nytwainui

// What the option controls do: every change is SET at once and the control
// then shows what the backend answered.
#include "ny_settingdialog.h"
#include "option_names.h"

#include "settings/option_controls.h"

#include "NyBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <cmath>

namespace {

constexpr char kAutoDirection[] = "自动文本方向识别°";
constexpr char kCountScanMode[] = "扫描指定张数";

bool reloads(SANE_Int info)
{
    return (info & SANE_INFO_RELOAD_OPTIONS) != 0;
}

bool inexact(SANE_Int info)
{
    return (info & SANE_INFO_INEXACT) != 0;
}

int sliderPosition(double value, double step)
{
    return static_cast<int>(std::lround(value / step));
}

} // namespace

int ny_settingdialog::senderOption() const
{
    const QObject* control = sender();
    return control != nullptr ? control->property(kControlsIdProperty).toInt() : 0;
}

bool ny_settingdialog::senderEntry(int& n, OptionInfo& info) const
{
    n = senderOption();
    const OptionEntry* option = entry(n);
    if (option == nullptr)
        return false;
    // A copy: a reload rebuilds the option table.
    info = option->info;
    return true;
}

std::pair<QSlider*, QWidget*> ny_settingdialog::pairOf(const QObject* control) const
{
    for (const auto& pair : m_sliderPairs)
        if (pair.first == control || pair.second == control)
            return pair;
    return {nullptr, nullptr};
}

void ny_settingdialog::showUnsupported()
{
    QMessageBox::information(this, tr("Prompt"), tr("The funtion is unsupported"), QMessageBox::Ok);
}

void ny_settingdialog::showSpeedWarning()
{
    QMessageBox::information(this, tr("Prompt"),
                             tr("This function may cause a decrease in the speed of drawing."),
                             QMessageBox::Ok);
}

void ny_settingdialog::slot_checkedClicked()
{
    auto* check = qobject_cast<QCheckBox*>(sender());
    int n = 0;
    OptionInfo info;
    if (check == nullptr || !senderEntry(n, info))
        return;
    SANE_Word value = check->isChecked() ? 1 : 0;
    if (check->underMouse())
        m_suppressSpeedWarning = false;
    SANE_Int changed = 0;
    if (m_device.setWord(n, info, value, changed) == SANE_STATUS_UNSUPPORTED) {
        SANE_Word current = 0;
        m_device.getWord(n, info, current);
        {
            const QSignalBlocker blocker(check);
            check->setChecked(current != 0);
        }
        showUnsupported();
        return;
    }
    if (reloads(changed))
        updateUIStatus();
    else if (inexact(changed))
        check->setChecked(value != 0);

    if (info.name == optname::kMultiOutput)
        m_multiOutput = value != 0;
    else if (info.name == optname::kCustomArea && m_scanAreaButton != nullptr)
        m_scanAreaButton->setEnabled(value != 0);
    else if (info.name == optname::kCustomGamma && m_toneCurveButton != nullptr)
        m_toneCurveButton->setEnabled(value != 0);
    if (!m_suppressSpeedWarning && value != 0 &&
        (info.name == optname::kRemoveMoire || info.name == optname::kRemoveGrid))
        showSpeedWarning();
    updateRestorePushButton();
}

void ny_settingdialog::slot_sliderClicked(int value)
{
    auto* slider = qobject_cast<QSlider*>(sender());
    int n = 0;
    OptionInfo info;
    if (slider == nullptr || !senderEntry(n, info))
        return;
    if (n == m_resolutionOption) {
        m_dpi = value;
        NyBase_WriteInfo(NYBASE_INFOTYPE_DEBUG, "dpi=%d", value);
    }
    QWidget* partner = pairOf(slider).second;
    auto* spin = qobject_cast<QSpinBox*>(partner);
    auto* fixedSpin = qobject_cast<QDoubleSpinBox*>(partner);
    if (spin == nullptr && fixedSpin == nullptr)
        return;

    SANE_Word word = value;
    if (spin != nullptr) {
        spin->setValue(value);
    } else {
        const double fixed = value * fixedSpin->singleStep();
        if (fixed != fixedSpin->value())
            fixedSpin->setValue(fixed);
        word = doubleToFixed(fixed);
    }
    SANE_Int changed = 0;
    if (m_device.setWord(n, info, word, changed) == SANE_STATUS_UNSUPPORTED) {
        SANE_Word current = 0;
        m_device.getWord(n, info, current);
        // The device's value passes through this handler once more.
        slider->setValue(spin != nullptr ? current : fixedToHundredths(current));
        showUnsupported();
        return;
    }
    if (reloads(changed)) {
        updateUIStatus();
    } else if (inexact(changed)) {
        if (spin != nullptr) {
            spin->setValue(word);
            slider->setValue(spin->value());
        } else {
            fixedSpin->setValue(fixedToDouble(word));
            slider->setValue(sliderPosition(fixedSpin->value(), fixedSpin->singleStep()));
        }
    }
    updateRestorePushButton();
}

void ny_settingdialog::slot_spinBoxClicked(int value)
{
    auto* spin = qobject_cast<QSpinBox*>(sender());
    if (spin == nullptr)
        return;
    if (QSlider* slider = pairOf(spin).first) {
        // The slider's handler does the SET.
        slider->setValue(spin->value());
        return;
    }
    int n = 0;
    OptionInfo info;
    if (!senderEntry(n, info))
        return;
    SANE_Word word = value;
    SANE_Int changed = 0;
    if (m_device.setWord(n, info, word, changed) == SANE_STATUS_UNSUPPORTED) {
        showUnsupported();
        return;
    }
    if (reloads(changed)) {
        updateUIStatus();
    } else if (word != value) {
        const QSignalBlocker blocker(spin);
        spin->setValue(word);
    }
    updateRestorePushButton();
}

void ny_settingdialog::slot_doubleSpinboxClicked(double value)
{
    auto* fixedSpin = qobject_cast<QDoubleSpinBox*>(sender());
    if (fixedSpin == nullptr)
        return;
    if (QSlider* slider = pairOf(fixedSpin).first) {
        // Rounded to the nearest step on both sides of zero: truncating a
        // negative position moves the slider, which moves this box again.
        const int position = sliderPosition(value, fixedSpin->singleStep());
        if (position != slider->value())
            slider->setValue(position);
        return;
    }
    // A fixed-point option without range has no slider: it is SET here.
    int n = 0;
    OptionInfo info;
    if (!senderEntry(n, info))
        return;
    SANE_Word word = doubleToFixed(value);
    const SANE_Word asked = word;
    SANE_Int changed = 0;
    if (m_device.setWord(n, info, word, changed) == SANE_STATUS_UNSUPPORTED) {
        showUnsupported();
        return;
    }
    if (reloads(changed)) {
        updateUIStatus();
    } else if (word != asked) {
        const QSignalBlocker blocker(fixedSpin);
        fixedSpin->setValue(fixedToDouble(word));
    }
    updateRestorePushButton();
}

void ny_settingdialog::noteComboChoice(int n, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (n == m_resolutionOption) {
        m_dpi = text.toInt();
        NyBase_WriteInfo(NYBASE_INFOTYPE_DEBUG, "dpi=%d", m_dpi);
    } else if (n == m_paperOption) {
        m_paperName = text;
        NyBase_WriteInfo(NYBASE_INFOTYPE_DEBUG, "paperSize=%s", utf8.constData());
    } else if (n == m_colorModeOption) {
        m_colorMode = text;
        NyBase_WriteInfo(NYBASE_INFOTYPE_DEBUG, "colorMode=%s", utf8.constData());
    }
    const OptionEntry* option = entry(n);
    if (m_multiOutput && option != nullptr && option->info.name == optname::kMultiOutputType) {
        m_colorMode = text;
        NyBase_WriteInfo(NYBASE_INFOTYPE_DEBUG, "colorMode=%s", utf8.constData());
    }
}

void ny_settingdialog::keepScanCountUsable(const QString& scanMode)
{
    int countOption = -1;
    const OptionInfo* scanCount = find_option_description(optname::kScanCount, &countOption);
    if (backendTextOf(scanMode) != QString::fromUtf8(kCountScanMode) || scanCount == nullptr)
        return;
    const OptionInfo info = *scanCount;
    SANE_Word count = 0;
    m_device.getWord(countOption, info, count);
    if (count >= 2)
        return;
    SANE_Word one = 1;
    SANE_Int changed = 0;
    m_device.setWord(countOption, info, one, changed);
}

void ny_settingdialog::slot_string_list_comboBoxClicked()
{
    auto* combo = qobject_cast<QComboBox*>(sender());
    int n = 0;
    OptionInfo info;
    if (combo == nullptr || !senderEntry(n, info))
        return;
    const QString text = combo->currentText();
    const auto kind =
        static_cast<ComboValueKind>(combo->property(property_combox_data_type_).toInt());
    noteComboChoice(n, text);

    SANE_Int changed = 0;
    SANE_Status status = SANE_STATUS_GOOD;
    QString written;
    if (kind == ComboText) {
        std::string value = text.toStdString();
        status = m_device.setText(n, info, value, changed);
        written = QString::fromStdString(value);
    } else {
        SANE_Word value = kind == ComboInt ? text.toInt() : doubleToFixed(text.toDouble());
        status = m_device.setWord(n, info, value, changed);
        written = comboText(kind, value);
    }
    if (status == SANE_STATUS_UNSUPPORTED) {
        QString current;
        if (kind == ComboText) {
            std::string value;
            m_device.getText(n, info, value);
            current = QString::fromStdString(value);
        } else {
            SANE_Word value = 0;
            m_device.getWord(n, info, value);
            current = comboText(kind, value);
        }
        // The device's value is SET once more through this handler.
        combo->setCurrentText(current);
        showUnsupported();
        return;
    }
    if (reloads(changed))
        updateUIStatus();
    else if (inexact(changed))
        combo->setCurrentText(written);

    if (info.name == optname::kDirection &&
        backendTextOf(combo->currentText()) == QString::fromUtf8(kAutoDirection) &&
        !m_suppressSpeedWarning)
        showSpeedWarning();
    else if (info.name == optname::kScanMode)
        keepScanCountUsable(combo->currentText());
    updateRestorePushButton();
}

void ny_settingdialog::slot_word_list_comboBoxClicked(int value)
{
    auto* combo = qobject_cast<QComboBox*>(sender());
    int n = 0;
    OptionInfo info;
    if (combo == nullptr || !senderEntry(n, info))
        return;
    SANE_Word word = value;
    SANE_Int changed = 0;
    if (m_device.setWord(n, info, word, changed) == SANE_STATUS_UNSUPPORTED) {
        SANE_Word current = 0;
        m_device.getWord(n, info, current);
        combo->setCurrentText(comboText(ComboInt, current));
        showUnsupported();
        return;
    }
    if (reloads(changed))
        updateUIStatus();
    else if (inexact(changed))
        combo->setCurrentText(comboText(ComboInt, word));
    updateRestorePushButton();
}

void ny_settingdialog::slot_lineEditInput()
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    int n = 0;
    OptionInfo info;
    if (edit == nullptr || !senderEntry(n, info))
        return;
    std::string value = edit->text().toStdString();
    SANE_Int changed = 0;
    if (m_device.setText(n, info, value, changed) == SANE_STATUS_UNSUPPORTED) {
        showUnsupported();
        return;
    }
    if (reloads(changed))
        updateUIStatus();
    else if (inexact(changed))
        edit->setText(QString::fromStdString(value));
    updateRestorePushButton();
}

void ny_settingdialog::slot_pushButtonClicked()
{
    const int n = senderOption();
    SANE_Int changed = 0;
    if (m_device.press(n, &changed) == SANE_STATUS_UNSUPPORTED) {
        showUnsupported();
        return;
    }
    if (reloads(changed))
        updateUIStatus();
    OptionInfo info;
    if (m_device.describe(n, info) && info.name == optname::kRestore)
        restore_2_default_settings();
}

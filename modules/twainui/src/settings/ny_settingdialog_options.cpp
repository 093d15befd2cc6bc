// What an edit of an option row does: it is SET at once, the row then shows
// what the backend answered, and the dialog takes its own follow-up steps.
#include "ny_settingdialog.h"
#include "option_names.h"

#include "settings/option_rows.h"

#include "NyBase.h"

#include <QMessageBox>
#include <QPushButton>
#include <QVariant>

using namespace nytwainui;

namespace {

// Compared with backendTextOf of a row's shown text: the kAutoDirection text draws the speed
// warning for the direction option, and the kCountScanMode text leads to keepScanCountUsable.
constexpr char kAutoDirection[] = "自动文本方向识别°";
constexpr char kCountScanMode[] = "扫描指定张数";

// True when the backend's info bits ask for every option to be read again, as after a SET that
// changes which options exist.
bool reloads(SANE_Int info)
{
    return (info & SANE_INFO_RELOAD_OPTIONS) != 0;
}

} // namespace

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

// The edit goes through noteEdit, the SET in applyOptionEdit and then followEdit. A refused edit
// stops after putting the row back and telling the user, so neither the follow-up steps nor the
// restore button change.
void ny_settingdialog::applyRowEdit(OptionRow& row, const OptionValue& value)
{
    const int n = row.option();
    const OptionEntry* option = entry(n);
    if (option == nullptr) {
        return;
    }
    // A copy: a reload rebuilds the option table.
    const OptionInfo info = option->info;
    noteEdit(n, info, value);
    // An edit from the row under the pointer lets the speed warning show again.
    if (row.underPointer()) {
        m_suppressSpeedWarning = false;
    }

    const EditOutcome outcome = applyOptionEdit(m_device, n, info, value);
    if (outcome.answer == EditAnswer::Refused) {
        row.putBack(outcome.value);
        showUnsupported();
        return;
    }
    // A reload rebuilds every row through updateUIStatus instead of showing the one answer.
    // Inexact marks a value the backend took in place of the one asked.
    if (outcome.answer == EditAnswer::Reload) {
        updateUIStatus();
    } else {
        row.showTaken(outcome.value, outcome.answer == EditAnswer::Inexact);
    }
    followEdit(info, outcome.value, row.shownText());
    updateRestorePushButton();
}

void ny_settingdialog::noteEdit(int n, const OptionInfo& info, const OptionValue& value)
{
    // Runs before the SET, so m_dpi, m_paperName and m_colorMode hold the value asked for, even
    // when the backend then takes another.
    const QByteArray utf8 = value.text.toUtf8();
    if (n == m_resolutionOption) {
        m_dpi = value.word;
        NyBase_WriteInfo(NYBASE_INFOTYPE_DEBUG, "dpi=%d", m_dpi);
    } else if (n == m_paperOption) {
        m_paperName = value.text;
        NyBase_WriteInfo(NYBASE_INFOTYPE_DEBUG, "paperSize=%s", utf8.constData());
    } else if (n == m_colorModeOption) {
        m_colorMode = value.text;
        NyBase_WriteInfo(NYBASE_INFOTYPE_DEBUG, "colorMode=%s", utf8.constData());
    }
    // Checked apart from the branch above: with multi-output on, the multi-output type option also
    // sets the color mode.
    if (m_multiOutput && info.name == optname::kMultiOutputType) {
        m_colorMode = value.text;
        NyBase_WriteInfo(NYBASE_INFOTYPE_DEBUG, "colorMode=%s", utf8.constData());
    }
}

void ny_settingdialog::followEdit(const OptionInfo& info, const OptionValue& taken,
                                  const QString& shownText)
{
    const std::string& name = info.name;
    // Goes by the value the backend took, not the one asked, so a switch the backend left off is
    // neither noted as on nor warned about.
    if (info.type == SANE_TYPE_BOOL) {
        const bool on = taken.word != 0;
        noteSwitch(name, on);
        if (!m_suppressSpeedWarning && on &&
            (name == optname::kRemoveMoire || name == optname::kRemoveGrid)) {
            showSpeedWarning();
        }
    } else if (name == optname::kDirection) {
        if (backendTextOf(shownText) == QString::fromUtf8(kAutoDirection) &&
            !m_suppressSpeedWarning) {
            showSpeedWarning();
        }
    } else if (name == optname::kScanMode) {
        keepScanCountUsable(shownText);
    }
}

void ny_settingdialog::keepScanCountUsable(const QString& scanMode)
{
    int countOption = -1;
    const OptionInfo* scanCount = find_option_description(optname::kScanCount, &countOption);
    // Acts only in the counted scan mode and only when the device has a scan-count option. A count
    // below 2 is SET to 1: 0 becomes 1, while 5 stays. The backend's answer bits are not looked
    // at.
    if (backendTextOf(scanMode) != QString::fromUtf8(kCountScanMode) || scanCount == nullptr) {
        return;
    }
    // A copy, as in applyRowEdit, since a SET that reloads rebuilds the table the pointer points
    // into.
    const OptionInfo info = *scanCount;
    SANE_Word count = 0;
    m_device.getWord(countOption, info, count);
    if (count >= 2) {
        return;
    }
    SANE_Word one = 1;
    SANE_Int changed = 0;
    m_device.setWord(countOption, info, one, changed);
}

void ny_settingdialog::slot_pushButtonClicked()
{
    const QObject* button = sender();
    // The option index comes from the button's property; with no sender it is 0.
    const int n = button != nullptr ? button->property(kControlsIdProperty).toInt() : 0;
    SANE_Int changed = 0;
    if (m_device.press(n, &changed) == SANE_STATUS_UNSUPPORTED) {
        showUnsupported();
        return;
    }
    if (reloads(changed)) {
        updateUIStatus();
    }
    // Described again after a possible reload. A restore button goes on to
    // restore_2_default_settings, which presses restore once more through apply_scheme and
    // refreshes the restore button.
    OptionInfo info;
    if (m_device.describe(n, info) && info.name == optname::kRestore) {
        restore_2_default_settings();
    }
}

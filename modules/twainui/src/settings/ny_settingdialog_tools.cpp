// The scan-area, tone-curve and about buttons of the settings dialog.
#include "ny_settingdialog.h"

#include "scheme/scheme_apply.h"
#include "tools/cutpapertool.h"
#include "tools/device_about.h"
#include "tools/device_scheme_routines.h"
#include "tools/legacy_defaults.h"
#include "tools/save_scheme_box.h"
#include "tools/scan_area.h"
#include "tools/scheme_name_proposal.h"
#include "tools/setpicclrtool.h"
#include "tools/tone_curve_session.h"

#include "gb/scanner_cfg.h"

#include <QComboBox>
#include <QPushButton>

using namespace nytwainui;

namespace {

// Width handed to the cut-paper tool for its preview of the scan area.
constexpr int kAreaPreviewWidth = 300;

} // namespace

void ny_settingdialog::slot_cutButtonClicked()
{
    // The tool opens on the current area as a millimetre rectangle; only after it is accepted is
    // the area converted back and written to the device side by side.
    CutPaperTool tool(m_dpi, m_paperName, kAreaPreviewWidth, m_customCutAreaUnit, this);
    QRectF area = scanAreaRect(m_area);
    tool.setCutRectMM(area);
    if (tool.exec() != QDialog::Accepted) {
        return;
    }
    m_area = scanAreaOf(tool.getCutRectMM());
    const std::array<SANE_Word, 4> words = scanAreaWords(m_area);
    for (size_t side = 0; side < words.size(); ++side) {
        // A negative option number means the device has no option for that side, so only the
        // stored area changes for it.
        if (m_areaOptions[side] < 0) {
            continue;
        }
        // A local copy goes to control_option, which may write back into it; the written-back
        // value and the info bits are not used here.
        SANE_Word value = words[side];
        SANE_Int info = 0;
        m_device.api()->control_option(m_device.handle(), m_areaOptions[side],
                                       SANE_ACTION_SET_VALUE, &value, &info);
    }
    // Unit and area are kept only on accept, so a cancelled dialog leaves both as they were.
    m_customCutAreaUnit = tool.getUnit();
    updateRestorePushButton();
}

void ny_settingdialog::slot_gammaButtonClicked()
{
    // m_colorMode holds the operator's text, so it is turned into the backend's text before the
    // gray test. The same gray flag picks the tool's mode and is passed to load and store.
    const bool gray = tone_curve_block::isGrayColorMode(backendTextOf(m_colorMode));
    setPicClrTool tool(gray ? 1 : 0, this);
    tone_curve_session::load(tool, m_toneCurve, gray);
    if (tool.exec() != QDialog::Accepted) {
        return;
    }
    tone_curve_session::store(tool, m_toneCurve, gray);
    // The whole tone-curve block is SET as one private block after store has filled it; no info
    // bits are asked for.
    m_device.setBlock(OPT_ID_GAMMA_TABLE, m_toneCurve.data(), nullptr);
    updateRestorePushButton();
}

void ny_settingdialog::slot_buttonAboutClicked()
{
    // The about box reads device values through this callback, which GETs an option without asking
    // for info bits.
    showDeviceAbout(this, QString::fromUtf8(m_deviceName.c_str()), [this](int option, void* value) {
        return m_device.api()->control_option(m_device.handle(), option, SANE_ACTION_GET_VALUE,
                                              value, nullptr);
    });
}

void ny_settingdialog::updateDefaultScheme()
{
    update_opt_value_from_driver();
    // The flag is set before the defaults load and is not cleared in this method.
    m_suppressSpeedWarning = true;
    std::vector<OptionControls> options;
    // Numbering starts at 1 because option 0 is the option count; numbers for which entry() gives
    // null are skipped, so the list can be shorter than m_options.
    for (int n = 1; n <= static_cast<int>(m_options.size()); ++n) {
        if (const OptionEntry* option = entry(n)) {
            options.push_back({option->info, find_control(n), option->text});
        }
    }
    // The second argument is true only when a scheme combo exists and its first item is selected.
    loadLegacyDefaults(options, m_schemeCombo != nullptr && m_schemeCombo->currentIndex() == 0,
                       {&m_area, &m_toneCurve, m_toneCurveButton});
}

void ny_settingdialog::initGammaData()
{
    readLegacyToneCurve(m_toneCurve);
}

void ny_settingdialog::processIniFile()
{
    backupDefaultIni();
}

QString ny_settingdialog::getCurUiShemeName(const QString& prefix)
{
    // The callback maps an option number to its descriptor copy, or null when the dialog has no
    // entry for it.
    return ::getCurUiShemeName(m_curScheme, prefix, [this](int n) -> const OptionInfo* {
        const OptionEntry* option = entry(n);
        return option != nullptr ? &option->info : nullptr;
    });
}

// Returns true only when the operator chose to add a new scheme; false both when nothing was saved
// and for any other saved choice. name is rewritten whenever the scheme is saved and left as it
// was otherwise. Existing scheme names go to the box as taken.
bool ny_settingdialog::createMsgBoxUi(bool, std::string& name)
{
    std::vector<std::string> schemes;
    m_store->get_all_schemes(schemes);
    QStringList taken;
    for (const std::string& scheme : schemes) {
        taken << QString::fromStdString(scheme);
    }
    SaveSchemeBox box(
        QString::fromStdString(name),
        [this](const QString& prefix) { return getCurUiShemeName(prefix); }, taken, this);
    box.exec();
    if (box.choice() == SaveSchemeBox::Choice::NotSaved) {
        return false;
    }
    name = box.name().toStdString();
    return box.choice() == SaveSchemeBox::Choice::AddNew;
}

void ny_settingdialog::apply_current_scheme()
{
    applySchemeAfterReset(m_device, m_curScheme);
}

void ny_settingdialog::restoreDeviceScheme()
{
    pressRestore(m_device);
}

QString ny_settingdialog::getAppVersion()
{
    return driverVersion(m_device);
}

// Save and apply routines of the settings dialog over the scheme store and
// the open device, and its small accessors.
#include "ny_settingdialog.h"
#include "option_names.h"

#include "settings/option_rows.h"
#include "tools/device_scheme_routines.h"

#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <string>

using namespace nytwainui;

// Only for a stored item other than item 0. It drops the scheme's pending edits, writes the
// device's values in a fresh editing pass kept by end_setting(false), saves the store and selects
// the scheme. The reference from get_scheme passes to m_curScheme.
void ny_settingdialog::save_scheme()
{
    if (m_store == nullptr || m_schemeCombo->currentIndex() == 0) {
        return;
    }
    gb::sane_config_schm* scheme =
        m_store->get_scheme(m_schemeCombo->currentText().toStdString().c_str());
    if (scheme == nullptr) {
        return;
    }
    setCurrentScheme(scheme);
    scheme->end_setting(true);
    scheme->begin_setting(false);
    updateSchemeFromUi(nullptr);
    scheme->end_setting(false);
    saveStore();
    m_store->select_scheme(scheme->get_scheme_name().c_str());
}

void ny_settingdialog::save_to_default_if_ui_not_equal_scheme(gb::sane_config_schm* scheme,
                                                              bool select)
{
    if (m_store == nullptr) {
        return;
    }
    // A throwaway scheme with the device's state, used only for the comparison and then released.
    // Both branches leave target with one reference of its own, which is released at the end.
    auto* fromDevice = new gb::sane_config_schm();
    updateSchemeFromUi(fromDevice);
    gb::sane_config_schm* target = nullptr;
    if (scheme != nullptr && fromDevice->is_equal(scheme)) {
        target = scheme;
        target->add_ref();
    } else {
        // When the states differ or no scheme is given, the user-default scheme takes the device's
        // values instead.
        target = m_store->get_scheme(gb::scanner_cfg::user_default_scheme_name().c_str());
        if (target != nullptr) {
            updateSchemeFromUi(target);
        }
    }
    fromDevice->release();
    if (target == nullptr) {
        return;
    }
    if (select) {
        m_store->select_scheme(target->get_scheme_name().c_str());
        saveStore();
    }
    target->release();
}

void ny_settingdialog::saveOriginDeviceScheme()
{
    // One entry per option number from 1 up, absent options included, so entry n-1 belongs to
    // option n, which cancelScheme relies on. Types other than the four read keep word 0 and empty
    // text.
    m_openOptions.clear();
    const int count = m_device.optionCount();
    for (int n = 1; n < count; ++n) {
        OptionEntry option;
        if (!m_device.describe(n, option.info)) {
            m_openOptions.push_back(option);
            continue;
        }
        option.present = true;
        if (option.info.type == SANE_TYPE_BOOL || option.info.type == SANE_TYPE_INT ||
            option.info.type == SANE_TYPE_FIXED) {
            m_device.getWord(n, option.info, option.word);
        } else if (option.info.type == SANE_TYPE_STRING) {
            std::string text;
            m_device.getText(n, option.info, text);
            option.text = QString::fromStdString(text);
        }
        m_openOptions.push_back(option);
    }
}

void ny_settingdialog::applyDeviceScheme()
{
    update_opt_value_from_driver();
    // Each row shows the values just read. The tone-curve button is enabled only while custom
    // gamma is on.
    for (const auto& row : m_rows) {
        const OptionEntry* option = entry(row.first);
        if (option == nullptr) {
            continue;
        }
        row.second.option->show(option->info, {option->word, option->text});
        if (option->info.name == optname::kCustomGamma && m_toneCurveButton != nullptr) {
            m_toneCurveButton->setEnabled(option->word != 0);
        }
    }
}

void ny_settingdialog::cancel_setting()
{
    if (m_curScheme != nullptr) {
        m_curScheme->end_setting(true);
    }
}

QString ny_settingdialog::md5(const QString& text)
{
    return ::md5(text);
}

const OptionInfo* ny_settingdialog::find_option_description(int n) const
{
    // Only options listed in m_optionIndex are found, even when m_options has an entry for n.
    if (std::find(m_optionIndex.begin(), m_optionIndex.end(), n) == m_optionIndex.end()) {
        return nullptr;
    }
    const OptionEntry* option = entry(n);
    return option != nullptr ? &option->info : nullptr;
}

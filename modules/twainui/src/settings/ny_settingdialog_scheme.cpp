// The scheme panel of the settings dialog, and the three ways between device
// and scheme: apply a scheme, store the device's state in one, and put back
// what the device had when the dialog opened.
#include "ny_settingdialog.h"
#include "option_names.h"
#include "ui_ny_settingdialog.h"

#include "scheme/scheme_apply.h"
#include "settings/free_scheme_name.h"

#include "dialog_input.h"
#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include "langkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using namespace nytwainui;

namespace {

// Fixed pixel sizes of the scheme panel: the width of its caption and combo, the width of its
// buttons, and the gaps above and between its widgets.
constexpr int kPanelWidth = 180;
constexpr int kPanelButtonWidth = 100;
constexpr int kPanelTopSpacing = 30;
constexpr int kPanelSpacing = 10;
// What the name-input box takes.
constexpr int kSchemeNameLength = 20;

QPushButton* panelButton(const QString& text, const char* objectName)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setFixedWidth(kPanelButtonWidth);
    // Return closes the dialog as OK, wherever the focus is.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// ---- device and scheme ----

void ny_settingdialog::updateSchemeFromUi(gb::sane_config_schm* scheme)
{
    // NULL means the current scheme; with none current, nothing is written.
    if (scheme == nullptr) {
        scheme = m_curScheme;
    }
    if (scheme == nullptr) {
        return;
    }
    const int count = m_device.optionCount();
    // The driver's defaults go in first. Then each option the device describes is written under
    // its index, over them.
    scheme->copy_default_value(m_driverDefaults);

    bool customArea = false;
    bool customGamma = false;
    for (int n = 1; n < count; ++n) {
        OptionInfo info;
        if (!m_device.describe(n, info)) {
            continue;
        }
        if (info.type == SANE_TYPE_BOOL || info.type == SANE_TYPE_INT ||
            info.type == SANE_TYPE_FIXED) {
            SANE_Word value = 0;
            m_device.getWord(n, info, value);
            // The raw bytes of the word, sizeof(SANE_Word) of them. applyWord reads them back the
            // same way and zero-fills a shorter value.
            scheme->config_changed(n, reinterpret_cast<const char*>(&value), sizeof value, false);
            // Custom area and custom gamma count as on only when the word is exactly 1.
            if (info.type == SANE_TYPE_BOOL && info.name == optname::kCustomArea) {
                customArea = value == 1;
            } else if (info.type == SANE_TYPE_BOOL && info.name == optname::kCustomGamma) {
                customGamma = value == 1;
            }
        } else if (info.type == SANE_TYPE_STRING) {
            std::string text;
            // An unreadable text is left out rather than stored empty.
            if (m_device.getText(n, info, text) != SANE_STATUS_GOOD) {
                continue;
            }
            // Stored in the default language; applyText turns it back with from_default_language.
            const char* stored = to_default_language(text.c_str(), nullptr);
            scheme->config_changed(n, stored, std::strlen(stored), false);
        }
    }

    // With custom area on, the area unit is stored under the custom-area name with the last
    // argument true. With it off, any stored edges are dropped, so the scheme keeps no area for a
    // switched-off custom area.
    if (customArea) {
        const int unit = m_customCutAreaUnit;
        scheme->config_changed(optname::kCustomArea, reinterpret_cast<const char*>(&unit),
                               sizeof unit, true);
    } else {
        for (const char* edge :
             {optname::kAreaLeft, optname::kAreaTop, optname::kAreaRight, optname::kAreaBottom}) {
            scheme->remove_config(edge);
        }
    }
    // The tone-curve block is read from the device's gamma table and stored whole, only while
    // custom gamma is on.
    if (customGamma) {
        ToneCurveBlock block{};
        m_device.getBlock(OPT_ID_GAMMA_TABLE, block.data());
        scheme->config_changed(optname::kCustomGamma, reinterpret_cast<const char*>(block.data()),
                               block.size(), true);
    }
}

void ny_settingdialog::cancelScheme()
{
    // m_openOptions has one entry per option from 1 up, so entry 0 is option 1. Entries absent or
    // holding no value at opening are skipped. The backend's answer bits are not looked at.
    for (size_t index = 0; index < m_openOptions.size(); ++index) {
        const OptionEntry& option = m_openOptions[index];
        if (!option.present || !option.info.holdsValue()) {
            continue;
        }
        const int n = static_cast<int>(index) + 1;
        SANE_Int changed = 0;
        switch (option.info.type) {
        case SANE_TYPE_BOOL: {
            // Any non-zero opening word goes back as 1.
            SANE_Word value = option.word != 0 ? 1 : 0;
            m_device.setWord(n, option.info, value, changed);
            // Putting custom gamma back also puts back the tone-curve block of opening time.
            if (option.info.name == optname::kCustomGamma) {
                ToneCurveBlock block = m_openToneCurve;
                m_device.setBlock(OPT_ID_GAMMA_TABLE, block.data(), nullptr);
            }
            break;
        }
        case SANE_TYPE_INT:
        case SANE_TYPE_FIXED: {
            SANE_Word value = option.word;
            m_device.setWord(n, option.info, value, changed);
            break;
        }
        case SANE_TYPE_STRING: {
            std::string text = option.text.toStdString();
            m_device.setText(n, option.info, text, changed);
            break;
        }
        // Other types are left as the device has them.
        default:
            break;
        }
    }
}

void ny_settingdialog::restore_2_default_settings()
{
    // A NULL scheme makes apply_scheme press only the device's restore option.
    apply_scheme(m_device.handle(), m_device.api(), nullptr);
    updateRestorePushButton();
}

// ---- the panel ----

void ny_settingdialog::create_scheme_management_ui(QVBoxLayout* layout)
{
    layout->addSpacing(kPanelTopSpacing);
    auto* caption = new QLabel(tr("existing configuration scheme"));
    caption->setFixedWidth(kPanelWidth);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    m_schemeCombo = new QComboBox;
    m_schemeCombo->setObjectName("comboBox_scheme");
    m_schemeCombo->setFixedWidth(kPanelWidth);
    layout->addWidget(m_schemeCombo);

    m_addNewButton = panelButton(tr("Add new"), "pushButton_addNew");
    m_saveButton = panelButton(tr("Save"), "pushButton_save");
    m_deleteButton = panelButton(tr("Delete"), "pushButton_delete");
    m_deleteAllButton = panelButton(tr("Delete all"), "pushButton_deleteAll");
    for (QPushButton* button : {m_addNewButton, m_saveButton, m_deleteButton, m_deleteAllButton}) {
        layout->addSpacing(kPanelSpacing);
        layout->addWidget(button);
    }
    layout->addSpacing(kPanelSpacing);
    m_mismatchLabel = new QLabel;
    m_mismatchLabel->setObjectName("label_mismatch");
    m_mismatchLabel->setWordWrap(true);
    // Wrapped to the panel's width, which its text does not set.
    m_mismatchLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_mismatchLabel->setStyleSheet("color:red;");
    layout->addWidget(m_mismatchLabel);
    m_restoreButton = panelButton(tr("Restore"), "pushButton_restore");
    layout->addWidget(m_restoreButton);
    layout->addStretch();
    for (QPushButton* button :
         {m_addNewButton, m_saveButton, m_deleteButton, m_deleteAllButton, m_restoreButton}) {
        connect(button, &QPushButton::clicked, this,
                &ny_settingdialog::slot_pushButton_scheme_management);
    }

    // Items follow the store's order. The store's current scheme is selected, or item 0 when its
    // name is not among them.
    if (m_store != nullptr) {
        std::vector<std::string> names;
        m_store->get_all_schemes(names);
        const std::string current = m_store->get_current_scheme_name();
        int currentIndex = 0;
        for (const std::string& name : names) {
            if (name == current) {
                currentIndex = m_schemeCombo->count();
            }
            m_schemeCombo->addItem(QString::fromStdString(name));
        }
        m_schemeCombo->setCurrentIndex(currentIndex);
    } else {
        // Without a store there is nothing to keep schemes in.
        ui->groupBox_scheme->setEnabled(false);
    }
    updateRestorePushButton();
    updateSchemeManagerUi();
    // The panel's title is not wrapped: the panel is as wide as it needs.
    QGroupBox* panel = ui->groupBox_scheme;
    // The title's width plus one space, plus the two layout margins. For example, a 150-pixel
    // title, a 4-pixel space and 9-pixel margins ask for at least 172 pixels. A larger minimum
    // already set is kept.
    const int titleWidth = panel->fontMetrics().horizontalAdvance(panel->title() + ' ') +
                           2 * panel->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    panel->setMinimumWidth(std::max(panel->minimumWidth(), titleWidth));
}

gb::sane_config_schm* ny_settingdialog::schemeOfItem(int index, const QString& text) const
{
    if (m_store == nullptr) {
        return nullptr;
    }
    // Item 0 stands for the user-default scheme whatever its text; other items are looked up by
    // their text. The result comes from get_scheme and is either released by the caller or handed
    // to setCurrentScheme.
    if (index == 0) {
        return m_store->get_scheme(gb::scanner_cfg::user_default_scheme_name().c_str());
    }
    if (index < 0) {
        return m_store->get_scheme("");
    }
    return m_store->get_scheme(text.toStdString().c_str());
}

gb::sane_config_schm* ny_settingdialog::schemeOfCurrentItem() const
{
    int index = -1;
    const QString text = find_current_scheme_menu(&index);
    return schemeOfItem(index, text);
}

void ny_settingdialog::setCurrentScheme(gb::sane_config_schm* scheme)
{
    // Takes over the caller's reference without add_ref and releases the one held before.
    if (m_curScheme != nullptr) {
        m_curScheme->release();
    }
    m_curScheme = scheme;
}

void ny_settingdialog::saveStore()
{
    // A non-zero result is an errno value, shown through strerror. There must be a store, which
    // callers check first.
    const int error = m_store->save();
    if (error != 0) {
        QMessageBox::warning(this, tr("Prompt"),
                             tr("The configuration schemes could not be saved: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(error))),
                             QMessageBox::Ok);
    }
}

void ny_settingdialog::updateSchemeManagerUi()
{
    if (m_store == nullptr) {
        return;
    }
    // All three are enabled and then narrowed. Item 0 allows neither Save nor Delete, and a single
    // item disables Delete all. For example, a store listing only item 0 leaves Add new as the
    // only one of these buttons enabled.
    for (QPushButton* button : {m_deleteButton, m_deleteAllButton, m_saveButton}) {
        button->setEnabled(true);
    }
    if (m_schemeCombo->currentIndex() == 0) {
        m_deleteButton->setEnabled(false);
        m_saveButton->setEnabled(false);
    }
    if (m_schemeCombo->count() == 1) {
        m_deleteAllButton->setEnabled(false);
    }
}

void ny_settingdialog::updateRestorePushButton()
{
    // Compares a snapshot of the device's state with the current item's scheme; with no such
    // scheme, the label and button hide. Both references are released here.
    gb::sane_config_schm* selected = schemeOfCurrentItem();
    auto* fromDevice = new gb::sane_config_schm();
    updateSchemeFromUi(fromDevice);
    const bool mismatch = selected != nullptr && !fromDevice->is_equal(selected);
    fromDevice->release();
    if (selected != nullptr) {
        selected->release();
    }

    // The text is set even when hidden, so it names the current item whenever it shows.
    m_mismatchLabel->setText(
        tr("The current parameter settings are inconsistent with the configuration scheme '%1'. "
           "To use the configuration scheme '%1' parameters, please click the restore button")
            .arg(m_schemeCombo->currentText()));
    m_mismatchLabel->setVisible(mismatch);
    m_restoreButton->setVisible(mismatch);
}

void ny_settingdialog::on_current_scheme_changed()
{
    // The new current scheme is applied to the device before the rows re-read it, and the mismatch
    // check runs last, against the values just applied.
    updateSchemeManagerUi();
    setCurrentScheme(schemeOfCurrentItem());
    apply_scheme(m_device.handle(), m_device.api(), m_curScheme);
    updateUIStatus();
    updateRestorePushButton();
}

void ny_settingdialog::slot_pushButton_scheme_management()
{
    const QObject* button = sender();
    // Without a store the panel is disabled and no action runs.
    if (m_store == nullptr) {
        return;
    }
    if (button == m_addNewButton) {
        addNewScheme();
    } else if (button == m_saveButton) {
        saveCurrentItem();
    } else if (button == m_deleteButton) {
        deleteCurrentItem();
    } else if (button == m_deleteAllButton) {
        deleteAllSchemes();
    } else if (button == m_restoreButton) {
        restoreCurrentItem();
    } else {
        updateSchemeManagerUi();
    }
}

QStringList ny_settingdialog::takenSchemeNames() const
{
    // The default item's names in every language, and the store's own entry.
    QStringList taken = {QStringLiteral("Default setting"), QStringLiteral("default_setting"),
                         QString::fromUtf8("默认设置"),
                         QString::fromUtf8(gb::scanner_cfg::global_name_)};
    // The name check tests this list case-sensitively, so a name that differs only in case is
    // accepted.
    for (int i = 0; i < m_schemeCombo->count(); ++i) {
        taken << m_schemeCombo->itemText(i);
    }
    return taken;
}

void ny_settingdialog::addNewScheme()
{
    int index = -1;
    const QString current = find_current_scheme_menu(&index);
    // There must be a current item. Item 0 proposes a name built from tr("Scheme"), any other item
    // from its own text, kept free of the taken names within kSchemeNameLength characters.
    if (current.isEmpty() || index == -1) {
        return;
    }
    const QStringList taken = takenSchemeNames();
    Dialog_Input input(this, Dialog_Input::Title::Form);
    input.setEditText(
        freeSchemeName(index == 0 ? tr("Scheme") : current, taken, kSchemeNameLength));
    input.setWindowTitle(tr("Add new scheme"));
    input.setNameCheck([taken](const QString& name) {
        return taken.contains(name, Qt::CaseSensitive)
                   ? tr("The configuration scheme already exists")
                   : QString();
    });
    if (input.exec() != QDialog::Accepted) {
        return;
    }
    const QString name = input.getText();
    const std::string utf8 = name.toStdString();

    // The new scheme holds the device's current values and owns the reference from new; a refused
    // add releases it.
    auto* scheme = new gb::sane_config_schm();
    scheme->set_scheme_name(utf8.c_str());
    updateSchemeFromUi(scheme);
    if (!m_store->add_scheme(scheme, utf8.c_str())) {
        scheme->release();
        QMessageBox::information(this, tr("tips"), tr("The configuration scheme already exists"),
                                 QMessageBox::Ok);
        return;
    }

    // The item is added and selected with the combo's signals blocked, so
    // on_current_scheme_changed does not run and the device keeps the values the new scheme was
    // just filled from.
    const int added = m_schemeCombo->count();
    {
        const QSignalBlocker blocker(m_schemeCombo);
        m_schemeCombo->addItem(name);
    }
    // The scheme being left drops its unsaved edits before the new one becomes current.
    if (m_curScheme != nullptr) {
        m_curScheme->end_setting(true);
    }
    setCurrentScheme(scheme);
    saveStore();
    {
        const QSignalBlocker blocker(m_schemeCombo);
        m_schemeCombo->setCurrentIndex(added);
    }
    updateRestorePushButton();
    // Counts panel changes for get_changed_items.
    ++m_changedItems;
    updateSchemeManagerUi();
}

void ny_settingdialog::saveCurrentItem()
{
    // The store is saved even when the current item has no scheme.
    gb::sane_config_schm* scheme = schemeOfCurrentItem();
    if (scheme != nullptr) {
        updateSchemeFromUi(scheme);
        // The saved values are the scheme's own now: a later Add new, which
        // drops the edits of the scheme it leaves, keeps them.
        scheme->end_setting(false);
    }
    saveStore();
    if (scheme != nullptr) {
        scheme->release();
    }
    updateRestorePushButton();
    updateSchemeManagerUi();
}

bool ny_settingdialog::confirmDelete(const QString& text)
{
    QMessageBox box(QMessageBox::Question, tr("be sure to delete the configuration"), text,
                    QMessageBox::Yes | QMessageBox::No, this);
    // Only Yes confirms; any other answer refuses.
    return box.exec() == QMessageBox::Yes;
}

void ny_settingdialog::deleteCurrentItem()
{
    int index = -1;
    const QString name = find_current_scheme_menu(&index);
    // Item 0 stands for the default scheme, which cannot be deleted.
    if (name.isEmpty() || index <= 0) {
        return;
    }
    if (!confirmDelete(tr("Are you sure you want to delete the configuration \"") + name +
                       tr("\" ?"))) {
        return;
    }
    // The store entry goes first. Removing the item moves the combo's selection, and
    // on_current_scheme_changed then applies the scheme of whichever item is current.
    m_store->remove_scheme(name.toStdString().c_str());
    m_schemeCombo->removeItem(index);
    on_current_scheme_changed();
    ++m_changedItems;
    saveStore();
    updateSchemeManagerUi();
}

void ny_settingdialog::deleteAllSchemes()
{
    if (!confirmDelete(tr("Are you sure you want to delete the configuration?"))) {
        return;
    }
    // The device is reset to its restore state and re-read before the items go. The combo is then
    // refilled from what the store still lists, selecting each item in turn, so the last one ends
    // current.
    restore_2_default_settings();
    updateUIStatus();
    m_schemeCombo->clear();
    ++m_changedItems;
    m_store->remove_all_schemes();
    saveStore();

    std::vector<std::string> names;
    m_store->get_all_schemes(names);
    for (const std::string& name : names) {
        m_schemeCombo->addItem(QString::fromStdString(name));
        m_schemeCombo->setCurrentIndex(m_schemeCombo->count() - 1);
    }
    updateSchemeManagerUi();
}

void ny_settingdialog::restoreCurrentItem()
{
    // Applies the current item's scheme to the device again, dropping the device edits made since,
    // and then refreshes the rows and the panel.
    setCurrentScheme(schemeOfCurrentItem());
    apply_scheme(m_device.handle(), m_device.api(), m_curScheme);
    updateUIStatus();
    updateRestorePushButton();
    updateSchemeManagerUi();
}

void ny_settingdialog::storeOnOk()
{
    if (m_store == nullptr) {
        return;
    }
    int index = -1;
    const QString text = find_current_scheme_menu(&index);
    setCurrentScheme(schemeOfItem(index, text));
    // Only item 0's scheme takes the device's values here; the scheme of any other item is
    // selected as it stands.
    if (index == 0) {
        updateSchemeFromUi(m_curScheme);
    }
    if (m_curScheme != nullptr) {
        m_store->select_scheme(m_curScheme->get_scheme_name().c_str());
    }
    saveStore();
}

// The device settings dialog: one control per SANE option of the open
// device, grouped in tabs by the backend's option groups, every change SET at
// once; the scheme panel on the left keeps named schemes per device. OK
// stores the device's state into the chosen scheme, any other close SETs the
// values of opening time back.
#ifndef NYTWAINUI_SETTINGS_NY_SETTINGDIALOG_H
#define NYTWAINUI_SETTINGS_NY_SETTINGDIALOG_H

#include "reporting/reporting_dialog.h"
#include "settings/option_device.h"
#include "settings/option_edit.h"
#include "settings/option_info.h"
#include "tools/tone_curve_block.h"

#include "sane_ui_types.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace gb {
class sane_config_schm;
class scanner_cfg;
} // namespace gb

namespace nytwainui {
class OptionRow;
}

namespace Ui {
class ny_settingdialog;
}

class ny_settingdialog : public nytwainui::ReportingDialog
{
    Q_OBJECT

public:
    static const char property_combox_data_type_[];

    ny_settingdialog(void* device, const SANEAPI* api, bool withScan, const char* deviceName,
                     gb::scanner_cfg* store, ui_result_func onResult, QWidget* parent);
    ~ny_settingdialog() override;

    // Presses the device's "restore" option, then SETs every value stored in
    // the scheme (NULL: only the restore).
    static void apply_scheme(void* device, SANEAPI* api, gb::sane_config_schm* scheme);

    // Re-reads every option and refreshes every row.
    void updateUIStatus();
    void refresh_control_value(int n);
    std::vector<QWidget*> find_control(int n) const;
    const nytwainui::OptionInfo* find_option_description(const std::string& name, int* id) const;
    QString find_current_scheme_menu(int* index) const;

    // The device's current values into the scheme (NULL: the current one).
    void updateSchemeFromUi(gb::sane_config_schm* scheme);
    // SETs the values and tone-curve block of opening time.
    void cancelScheme();
    void updateSchemeManagerUi();
    void updateRestorePushButton();

    // The start or the end of the host's scan, as Manager relays it.
    void on_scan_status(const QString& info, bool isScanning);
    // Applies the scheme of the newly current item.
    void on_current_scheme_changed();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The legacy default store ("default.ini") into the controls.
    void updateDefaultScheme();
    void initGammaData();
    void processIniFile();
    // The save-scheme box; true when a new scheme is to be added under name.
    bool createMsgBoxUi(bool, std::string& name);
    QString getCurUiShemeName(const QString& prefix);
    void apply_current_scheme();
    void restoreDeviceScheme();
    QString getAppVersion();

    // Refreshes the scheme of the current item from the device and makes it
    // the store's current scheme; nothing while item 0 is current.
    void save_scheme();
    // Stores the device's state into the user-default scheme unless it equals
    // scheme; with select, the scheme kept becomes current and is saved.
    void save_to_default_if_ui_not_equal_scheme(gb::sane_config_schm* scheme, bool select);
    // Re-reads the values that any close but OK puts back.
    void saveOriginDeviceScheme();
    // Shows the device's values in every control without running handlers.
    void applyDeviceScheme();
    // Drops the current scheme's edits since its editing began.
    void cancel_setting();

    int get_changed_items() const { return m_changedItems; }
    int getCloseButtonCliked() const { return m_closeReason; }
    // Not add_ref'd.
    gb::sane_config_schm* getCurScheme() const { return m_curScheme; }
    static QString md5(const QString& text);
    // NULL when n is not in the option index.
    const nytwainui::OptionInfo* find_option_description(int n) const;

private slots:
    void slot_pushButtonClicked();
    void slot_cutButtonClicked();
    void slot_gammaButtonClicked();
    void slot_buttonAboutClicked();
    void slot_buttonScanClicked();
    void slot_buttonOkClicked();
    void slot_buttonCancelClicked();
    void slot_pushButton_scheme_management();
    void restore_2_default_settings();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum CloseReason
    {
        CloseOk = 0,
        CloseCancel = 1,
        CloseOther = 2,
        CloseScan = 3
    };

    // One option as last read: BOOL, INT and FIXED keep their first word,
    // STRING its text as shown.
    struct OptionEntry
    {
        bool present = false;
        nytwainui::OptionInfo info;
        SANE_Word word = 0;
        QString text;
    };

    struct Row
    {
        std::unique_ptr<nytwainui::OptionRow> option;
        QWidget* label = nullptr;
        QWidget* field = nullptr;
    };

    struct Page
    {
        QScrollArea* area = nullptr;
        QFormLayout* form = nullptr;
        // The widest label and field of the rows that can show.
        int labelWidth = 0;
        int fieldWidth = 0;
    };

    // construction
    void initUi();
    void update_opt_value_from_driver();
    void createUI();
    void setIcon();
    void readWordOption(int n, const nytwainui::OptionInfo& info);
    void readTextOption(int n, const nytwainui::OptionInfo& info);
    Page newPage(const QString& title);
    void addPage(const Page& page);
    void addOptionRow(int n, const OptionEntry& entry, Page& page);
    void addBackendButton(int n, const nytwainui::OptionInfo& info);
    void rememberNamedOption(int n, const OptionEntry& entry);
    void refreshRow(int n);
    // The multi-output flag and the tool buttons that follow a switch.
    void noteSwitch(const std::string& name, bool on);
    const OptionEntry* entry(int n) const;

    // option edits
    // SETs a row's edit and shows the backend's answer.
    void applyRowEdit(nytwainui::OptionRow& row, const nytwainui::OptionValue& value);
    // What the dialog remembers of a value about to be SET.
    void noteEdit(int n, const nytwainui::OptionInfo& info, const nytwainui::OptionValue& value);
    // The dialog's own steps after an edit was taken.
    void followEdit(const nytwainui::OptionInfo& info, const nytwainui::OptionValue& taken,
                    const QString& shownText);
    void showUnsupported();
    void showSpeedWarning();
    void keepScanCountUsable(const QString& scanMode);

    // scheme panel
    void create_scheme_management_ui(QVBoxLayout* layout);
    gb::sane_config_schm* schemeOfItem(int index, const QString& text) const;
    gb::sane_config_schm* schemeOfCurrentItem() const;
    void setCurrentScheme(gb::sane_config_schm* scheme);
    void saveStore();
    // Names Add new refuses: the items' and the default item's in every
    // language.
    QStringList takenSchemeNames() const;
    void addNewScheme();
    void saveCurrentItem();
    void deleteCurrentItem();
    void deleteAllSchemes();
    void restoreCurrentItem();
    bool confirmDelete(const QString& text);
    void storeOnOk();

    std::unique_ptr<Ui::ny_settingdialog> ui;
    nytwainui::OptionDevice m_device;
    bool m_withScan;
    std::string m_deviceName;
    // The device's scheme store, held (add_ref) for the dialog's life.
    gb::scanner_cfg* m_store;
    gb::sane_config_schm* m_curScheme = nullptr;
    gb::sane_config_schm* m_driverDefaults = nullptr;

    std::vector<OptionEntry> m_options;
    std::vector<OptionEntry> m_openOptions;
    std::vector<int> m_optionIndex;
    std::map<int, Row> m_rows;

    QPushButton* m_scanAreaButton = nullptr;
    QPushButton* m_toneCurveButton = nullptr;

    int m_resolutionOption = -1;
    int m_dpi = 200;
    int m_paperOption = -1;
    QString m_paperName;
    std::array<int, 4> m_areaOptions{{-1, -1, -1, -1}};
    std::array<double, 4> m_area{{0.0, 0.0, 210.0, 297.0}};
    int m_colorModeOption = -1;
    QString m_colorMode;
    nytwainui::ToneCurveBlock m_toneCurve{};
    nytwainui::ToneCurveBlock m_openToneCurve{};

    QComboBox* m_schemeCombo = nullptr;
    QPushButton* m_addNewButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_deleteAllButton = nullptr;
    QLabel* m_mismatchLabel = nullptr;
    QPushButton* m_restoreButton = nullptr;
    int m_changedItems = 0;

    int m_closeReason = CloseOther;
    bool m_suppressSpeedWarning = false;
    bool m_multiOutput = false;
    bool m_scanning = false;
    bool m_scanEnded = false;
};

#endif

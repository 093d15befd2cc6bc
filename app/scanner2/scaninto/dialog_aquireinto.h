// The "Batch scanning" dialog: manages the scan-into schemes on the left and
// shows the current one's destination, naming and format on the right. The
// scan-into command shows it; the other commands read and switch the current
// scheme through the store (currentAquireIntoSaveParam,
// switchAquireIntoScheme), which shows a scheme as these widgets do.
#ifndef NY_DIALOG_AQUIREINTO_H
#define NY_DIALOG_AQUIREINTO_H

#include "aquireinto_save_param.h"
#include "aquireinto_store.h"
#include "scheme_name_rules.h"

#include <QDialog>
#include <QString>

namespace Ui {
class Dialog_AquireInto;
}

class Dialog_AquireInto : public QDialog
{
    Q_OBJECT

public:
    // startIndex: the running file number of the main window, or -1.
    Dialog_AquireInto(int startIndex, QWidget* parent);
    ~Dialog_AquireInto() override;

    // The record of the widgets as they stand; writes nothing.
    AquireIntoSaveParam getSaveParam() const;
    // Makes the listed scheme whose text is exactly name current, and writes
    // it back normalised. An unlisted name changes nothing. No signal.
    void setConfig(const QString& name);

    // The section of the current scheme. A missing currentKeyName, or the
    // default scheme's name in another language, is the default scheme of
    // the running language.
    QString getCurrentCfgName() const;
    void setCfgBaseOnSection(const QString& name);
    void saveCfgBaseOnSection(const QString& name);
    void replaceCfgName(const QString& oldName, const QString& newName);

    // The refusal of a record that cannot be written, for whoever checks it.
    static QString destinationProblemText(DestinationProblem problem);

signals:
    // The scheme list or the current scheme changed in config.ini.
    void reloadAcquireIntoCfg();

private slots:
    void on_comboBox_cfgScheme_currentTextChanged(const QString& text);
    void on_pbtn_foundScheme_clicked();
    void on_pbtn_changeName_clicked();
    void on_pbtn_delete_clicked();
    void on_pbtn_deleteAll_clicked();
    void on_pushButton_save_clicked();
    void on_pbtn_restore_clicked();
    void on_btn_directory_clicked();
    void on_lineEdit_directory_textChanged(const QString& text);
    void on_lineEdit_fileName_textChanged(const QString& text);
    void on_spin_index_valueChanged(int value);
    void on_cbox_digit_currentIndexChanged(int index);
    void on_cbox_format_currentIndexChanged(int index);
    void on_cbtn_multiFile_toggled(bool checked);
    void on_radio_multiCustom_toggled(bool checked);
    void on_btn_option_clicked();
    void on_pushButton_okAndScan_clicked();
    void on_pushButton_Cancel_clicked();

private:
    QString defaultSchemeName() const;
    QStringList entryTexts() const;
    // The name typed into the name-input box; empty when cancelled.
    QString askName(const QString& suggestion);
    // False, after telling the operator why, when the name cannot be used.
    bool isNameAccepted(const QString& name, const QString& cfgNameListAfter);
    void showTip(const QString& text);
    void showScheme(const AquireIntoScheme& scheme);
    AquireIntoScheme shownScheme() const;
    // Shows the stored scheme; what the operator changes after this is an
    // unsaved edit.
    void loadScheme(const QString& name);
    // The named scheme's section receives the widgets when it was made in
    // this dialog, or when the operator wants the edits kept.
    void storeNamedSchemeForRun(const QString& name);
    void updateExample();

    Ui::Dialog_AquireInto* ui;
    // The values as loaded or last stored.
    AquireIntoScheme m_stored;
    // The schemes made in this dialog: they keep what they were made with.
    QStringList m_madeHere;
};

#endif

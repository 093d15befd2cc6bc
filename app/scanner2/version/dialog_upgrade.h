// Compares the installed version with the one on offer and, when the offer
// is newer, shows it with its release notes and an upgrade button. exec()
// gives 1 only after that button; getVersionNum() then names the version.
#ifndef NY_DIALOG_UPGRADE_H
#define NY_DIALOG_UPGRADE_H

#include "NyVersion.h"

#include <QDialog>
#include <QString>

class VersionDll;

namespace Ui {
class Dialog_upgrade;
}

class Dialog_upgrade : public QDialog
{
    Q_OBJECT

public:
    // Both pointers are borrowed; offered lives as long as the caller's list.
    Dialog_upgrade(VersionDll* versionDll, NyVersionInfo* offered, QWidget* parent = nullptr);
    ~Dialog_upgrade() override;

    QString getVersionNum() const { return m_versionNum; }

private slots:
    void on_pbtn_upgrade_clicked();

private:
    Ui::Dialog_upgrade* ui;
    VersionDll* m_versionDll;
    NyVersionInfo* m_versionInfo;
    QString m_versionNum;
};

#endif

// The scan-into commands: "Scan to..." with its dialog, the tool bar's
// button that scans with the current scheme, and "Insert from scan..." at a
// chosen list position; and the tool bar's scheme selector.
#include "mainwindow.h"

#include "aquireinto_store.h"
#include "dialog_aquireinto.h"
#include "dialog_insertindex.h"
#include "nyimgthumb.h"
#include "scan_intake.h"
#include "scan_rules.h"
#include "std_string.h"

#include <QComboBox>
#include <QDateTime>

void MainWindow::on_act_acquireInto_triggered()
{
    if (m_isScanning || !askBeforeScanning()) {
        return;
    }
    Dialog_AquireInto dialog(m_saveParam.startIndex, this);
    connect(&dialog, &Dialog_AquireInto::reloadAcquireIntoCfg, this,
            &MainWindow::on_reloadAcquireIntoCfg);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    beginRun(ScanType_ScanInto);
    takeScheme(dialog.getSaveParam());
    if (!isLimitAccessFolder(2)) {
        return;
    }
    saveThenStartRun();
}

void MainWindow::on_AcquireInto2()
{
    if (m_isScanning || !askBeforeScanning()) {
        return;
    }
    beginRun(ScanType_ScanInto);
    takeCurrentScheme();
    if (!isLimitAccessFolder(2) || !judgeDiskSpace(m_saveParam.savePath)) {
        return;
    }
    saveThenStartRun();
}

void MainWindow::on_act_insertFromScanner_triggered()
{
    if (!isLimitAccessFolder(1) || m_isScanning) {
        return;
    }
    Dialog_InsertIndex insert(this);
    if (insert.exec() != QDialog::Accepted) {
        return;
    }
    beginRun(ScanType_InsertScanInto);
    int count = 0;
    m_thumb->getItemCount(&count);
    m_scanInsertPos = insertPosition(insert.m_insertType, count, m_currIndex);
    takeCurrentScheme();
    if (!isLimitAccessFolder(2)) {
        return;
    }
    saveThenStartRun();
}

void MainWindow::takeCurrentScheme()
{
    takeScheme(currentAquireIntoSaveParam());
}

// The run's folder gets the date of the command, also for the pages of runs
// continued from it after midnight.
void MainWindow::takeScheme(const AquireIntoSaveParam& param)
{
    m_saveParam = param;
    if (m_saveParam.subFolderByTime) {
        m_saveParam.savePath =
            getStdFileName(m_saveParam.savePath +
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd")) +
                           QStringLiteral("/"));
    }
    m_intake->takeScheme(m_saveParam);
}

void MainWindow::on_reloadAcquireIntoCfg()
{
    disconnect(m_acquireIntoCfg, &QComboBox::currentTextChanged, this,
               &MainWindow::on_m_acquireIntoCfg_changed);
    m_acquireIntoCfg->clear();
    m_acquireIntoCfg->insertItem(0, tr("default scheme"));
    connect(m_acquireIntoCfg, &QComboBox::currentTextChanged, this,
            &MainWindow::on_m_acquireIntoCfg_changed);
    fillAcquireIntoComboBox();
}

void MainWindow::on_m_acquireIntoCfg_changed(const QString&)
{
    switchAquireIntoScheme(m_acquireIntoCfg->currentText());
}

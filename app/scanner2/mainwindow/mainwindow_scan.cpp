// The scan commands with their checks (folder writable, disk space, no run
// active, what happens to the listed pages), the start of the run and the
// tool bar's scheme selector.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "aquireinto_store.h"
#include "device_user.h"
#include "nyimgthumb.h"
#include "page_cache_path.h"
#include "scan_intake.h"
#include "scan_rules.h"
#include "widget_statusbar.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

void MainWindow::on_act_acquire_triggered()
{
    if (!isLimitAccessFolder(1) || !judgeDiskSpace(pageCachePath()) || m_isScanning ||
        !askBeforeScanning()) {
        return;
    }
    beginRun(ScanType_Scan);
    saveThenStartRun();
}

void MainWindow::on_act_acquireSingle_triggered()
{
    if (!isLimitAccessFolder(1) || m_isScanning || !askBeforeScanning()) {
        return;
    }
    beginRun(ScanType_SingleScan);
    saveThenStartRun();
}

// Pages of an earlier insert scan that still wait for their final names
// (its continuation could not start) join the scan-into files, whose names
// follow the list from now on.
void MainWindow::beginRun(int scanType)
{
    m_scanType = scanType;
    m_scanInsertPos = -1;
    m_scanLastIndex = -1;
    m_scanIntoFiles.append(m_insertFiles);
    m_insertFiles.clear();
}

// The device answers at once; the run's events arrive queued. The window
// counts as scanning from here, not only from the run's first event, so that
// no second command starts the device meanwhile. A device that does not
// answer is dropped; any other refusal ends like a run, so that the finish
// restores the window and asks whether to go on.
void MainWindow::startRun()
{
    // A device lost in an earlier run is chosen anew before anything starts.
    if (m_deviceOffline) {
        on_act_selectDevice_triggered();
    }
    if (m_devUser == nullptr) {
        return;
    }
    m_intake->beginRun(m_scanType, m_scanInsertPos != -1);
    const bool single = m_scanType == ScanType_SingleScan;
    const NyResult result = single ? m_devUser->StartSingleScan() : m_devUser->StartScan();
    if (result == NYBASE_ERR_OK) {
        m_intake->prepareCopies();
        // The device took the run: an error of an earlier command is over;
        // what goes wrong in this run is reported anew.
        clearStatusError();
        m_isScanning = true;
        updateActionStatus();
        return;
    }
    if (result == NYSANE_ERR_DEVICEOFFLINE) {
        if (single) {
            QMessageBox::information(this, tr("Prompt"), tr("Device is offline"));
        }
        deleteDevUser();
        return;
    }
    emit m_devUser->scanFinishEvent();
}

// The commands offer an edited page for saving before the run starts; a
// save that fails or is cancelled ends the command and keeps the edit.
void MainWindow::saveThenStartRun()
{
    if (startSaveMessageBox(this)) {
        startRun();
    }
}

// Type 1 the page cache, type 2 the run's scan-into folder. A scheme whose
// folder is not absolute or whose prefix is no plain file name (a profile
// edited by hand) counts as a folder that cannot be written.
bool MainWindow::isLimitAccessFolder(int type)
{
    const bool cache = type == 1;
    const QString folder = cache ? pageCachePath() : m_saveParam.savePath;
    const bool usable = cache || destinationProblem(m_saveParam) == DestinationProblem::None;
    if (usable && canCreateFolderIn(folder)) {
        return true;
    }
    const QString message = cache ? tr("cache path folder limit:%1").arg(folder)
                                  : tr("aquireinto folder limit:%1").arg(folder);
    QMessageBox::critical(this, tr("error"), message, QMessageBox::Ok);
    m_wndStatusBar->setDeviceStatusInfo(message, true);
    return false;
}

bool MainWindow::judgeDiskSpace(const QString& path)
{
    if (hasEnoughDiskSpace(m_freeBytesOf(path))) {
        return true;
    }
    NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "disk space is unsufficient!");
    return QMessageBox::warning(
               this, tr("tips"),
               tr("Detected that there is less than 1GB of disk space. Do you want to continue?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The clear question, asked only when the list holds items; false when the
// operator cancelled.
bool MainWindow::askBeforeScanning()
{
    int count = 0;
    m_thumb->getItemCount(&count);
    return count == 0 || startScanMessageBox(this) != 0;
}

int MainWindow::startScanMessageBox(QWidget* parent)
{
    QMessageBox box(QMessageBox::NoIcon, tr("Question", "clear the list"),
                    tr("Already exist images in image list.\nDo you want to clear?"),
                    QMessageBox::Cancel, parent);
    QPushButton* clear = box.addButton(tr("Clear, then start scan"), QMessageBox::ActionRole);
    QPushButton* keep = box.addButton(tr("Do NOT clear, then start scan"), QMessageBox::ActionRole);
    box.button(QMessageBox::Cancel)->setText(tr("cancel"));
    box.exec();
    if (box.clickedButton() == keep) {
        return 2;
    }
    if (box.clickedButton() != clear) {
        return 0;
    }
    m_lastSavePath.clear();
    if (!startSaveMessageBox(this)) {
        return 0;
    }
    m_thumb->removeAllItems(NyImgThumb::ThumbRemoveFlag_Default);
    m_scanIntoFiles.clear();
    return 1;
}

void MainWindow::initAcquireIntoComboBox()
{
    m_acquireIntoCfg = new QComboBox(this);
    m_acquireIntoCfg->setFixedWidth(150);
    ui->toolBar->addWidget(m_acquireIntoCfg);
    m_acquireIntoCfg->insertItem(0, tr("default scheme"));
    fillAcquireIntoComboBox();
    connect(m_acquireIntoCfg, &QComboBox::currentTextChanged, this,
            &MainWindow::on_m_acquireIntoCfg_changed);
}

// The named schemes after the default entry, the stored current one
// selected. A list with an empty name in it lists nothing.
void MainWindow::fillAcquireIntoComboBox()
{
    const QStringList names = listedSchemeNames(storedCfgNameList());
    if (names.isEmpty()) {
        m_acquireIntoCfg->setCurrentIndex(0);
        return;
    }
    m_acquireIntoCfg->addItems(names);
    const int current = m_acquireIntoCfg->findText(storedCurrentSchemeName(),
                                                   Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (current >= 0) {
        m_acquireIntoCfg->setCurrentIndex(current);
    }
}

// The end of a scan run: what the run left open is completed, the last page
// becomes current, pages that could not be written are saved elsewhere or
// reported, and the operator decides whether to scan on.
#include "mainwindow.h"

#include "device_user.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "ocr_thread.h"
#include "scan_intake.h"
#include "scan_rules.h"
#include "widget_statusbar.h"

#include <QDir>
#include <QMessageBox>

// Pages still being written join the list, and the run's open file is
// completed, before the run is finished; the window stays scanning
// meanwhile.
void MainWindow::on_scanFinishEvent()
{
    m_intake->finishRun();
}

void MainWindow::on_runDrained(int startIndex, const QStringList& keptInCache, int lost)
{
    if (m_devUser != nullptr) {
        m_devUser->Clear();
    }
    m_view->enableHighQuality(true);
    if (isScanIntoRun(m_scanType)) {
        m_saveParam.startIndex = startIndex;
    }
    completeFinish(keptInCache, lost);
}

// The rest of the finish, once nothing of the run is open but the OCR.
void MainWindow::completeFinish(const QStringList& keptInCache, int lost)
{
    stopOcrThread();

    if (m_scanLastIndex != -1) {
        m_thumb->setCurrItem(m_scanLastIndex);
    }
    showCurrentPageAgain();
    m_isScanning = false;
    updateActionStatus();
    if (isScanIntoRun(m_scanType)) {
        storeStartIndex();
    }
    const bool missed = reportMissedPages(keptInCache, lost);
    if (reportDeviceFault()) {
        // A run that a fault ended is not offered to go on as if complete.
        if (!m_insertFiles.isEmpty()) {
            renumberInsertedFiles();
        }
        return;
    }

    const QString question =
        missed ? tr("The scan has ended, but not every page reached its destination. Do you want "
                    "to continue scanning?")
               : tr("This scan is complete. Do you want to continue scanning?");
    if (QMessageBox::information(this, tr("Prompt"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        // A continued run keeps the kind, the scheme, the insert position
        // and the counters; no check or question of the command is repeated.
        startRun();
    } else if (!m_insertFiles.isEmpty()) {
        renumberInsertedFiles();
    }
}

// The run's pages replaced the view, and no newly current item replaced
// them (none joined the list, or its last was current already): the
// current item's page is shown again, so that what the view shows is what
// a command changes and saves.
void MainWindow::showCurrentPageAgain()
{
    if (!m_viewShowsIntake) {
        return;
    }
    if (m_currIndex != -1 && m_multiIndex != -1) {
        loadPage();
    } else {
        showPageImage(nullptr);
    }
    updateStatusBarPixelInfo();
}

// A page that its own file refused went to the page cache, where it joins
// the list; a page that could not be written there either is reported, so
// that a full disk loses no page unnoticed.
bool MainWindow::reportMissedPages(const QStringList& keptInCache, int lost)
{
    for (const QString& fileName : keptInCache) {
        m_thumb->addItem(fileName, false);
    }
    QStringList problems;
    // A cache run's pages reach their destination, late.
    if (!keptInCache.isEmpty() && isScanIntoRun(m_scanType)) {
        problems << tr("Pages that could not be written to %1: %2. They are kept in the page "
                       "cache: %3")
                        .arg(QDir::toNativeSeparators(m_saveParam.savePath))
                        .arg(keptInCache.size())
                        .arg(QDir::toNativeSeparators(QDir::cleanPath(m_intake->runCacheFolder())));
    }
    if (lost > 0) {
        problems << tr("Scanned pages that could not be written: %1").arg(lost);
    }
    if (problems.isEmpty()) {
        return false;
    }
    m_wndStatusBar->setDeviceStatusInfo(problems.join(QLatin1Char(' ')), true);
    QMessageBox::critical(this, tr("error"), problems.join(QLatin1Char('\n')), QMessageBox::Ok);
    return true;
}

bool MainWindow::reportDeviceFault()
{
    if (m_devUser == nullptr) {
        return false;
    }
    const DeviceUser::RunEnd end = m_devUser->LastRunEnd();
    if (!DeviceUser::isDeviceFault(end.status)) {
        return false;
    }
    m_deviceOffline = !m_devUser->IsOnline();
    QString message = tr("The scan was ended by a device error: %1\nPages received: %2")
                          .arg(end.text.isEmpty() ? QString::number(end.status) : end.text)
                          .arg(m_intake->pagesReceived());
    if (m_deviceOffline) {
        showDeviceState();
        message += QLatin1Char('\n') +
                   tr("The device no longer answers. Scan lets you choose a device again.");
    } else {
        m_wndStatusBar->setDeviceStatusInfo(message.section(QLatin1Char('\n'), 0, 0), true);
    }
    QMessageBox::critical(this, tr("error"), message, QMessageBox::Ok);
    return true;
}

// A window destroyed with a run open (its device already closed, so the
// worker has ended): the intake writes what it holds, and the OCR thread
// ends after the files it was given, the run's open file included.
void MainWindow::releaseRun()
{
    for (const QString& fileName : m_intake->release()) {
        postToOcr(fileName);
    }
    m_ocr->finishPosted();
    m_ocr->join();
}

// Pages of a running scan in the window: the scan intake takes each page on
// the scan worker and writes it; here written pages join the list and the
// view, in the order scanned.
#include "mainwindow.h"

#include "device_user.h"
#include "dialog_abnormalimage.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "scan_intake.h"
#include "thread_handover.h"

void MainWindow::on_scanWorkingEvent()
{
    m_thumb->reloadAllItems();
    m_view->enableHighQuality(false);
    m_isScanning = true;
    updateActionStatus();
    if (m_saveParam.isOcr && isScanIntoRun(m_scanType)) {
        startOcrThread();
    }
}

// The scan worker's page goes to the intake, which reports back by queued
// signals.
void MainWindow::on_newImage(void* image)
{
    m_intake->take(static_cast<NyImage>(image));
}

// Only a page that the list took advances the run's place in the list.
void MainWindow::on_post_new_image(const QString& fileName)
{
    qCDebug(lcScanIntake) << "listing" << fileName;
    int before = 0;
    m_thumb->getItemCount(&before);
    const int insertPos = m_scanInsertPos;
    if (insertPos == -1) {
        m_thumb->addItem(fileName, false);
    } else {
        m_thumb->insertItem(fileName, insertPos, false);
    }
    int after = 0;
    m_thumb->getItemCount(&after);
    const bool taken = after > before;
    QString listed;
    if (taken) {
        m_scanLastIndex = insertPos == -1 ? after - 1 : insertPos;
        m_thumb->getItemFileName(m_scanLastIndex, listed);
        if (insertPos != -1) {
            m_scanInsertPos = insertPos + 1;
        }
    } else {
        NyBase_WriteInfo(NYBASE_INFOTYPE_WARNING,
                         "MainWindow::on_post_new_image: the list refused a scanned file");
    }
    showLatestPage();

    if (taken && m_scanType == ScanType_ScanInto) {
        m_scanIntoFiles.append(listed);
    } else if (taken && m_scanType == ScanType_InsertScanInto) {
        (insertPos == -1 ? m_scanIntoFiles : m_insertFiles).append(listed);
    }
    postToOcr(fileName);
}

void MainWindow::on_preview_image()
{
    showLatestPage();
}

// The view takes the intake's copy over instead of copying a page of tens
// of megabytes on this thread; names that arrive after it (pages come faster
// than they are shown) find no copy and leave the newest page shown.
void MainWindow::showLatestPage()
{
    NyImage latest = m_intake->takeLatestPage();
    if (latest != nullptr) {
        m_view->adoptImage(latest);
        // An edit of the page shown before does not carry over to this one.
        m_viewShowsIntake = true;
        m_modified = false;
    }
    updatePageInfo();
    updateStatusBarPixelInfo();
}

// The scan worker waits in a blocking queued call for the answer; the page
// and the answer are its, lent to this thread until the call returns.
void MainWindow::on_abnormalImage(void* image, NyUInt* result)
{
    takeOver(result);
    Dialog_AbnormalImage dialog(static_cast<NyImage>(image), this);
    dialog.exec();
    *result = static_cast<NyUInt>(dialog.getResult());
    handOver(result);
}

void MainWindow::on_clearRes()
{
    if (m_devUser != nullptr) {
        m_devUser->Clear();
    }
}

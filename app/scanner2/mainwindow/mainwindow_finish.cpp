// The end of a scan run: what the run left open is completed, the last page
// becomes current, pages that could not be written are saved elsewhere or
// reported, and the operator decides whether to scan on.
#include "mainwindow.h"

#include "device_user.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "page_cache_path.h"
#include "page_write_queue.h"
#include "scan_rules.h"
#include "std_string.h"
#include "widget_statusbar.h"

#include <QDir>
#include <QMessageBox>

#include <malloc.h>

void MainWindow::on_scanFinishEvent()
{
    // Pages still being written join the list before the run is finished.
    if (m_pageWrites->whenIdle([this] {
            QMetaObject::invokeMethod(this, &MainWindow::on_scanFinishEvent, Qt::QueuedConnection);
        })) {
        return;
    }
    if (m_devUser != nullptr) {
        m_devUser->Clear();
    }
    NyBase_EnterLock(m_imageLock);
    NyBase_DestroyImage(m_scanImage);
    m_scanImage = nullptr;
    NyBase_LeaveLock(m_imageLock);
    m_view->enableHighQuality(true);
    if (m_scanImgFmtWriter != nullptr && closeMultiPageFileOnWorker()) {
        return;
    }
    if (m_scanImgFmtWriter != nullptr) {
        completeMultiPageFile();
    }
    completeFinish();
}

// A multi-page file is written out when its writer closes, which for a long
// run takes seconds: a thread of its own closes it, the window stays
// scanning meanwhile, and the finish goes on when the thread reports.
bool MainWindow::closeMultiPageFileOnWorker()
{
    m_closingWriter = m_scanImgFmtWriter;
    m_scanImgFmtWriter = nullptr;
    if (m_openThread(&MainWindow::closeWriterThreadFunc, this, &m_closeWriterThread) ==
        NYBASE_ERR_OK) {
        return true;
    }
    m_scanImgFmtWriter = m_closingWriter;
    m_closingWriter = nullptr;
    m_closeWriterThread = nullptr;
    return false;
}

// The memory a long run's pages and document held goes back to the system
// once the file is complete, instead of staying with the process.
void MainWindow::closeWriterThreadFunc(NyThread, NyPointer param)
{
    auto* window = static_cast<MainWindow*>(param);
    const bool written = NyImgFmt_CloseImageWriter(window->m_closingWriter) == NYBASE_ERR_OK;
    window->m_closedWriterWritten = written;
    malloc_trim(0);
    emit window->multiPageFileClosed(written);
}

void MainWindow::on_multiPageFileClosed(bool written)
{
    NyBase_CloseThread(m_closeWriterThread);
    m_closeWriterThread = nullptr;
    m_closingWriter = nullptr;
    takeCompletedMultiPageFile(written);
    completeFinish();
}

// The rest of the finish, once nothing of the run is open but the OCR.
void MainWindow::completeFinish()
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
    const bool missed = saveUnwrittenPages();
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

// A page that its own file refused goes to the page cache; what cannot be
// written there either is reported, so that a full disk loses no page
// unnoticed. The diagnostic log names each page by its number in the run.
bool MainWindow::saveUnwrittenPages()
{
    int lost = m_lostPages;
    m_lostPages = 0;
    const QStringList kept = cacheUnwrittenPages(lost);
    for (const QString& fileName : kept) {
        m_thumb->addItem(fileName, false);
    }
    QStringList problems;
    // A cache run's pages reach their destination, late.
    if (!kept.isEmpty() && isScanIntoRun(m_scanType)) {
        problems << tr("Pages that could not be written to %1: %2. They are kept in the page "
                       "cache: %3")
                        .arg(QDir::toNativeSeparators(m_saveParam.savePath))
                        .arg(kept.size())
                        .arg(QDir::toNativeSeparators(pageCachePath() + m_runId));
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

// The pages kept for a later write go to the page cache; gives their files
// and counts those that could not be written there either.
QStringList MainWindow::cacheUnwrittenPages(int& lost)
{
    QStringList kept;
    for (const UnwrittenPage& page : m_unwrittenPages) {
        const QString fileName = getCacheFileName(page.image);
        if (writeCachePage(page.image, fileName)) {
            kept << fileName;
            NyBase_WriteInfo(NYBASE_INFOTYPE_WARNING,
                             "MainWindow::cacheUnwrittenPages: page %d is kept as %s", page.number,
                             getStdString(fileName).c_str());
        } else {
            ++lost;
            NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR,
                             "MainWindow::cacheUnwrittenPages: page %d is lost", page.number);
        }
        NyBase_DestroyImage(page.image);
    }
    m_unwrittenPages.clear();
    return kept;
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
                          .arg(m_runPageCount.load());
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
// worker has ended): the pages given to the write queue are written, the
// open file is completed, the pages that missed their files go to the page
// cache, and the OCR thread ends after the files it was given, that one
// included. The diagnostic log names every page that is on disk nowhere.
void MainWindow::releaseRun()
{
    m_pageWrites->waitUntilIdle();
    if (m_closeWriterThread != nullptr) {
        NyBase_CloseThread(m_closeWriterThread);
        m_closeWriterThread = nullptr;
        releaseMultiPageFile(m_closedWriterWritten);
    }
    if (m_scanImgFmtWriter != nullptr) {
        releaseMultiPageFile(NyImgFmt_CloseImageWriter(m_scanImgFmtWriter) == NYBASE_ERR_OK);
        m_scanImgFmtWriter = nullptr;
    }
    if (m_ocrMsgPump != nullptr) {
        NyBase_ExitMsgPump(m_ocrMsgPump);
        NyBase_CloseThread(m_ocrThread);
        m_ocrThread = nullptr;
        NyBase_DestroyMsgPump(m_ocrMsgPump);
        m_ocrMsgPump = nullptr;
    }
    NyBase_DestroyImage(m_scanImage);
    m_scanImage = nullptr;
    int lost = 0;
    cacheUnwrittenPages(lost);
}

void MainWindow::releaseMultiPageFile(bool written)
{
    if (written) {
        postToOcr(m_scanFileName);
    } else {
        reportLostMultiPageFile();
    }
}

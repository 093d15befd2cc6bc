// OCR of scan-into runs whose scheme asks for it: every finished file is
// handed to the OCR thread, which turns the file's pages into one
// searchable document under the same name.
#include "mainwindow.h"

#include "dialog_waitingocr.h"
#include "ocr_thread.h"
#include "widget_statusbar.h"

// A thread that cannot start leaves the files with their scanned pages; the
// operator is told, and the finish does not wait.
void MainWindow::startOcrThread()
{
    if (m_ocr->running()) {
        return;
    }
    delete m_dlgWaitingOcr;
    m_dlgWaitingOcr = new Dialog_WaitingOcr(this);
    connect(m_ocr, &OcrThread::finished, m_dlgWaitingOcr, &Dialog_WaitingOcr::ocrFinish,
            Qt::QueuedConnection);
    if (!m_ocr->start(m_openThread)) {
        delete m_dlgWaitingOcr;
        m_dlgWaitingOcr = nullptr;
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "MainWindow::startOcrThread: no OCR thread");
        m_wndStatusBar->setDeviceStatusInfo(
            tr("Text recognition could not start: the files of this scan keep their scanned "
               "pages"),
            true);
    }
}

// The waiting window keeps the window's events running while the thread
// works off the files it was given.
void MainWindow::stopOcrThread()
{
    if (!m_ocr->running()) {
        return;
    }
    m_ocr->finishPosted();
    m_dlgWaitingOcr->exec();
    m_ocr->join();
}

// Outside OCR runs there is no thread and the post is refused.
void MainWindow::postToOcr(const QString& fileName)
{
    m_ocr->post(fileName);
}

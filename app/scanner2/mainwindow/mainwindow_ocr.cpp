// OCR of scan-into runs whose scheme asks for it: every finished file is
// posted to a message pump that a thread of its own works off, turning the
// file's pages into one searchable document under the same name.
#include "mainwindow.h"

#include "dialog_waitingocr.h"
#include "ocr_document.h"
#include "widget_statusbar.h"

#include <memory>

// A thread that cannot start takes the pump with it: the files keep their
// scanned pages, the operator is told, and the finish does not wait.
void MainWindow::startOcrThread()
{
    if (m_ocrMsgPump != nullptr) {
        return;
    }
    delete m_dlgWaitingOcr;
    m_dlgWaitingOcr = new Dialog_WaitingOcr(this);
    if (NyBase_CreateMsgPump(&m_ocrMsgPump) != NYBASE_ERR_OK) {
        m_ocrMsgPump = nullptr;
    } else if (m_openThread(&MainWindow::ocrThreadFunc, this, &m_ocrThread) != NYBASE_ERR_OK) {
        NyBase_DestroyMsgPump(m_ocrMsgPump);
        m_ocrMsgPump = nullptr;
        m_ocrThread = nullptr;
    }
    if (m_ocrMsgPump == nullptr) {
        delete m_dlgWaitingOcr;
        m_dlgWaitingOcr = nullptr;
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "MainWindow::startOcrThread: no OCR thread");
        m_wndStatusBar->setDeviceStatusInfo(
            tr("Text recognition could not start: the files of this scan keep their scanned "
               "pages"),
            true);
    }
}

// The waiting window keeps the window's events running while the queue
// drains.
void MainWindow::stopOcrThread()
{
    if (m_ocrMsgPump == nullptr) {
        return;
    }
    NyBase_ExitMsgPump(m_ocrMsgPump);
    m_dlgWaitingOcr->exec();
    NyBase_CloseThread(m_ocrThread);
    m_ocrThread = nullptr;
    NyBase_DestroyMsgPump(m_ocrMsgPump);
    m_ocrMsgPump = nullptr;
}

// Outside OCR runs there is no pump and the post is refused.
void MainWindow::postToOcr(const QString& fileName)
{
    auto* name = new QString(fileName);
    const NyMsg message{1, name};
    if (m_ocrMsgPump == nullptr ||
        NyBase_PostPumpMessage(m_ocrMsgPump, &message) != NYBASE_ERR_OK) {
        delete name;
    }
}

void MainWindow::ocrThreadFunc(NyThread, NyPointer param)
{
    auto* window = static_cast<MainWindow*>(param);
    NyBase_RunMsgPump(window->m_ocrMsgPump, &MainWindow::ocrMsgPumpFunc, window);
    emit window->m_dlgWaitingOcr->ocrFinish();
}

// A file whose document cannot be made keeps its pages as scanned.
void MainWindow::ocrMsgPumpFunc(NyMsgPump, const NyMsg* msg, NyPointer)
{
    if (msg->id != 1) {
        return;
    }
    const std::unique_ptr<QString> fileName(static_cast<QString*>(msg->data));
    if (recogniseIntoDocument(*fileName) != NYBASE_ERR_OK) {
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "MainWindow::ocrMsgPumpFunc: %s keeps its pages",
                         fileName->toUtf8().constData());
    }
}

/*
 * Shows scan progress. handleNotify turns working, image-received and finished events into label
 * text and swaps the cancel and close buttons. A normal finish starts a single-shot timer that
 * closes the dialog as the close button does. Cancelling and closing report from threads made with
 * NyBase_OpenThread. The close thread waits up to half a second, reports UI_RESULT_CLOSE_NORMAL
 * and then deletes the dialog, while the destructor cuts that wait short and calls
 * NyBase_CloseThread on both threads.
 */
#include "dialog_progress_ui.h"
#include "ui_dialog_progress_ui.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

#include <chrono>

using namespace nytwainui;

namespace {

constexpr int kAutoCloseMs = 1000;
// This is the upper bound of the wait in waitCloseReportDelay; the destructor can end it early.
constexpr std::chrono::milliseconds kCloseReportDelay{500};

bool endsNormally(int code)
{
    // A scan stopped at the device also counts as normal and closes on its own; any other code
    // leaves the dialog for the user to close.
    return code == SANE_STATUS_GOOD || code == DEVICE_STOPPED_STATUS;
}

} // namespace

Dialog_progress_ui::Dialog_progress_ui(ui_result_func result, QWidget* parent)
    : ReportingDialog(std::move(result), parent), ui(new Ui::Dialog_progress_ui),
      m_closeTimer(new QTimer(this))
{
    ui->setupUi(this);
    // The dialog deletes itself on close unless on_pbtn_close_clicked turns this off and hands the
    // deletion to its reporting thread.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);

    ui->pbtn_cancelScan->hide();
    ui->pbtn_close->hide();
    ui->label->setText(tr("start scanning"));
    ui->label_imgRecived->setText(tr("image recived:") + QString::number(0));

    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &QTimer::timeout, this, &Dialog_progress_ui::on_pbtn_close_clicked,
            Qt::QueuedConnection);
}

Dialog_progress_ui::~Dialog_progress_ui()
{
    // A report in flight finishes before anything of the dialog goes away;
    // deleted before the delay is over, it is made at once.
    {
        std::lock_guard<std::mutex> guard(m_delayLock);
        // m_deleting is set under the lock, so the predicate in waitCloseReportDelay sees it. The
        // notify that follows wakes a waiting close thread at once.
        m_deleting = true;
    }
    m_delayCut.notify_all();
    if (m_closeThread != nullptr) {
        NyBase_CloseThread(m_closeThread);
    }
    if (m_cancelThread != nullptr) {
        NyBase_CloseThread(m_cancelThread);
    }
}

void Dialog_progress_ui::handleNotify(int event, const QString& data, int code)
{
    switch (event) {
    case NOTIFY_SCAN_WORKING:
        // Code 0 means the scan thread sent no text of its own, so a default line is shown
        // instead.
        on_scan_status(code != 0 ? data : tr("Start scan..."), true);
        break;
    case NOTIFY_IMAGE_RECEIVED:
        on_image_recived();
        break;
    case NOTIFY_SCAN_FINISHED:
        on_scan_finish(code, code != 0 ? data : tr("Scan completed"));
        break;
    default:
        break;
    }
}

void Dialog_progress_ui::on_scan_status(const QString& finishInfo, bool isScanning)
{
    m_isScanning = isScanning;
    ui->label->setText(finishInfo);
    ui->pbtn_cancelScan->setVisible(isScanning);
    ui->pbtn_close->setVisible(!isScanning);
}

void Dialog_progress_ui::on_image_recived()
{
    ++m_imageCount;
    showImageCount(tr("image recived:") + QString::number(m_imageCount));
}

void Dialog_progress_ui::on_scan_finish(int flag, const QString& finishInfo)
{
    on_scan_status(finishInfo, false);
    showImageCount(tr("Total scanned images: %1").arg(m_imageCount));
    // The count is reset after the total has been shown, so a later run of the same dialog starts
    // again from zero.
    m_imageCount = 0;
    if (endsNormally(flag)) {
        m_closeTimer->start(kAutoCloseMs);
    }
}

void Dialog_progress_ui::showImageCount(const QString& text)
{
    ui->label_imgRecived->setText(text);
    // repaint() paints at once instead of scheduling an update.
    ui->label_imgRecived->repaint();
    repaint();
}

void Dialog_progress_ui::on_pbtn_cancelScan_clicked()
{
    // A click is ignored unless a scan is running.
    if (!m_isScanning) {
        return;
    }
    // A silenced dialog only changes its display: it starts no thread and sends no report.
    if (!isQuiet()) {
        // A second run of the same dialog may be cancelled again.
        if (m_cancelThread != nullptr) {
            NyBase_CloseThread(m_cancelThread);
        }
        m_cancelThread = nullptr;
        NyBase_OpenThread(&Dialog_progress_ui::CancelScanThreadFunc, this, &m_cancelThread);
    }
    ui->pbtn_cancelScan->hide();
    ui->label->setText(tr("stop scanning"));
}

void Dialog_progress_ui::on_pbtn_close_clicked()
{
    // The button and the timer may both ask; the dialog closes once.
    if (m_closing) {
        return;
    }
    // m_closing is never reset, so each dialog starts at most one close thread.
    m_closing = true;
    m_closeTimer->stop();
    if (!isQuiet()) {
        // The reporting thread deletes the dialog once it has reported, so
        // that the GUI thread never waits for the report.
        setAttribute(Qt::WA_DeleteOnClose, false);
        NyBase_OpenThread(&Dialog_progress_ui::ThreadFunc, this, &m_closeThread);
    }
    // close() is not a spontaneous event, so closeEvent accepts it.
    close();
}

void Dialog_progress_ui::waitCloseReportDelay()
{
    std::unique_lock<std::mutex> guard(m_delayLock);
    // The wait ends early once m_deleting is set. For example, if the dialog is deleted 100 ms
    // after closing, the report is made then rather than at 500 ms.
    m_delayCut.wait_for(guard, kCloseReportDelay, [this] { return m_deleting; });
}

void Dialog_progress_ui::ThreadFunc(NyThread, NyPointer param)
{
    auto* dialog = static_cast<Dialog_progress_ui*>(param);
    dialog->waitCloseReportDelay();
    dialog->reportResult(UI_RESULT_CLOSE_NORMAL);
    // Thread-safe; a dialog already being deleted drops the request.
    dialog->deleteLater();
}

void Dialog_progress_ui::CancelScanThreadFunc(NyThread, NyPointer param)
{
    // The cancel thread only reports; the dialog stays open, now showing "stop scanning".
    static_cast<Dialog_progress_ui*>(param)->reportResult(UI_RESULT_CLOSE_CANCEL);
}

void Dialog_progress_ui::keyPressEvent(QKeyEvent* event)
{
    // Neither Esc nor Return may end a running scan's dialog.
    if (event->key() == Qt::Key_Escape) {
        // No key reaches QDialog::keyPressEvent, so its Escape and Return handling never runs.
        // Escape is also ignored so that it can propagate to the parent.
        event->ignore();
    }
}

void Dialog_progress_ui::closeEvent(QCloseEvent* event)
{
    // Spontaneous close events come from the window system, such as the title-bar button, and are
    // refused. Only close() from the button or the timer ends the dialog.
    if (event->spontaneous()) {
        event->ignore();
    } else {
        event->accept();
    }
}

// Shows a running scan: its status, the pages received and how it ended.
// Close and Cancel reach the caller from short-lived threads of the dialog,
// so that the caller may stop and join its scan thread meanwhile. A closed
// dialog stays until its close report has been made, then deletes itself.
#ifndef NYTWAINUI_PROGRESS_DIALOG_PROGRESS_UI_H
#define NYTWAINUI_PROGRESS_DIALOG_PROGRESS_UI_H

#include "reporting/reporting_dialog.h"

#include "NyBase.h"

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>

class QTimer;

namespace Ui {
class Dialog_progress_ui;
}

class Dialog_progress_ui : public nytwainui::ReportingDialog
{
    Q_OBJECT

public:
    Dialog_progress_ui(ui_result_func result, QWidget* parent);
    ~Dialog_progress_ui() override;

    // A notify event, on the dialog's thread; data is null when the caller
    // passed none.
    void handleNotify(int event, const QString& data, int code);

    void on_scan_status(const QString& finishInfo, bool isScanning);
    void on_scan_finish(int flag, const QString& finishInfo);
    void on_image_recived();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_pbtn_cancelScan_clicked();
    void on_pbtn_close_clicked();

private:
    static void ThreadFunc(NyThread thread, NyPointer param);
    static void CancelScanThreadFunc(NyThread thread, NyPointer param);
    void showImageCount(const QString& text);
    // Waits the close report's delay; a dialog being deleted cuts it short.
    void waitCloseReportDelay();

    std::unique_ptr<Ui::Dialog_progress_ui> ui;
    int m_imageCount = 0;
    QTimer* m_closeTimer;
    bool m_isScanning = false;
    bool m_closing = false;
    NyThread m_closeThread = nullptr;
    NyThread m_cancelThread = nullptr;
    // Shared with the close thread; the other members are the dialog's
    // thread's.
    std::mutex m_delayLock;
    std::condition_variable m_delayCut;
    bool m_deleting = false;
};

#endif

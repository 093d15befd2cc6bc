// Downloads an upgrade package through the version service on a worker
// thread, shows the progress and can be stopped. exec() gives 1 when the
// worker has ended (downloadResult() tells how), 0 when the operator closed
// the dialog first; the destructor waits for the worker.
#ifndef NY_DIALOG_UPDATEPROGRESS_H
#define NY_DIALOG_UPDATEPROGRESS_H

#include "NyBase.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <cstdint>

class VersionDll;

namespace Ui {
class Dialog_updateProgress;
}

class Dialog_updateProgress : public QDialog
{
    Q_OBJECT

public:
    // Starts the download of url into savePath at once; versionDll is
    // borrowed.
    Dialog_updateProgress(VersionDll* versionDll, const QString& url, const QString& savePath,
                          QWidget* parent = nullptr);
    ~Dialog_updateProgress() override;

    // The service's result once the worker has ended; 1 before.
    NyResult downloadResult() const { return m_result; }

    // The worker, and the service's progress callback (any thread).
    static void ThreadFunc(NyThread thread, NyPointer param);
    static int32_t HttpDownloadThreadFunc(uint64_t total, uint64_t received, void* param);

    void reject() override;

signals:
    // Emitted on the worker's threads; reach the dialog queued.
    void updateProgress(int value);
    void finish();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_updateProgress(int value);
    void on_finish();
    void on_pushButton_clicked();

private:
    Ui::Dialog_updateProgress* ui;
    VersionDll* m_versionDll;
    const QString m_url;
    const QString m_savePath;
    std::atomic<bool> m_stop{false};
    std::atomic<NyResult> m_result{NYBASE_ERR_FAIL};
    NyThread m_thread = nullptr;
};

#endif

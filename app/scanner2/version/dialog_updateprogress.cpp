/*
 * Runs one download on a worker thread started by the constructor and reports to the dialog
 * through queued signals. HttpDownload is given the static progress callback, which turns the
 * counts into a percentage or answers 1 once m_stop is set by closing, Escape or destruction. The
 * worker stores the service's result and emits finish, which accepts the dialog.
 */
#include "dialog_updateprogress.h"
#include "ui_dialog_updateprogress.h"

#include "VersionDll.h"

#include <QCloseEvent>

Dialog_updateProgress::Dialog_updateProgress(VersionDll* versionDll, const QString& url,
                                             const QString& savePath, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_updateProgress), m_versionDll(versionDll), m_url(url),
      m_savePath(savePath)
{
    ui->setupUi(this);
    setWindowTitle(tr("Dialog"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->progressBar->setValue(0);
    // Queued, so the slots run on the dialog's own thread even though the signals come from the
    // worker.
    connect(this, &Dialog_updateProgress::updateProgress, this,
            &Dialog_updateProgress::on_updateProgress, Qt::QueuedConnection);
    connect(this, &Dialog_updateProgress::finish, this, &Dialog_updateProgress::on_finish,
            Qt::QueuedConnection);
    // If the thread cannot start, nothing ever emits finish: the bar stays at 0 and downloadResult
    // stays 1 until the operator closes the dialog.
    if (NyBase_OpenThread(&Dialog_updateProgress::ThreadFunc, this, &m_thread) != NYBASE_ERR_OK) {
        m_thread = nullptr;
    }
}

// The worker and the service's callback see this dialog until they end.
Dialog_updateProgress::~Dialog_updateProgress()
{
    m_stop = true;
    if (m_thread != nullptr) {
        NyBase_CloseThread(m_thread);
        m_thread = nullptr;
    }
    delete ui;
}

void Dialog_updateProgress::ThreadFunc(NyThread, NyPointer param)
{
    auto* dialog = static_cast<Dialog_updateProgress*>(param);
    const QByteArray path = dialog->m_savePath.toUtf8();
    const NyResult result =
        dialog->m_versionDll->HttpDownload(dialog->m_url.toUtf8().constData(), path.constData(),
                                           &Dialog_updateProgress::HttpDownloadThreadFunc, dialog);
    if (result != NYBASE_ERR_OK) {
        // A failed or stopped download removes the partly written file.
        NyBase_DeleteFile(path.constData());
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "UpgradeHttpDownload:%u", result);
    }
    dialog->m_result = result;
    emit dialog->finish();
}

int32_t Dialog_updateProgress::HttpDownloadThreadFunc(uint64_t total, uint64_t received,
                                                      void* param)
{
    auto* dialog = static_cast<Dialog_updateProgress*>(param);
    if (dialog->m_stop) {
        return 1;
    }
    // A total of 0 gets no update, which also avoids a division by zero.
    if (total == 0) {
        return 0;
    }
    // Example: 3,500,000 of 10,000,000 gives 35; the cast truncates, so 999 of 1000 shows 99, and
    // 100 appears only when received equals total.
    emit dialog->updateProgress(
        static_cast<int>(static_cast<double>(received) / static_cast<double>(total) * 100.0));
    return 0;
}

void Dialog_updateProgress::on_updateProgress(int value)
{
    ui->progressBar->setValue(value);
}

void Dialog_updateProgress::on_finish()
{
    accept();
}

void Dialog_updateProgress::on_pushButton_clicked()
{
    close();
}

void Dialog_updateProgress::closeEvent(QCloseEvent* event)
{
    m_stop = true;
    QDialog::closeEvent(event);
}

// Escape ends the dialog as the close button does.
void Dialog_updateProgress::reject()
{
    m_stop = true;
    QDialog::reject();
}

// The modal progress dialog that turns image files on disk on its own
// worker thread, with a stop button; rewritten files are announced as they
// are done, and a closing message names the outcome.
#ifndef NY_DIALOG_MULTIROTATEIMAGEFILE_H
#define NY_DIALOG_MULTIROTATEIMAGEFILE_H

#include "NyBase.h"

#include <QDialog>
#include <QStringList>

#include <atomic>

namespace Ui {
class Dialog_MultiRotateImageFile;
}

class Dialog_MultiRotateImageFile : public QDialog
{
    Q_OBJECT

public:
    // Starts the worker at once.
    Dialog_MultiRotateImageFile(const QStringList& fileNames, int rotateType, QWidget* parent);
    ~Dialog_MultiRotateImageFile() override;

    // The closing message: ret is the run's result; a stopped run names
    // how many of total files were handled.
    static QString outcomeText(int ret, bool stopped, int handled, int total);

signals:
    void refreshImageFile(QString fileName);
    void updateProgress(int value);
    void updateImageFile(QString fileName);
    void finish(int ret);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_pushButton_clicked();

private:
    // The dialog's own signals, queued from the worker; connected
    // explicitly, since the form has no objects of those names.
    void on_updateProgress(int value);
    void on_updateImageFile(const QString& fileName);
    void on_finish(int ret);
    static void ThreadFunc(NyThread thread, NyPointer dialog);
    NyResult rotateAll();
    // Stops a running worker and waits for it to end its current file.
    void stopWorker();

    Ui::Dialog_MultiRotateImageFile* ui;
    const QStringList m_fileNames;
    const int m_rotateType;
    std::atomic<bool> m_stop{false};
    NyThread m_thread = nullptr;
    // Written by the worker before it signals its end, read after that
    // signal or after the join.
    int m_handled = 0;
    bool m_stopped = false;
    bool m_reported = false;
};

#endif

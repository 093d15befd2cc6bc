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
    // Named in the closing message as kept at the operator's answer.
    void setKeptDocuments(const QStringList& documents);

    // What a run did, for its closing message.
    struct Outcome
    {
        int ret = 0;
        bool stopped = false;
        int handled = 0;
        int turned = 0;
        int total = 0;
        // Files left alone because they hold several pages, or none.
        QStringList notOnePage;
        // Documents the operator chose to keep rather than rewrite as images;
        // not part of the run, but of what was asked for.
        QStringList kept;
    };
    // Says how many files were turned, which were left alone and why, and
    // how the run ended; "success" only when every file was turned.
    static QString outcomeText(const Outcome& outcome);
    // File names for a message: the first few, then how many more.
    static QString namesText(const QStringList& fileNames);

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
    Outcome m_outcome;
    QStringList m_kept;
    bool m_reported = false;
};

#endif

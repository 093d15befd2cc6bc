// The modal progress dialog that carries out an export on its own worker
// thread, with a stop button, and ends with a message that names the
// outcome: completed, stopped after some pages, or failed.
#ifndef NY_DIALOG_EXPORTIMAGEFILE_H
#define NY_DIALOG_EXPORTIMAGEFILE_H

#include "NyBase.h"
#include "export_run.h"

#include <QDialog>
#include <QStringList>

#include <atomic>

namespace Ui {
class Dialog_ExportImageFile;
}

class Dialog_ExportImageFile : public QDialog
{
    Q_OBJECT

public:
    // The compression indexes are those of the quality dialog. Starts the
    // worker at once.
    Dialog_ExportImageFile(const QString& savePath, const QString& saveName, const QString& saveExt,
                           bool isSaveAsMultiPage, int jpegQuality, int tiffCompressionBW,
                           int tiffCompression, int tiffQuality, bool isOcr,
                           const QStringList& fileNames, QWidget* parent);
    ~Dialog_ExportImageFile() override;

    // Every page was written, once the run has ended.
    bool succeeded() const;
    // The text of the closing message, once the run has ended.
    static QString outcomeText(const export_run::Outcome& outcome, int total);

signals:
    void updateProgress(int value);
    void finish(int ret);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_updateProgress(int value);
    void on_finish(int ret);
    void on_pushButton_clicked();

private:
    static void exportThread(NyThread thread, NyPointer param);
    // Stops a running worker and waits for it.
    void stopWorker();
    void report();

    Ui::Dialog_ExportImageFile* ui;
    export_run::Request m_request;
    int m_total = 0;
    std::atomic<bool> m_stopThread{false};
    NyThread m_thread = nullptr;
    // Written by the worker before it signals its end, read after that
    // signal or after the join.
    export_run::Outcome m_outcome;
    bool m_ended = false;
    bool m_reported = false;
};

#endif

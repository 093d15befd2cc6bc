/*
 * Fills an export_run::Request from the constructor's arguments, sizes the progress bar to the
 * total page count and starts exportThread at once. The worker calls export_run::run and reports
 * through the updateProgress and finish signals. Both signals use queued connections, so their
 * slots run on the dialog's thread. A finish signal or any other close goes through closeEvent,
 * which stops and joins the worker and then shows the outcome message once.
 */
#include "dialog_exportimagefile.h"
#include "ui_dialog_exportimagefile.h"

#include "result_text.h"

#include <QCloseEvent>
#include <QMessageBox>

#include <numeric>

Dialog_ExportImageFile::Dialog_ExportImageFile(const QString& savePath, const QString& saveName,
                                               const QString& saveExt, bool isSaveAsMultiPage,
                                               int jpegQuality, int tiffCompressionBW,
                                               int tiffCompression, int tiffQuality, bool isOcr,
                                               const QStringList& fileNames, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_ExportImageFile)
{
    m_request.target = {savePath, saveName, saveExt};
    m_request.multiPage = isSaveAsMultiPage;
    m_request.ocr = isOcr;
    m_request.settings = {jpegQuality, tiffCompressionBW, tiffCompression, tiffQuality};
    m_request.fileNames = fileNames;
    m_request.pageCounts = export_plan::pageCountsOf(fileNames);
    // For page counts {3, 1, 2}, m_total is 6 and the bar runs from 0 to 6.
    m_total = std::accumulate(m_request.pageCounts.begin(), m_request.pageCounts.end(), 0);

    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->progressBar->setRange(0, m_total);
    ui->progressBar->setValue(0);

    // The worker emits these signals from its own thread. Queuing them means the progress bar and
    // close() are only touched on the dialog's thread.
    connect(this, &Dialog_ExportImageFile::updateProgress, this,
            &Dialog_ExportImageFile::on_updateProgress, Qt::QueuedConnection);
    connect(this, &Dialog_ExportImageFile::finish, this, &Dialog_ExportImageFile::on_finish,
            Qt::QueuedConnection);
    const NyResult started =
        NyBase_OpenThread(&Dialog_ExportImageFile::exportThread, this, &m_thread);
    // With no worker running, the queued finish reaches on_finish once the dialog's event loop
    // runs. The dialog then closes and shows "export failed:" with the start error.
    if (started != NYBASE_ERR_OK) {
        // Reported as soon as the dialog runs.
        m_thread = nullptr;
        m_outcome.code = started;
        emit finish(static_cast<int>(started));
    }
}

Dialog_ExportImageFile::~Dialog_ExportImageFile()
{
    stopWorker();
    delete ui;
}

void Dialog_ExportImageFile::exportThread(NyThread, NyPointer param)
{
    auto* self = static_cast<Dialog_ExportImageFile*>(param);
    // m_stopThread is handed to run. m_outcome is written on this thread before finish is emitted.
    self->m_outcome = export_run::run(self->m_request, self->m_stopThread,
                                      [self](int handled) { emit self->updateProgress(handled); });
    emit self->finish(static_cast<int>(self->m_outcome.code));
}

void Dialog_ExportImageFile::stopWorker()
{
    // Once the worker is joined m_thread is null, so later calls from the stop button, closeEvent
    // or the destructor do nothing.
    if (m_thread == nullptr) {
        return;
    }
    m_stopThread = true;
    NyBase_CloseThread(m_thread);
    m_thread = nullptr;
    // A stopped run counts as ended, so its outcome is reported when the dialog closes. The
    // worker's queued finish still arrives afterwards and closes the dialog.
    m_ended = true;
}

void Dialog_ExportImageFile::on_updateProgress(int value)
{
    ui->progressBar->setValue(value);
}

void Dialog_ExportImageFile::on_pushButton_clicked()
{
    stopWorker();
}

void Dialog_ExportImageFile::on_finish(int)
{
    // close() goes through closeEvent, which joins the worker that has just emitted finish and
    // then reports.
    m_ended = true;
    close();
}

void Dialog_ExportImageFile::closeEvent(QCloseEvent* event)
{
    stopWorker();
    event->accept();
    if (m_ended) {
        report();
    }
}

void Dialog_ExportImageFile::report()
{
    // Closing can happen more than once, for example after a stop and then the queued finish, but
    // the message box is shown only the first time.
    if (m_reported) {
        return;
    }
    m_reported = true;
    const QString text = outcomeText(m_outcome, m_total);
    QMessageBox box(QMessageBox::Information, tr("tip"), text, QMessageBox::Ok, this);
    box.exec();
}

bool Dialog_ExportImageFile::succeeded() const
{
    // Requires a run that ended with an OK code, was not stopped and wrote at least one page.
    return m_ended && m_outcome.code == NYBASE_ERR_OK && !m_outcome.stopped &&
           m_outcome.written > 0;
}

QString Dialog_ExportImageFile::outcomeText(const export_run::Outcome& outcome, int total)
{
    // Checked in this order: an error code, then a stop, then zero pages. A run stopped after 4 of
    // 10 pages reads "Export stopped: 4 of 10 pages were written."
    if (outcome.code != NYBASE_ERR_OK) {
        return tr("export failed: ") + resultText(outcome.code);
    }
    if (outcome.stopped) {
        return tr("Export stopped: %1 of %2 pages were written.").arg(outcome.written).arg(total);
    }
    if (outcome.written == 0) {
        return tr("export failed: ") + tr("there was no page to export");
    }
    return tr("export succeed");
}

/*
 * Turns a list of image files on disk with file_rotation::rotateFile, on a worker thread that the
 * constructor starts. The worker reports progress, rewritten files and its end through the
 * dialog's own signals, and it fills m_outcome before emitting finish. on_finish closes the window
 * and shows one message built by outcomeText. The stop button, closing the window and destruction
 * all go through stopWorker, which sets m_stop and waits for the worker.
 */
#include "dialog_multirotateimagefile.h"
#include "ui_dialog_multirotateimagefile.h"

#include "file_rotation.h"
#include "result_text.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

Dialog_MultiRotateImageFile::Dialog_MultiRotateImageFile(const QStringList& fileNames,
                                                         int rotateType, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_MultiRotateImageFile), m_fileNames(fileNames),
      m_rotateType(rotateType)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->progressBar->setRange(0, static_cast<int>(m_fileNames.size()));
    ui->progressBar->setValue(0);
    m_outcome.total = static_cast<int>(m_fileNames.size());
    // These queued connections run the slots on the dialog's thread even though the worker emits
    // the signals, so widgets are touched only there.
    connect(this, &Dialog_MultiRotateImageFile::updateProgress, this,
            &Dialog_MultiRotateImageFile::on_updateProgress, Qt::QueuedConnection);
    connect(this, &Dialog_MultiRotateImageFile::updateImageFile, this,
            &Dialog_MultiRotateImageFile::on_updateImageFile, Qt::QueuedConnection);
    connect(this, &Dialog_MultiRotateImageFile::finish, this,
            &Dialog_MultiRotateImageFile::on_finish, Qt::QueuedConnection);
    const NyResult started =
        NyBase_OpenThread(&Dialog_MultiRotateImageFile::ThreadFunc, this, &m_thread);
    // On failure m_thread is cleared, so stopWorker later finds no thread to close.
    if (started != NYBASE_ERR_OK) {
        // Reported as soon as the dialog runs.
        m_thread = nullptr;
        emit finish(static_cast<int>(started));
    }
}

Dialog_MultiRotateImageFile::~Dialog_MultiRotateImageFile()
{
    stopWorker();
    delete ui;
}

void Dialog_MultiRotateImageFile::setKeptDocuments(const QStringList& documents)
{
    m_kept = documents;
}

QString Dialog_MultiRotateImageFile::outcomeText(const Outcome& outcome)
{
    // Kept documents are not in m_fileNames but count toward what was asked for: 3 files turned
    // plus 2 kept give "Files turned: 3 of 5", and no success line.
    const int considered = outcome.total + static_cast<int>(outcome.kept.size());
    QStringList lines;
    // An error code outranks a stop, and success needs at least one item considered.
    if (outcome.ret != 0) {
        lines << tr("multirotate operation failed: ") +
                     resultText(static_cast<NyResult>(outcome.ret));
    } else if (outcome.stopped) {
        lines << tr("Rotation stopped: %1 of %2 files were handled.")
                     .arg(outcome.handled)
                     .arg(outcome.total);
    } else if (considered > 0 && outcome.turned == considered) {
        lines << tr("operation success");
    }
    lines << tr("Files turned: %1 of %2").arg(outcome.turned).arg(considered);
    if (!outcome.notOnePage.isEmpty()) {
        lines << tr("Not turned, as only files of one page are turned: %1")
                     .arg(namesText(outcome.notOnePage));
    }
    if (!outcome.kept.isEmpty()) {
        lines << tr("Kept as they are, as answered: %1").arg(namesText(outcome.kept));
    }
    return lines.join(QLatin1Char('\n'));
}

QString Dialog_MultiRotateImageFile::namesText(const QStringList& fileNames)
{
    // With 7 names the first 5 are listed, followed by "and 2 more"; with 5 or fewer only the list
    // is shown.
    constexpr int kNamed = 5;
    QStringList names;
    for (int i = 0; i < fileNames.size() && i < kNamed; ++i) {
        names << QFileInfo(fileNames.at(i)).fileName();
    }
    QString named = names.join(QStringLiteral(", "));
    if (fileNames.size() <= kNamed) {
        return named;
    }
    return tr("%1 and %2 more").arg(named).arg(fileNames.size() - kNamed);
}

void Dialog_MultiRotateImageFile::ThreadFunc(NyThread, NyPointer dialog)
{
    auto* self = static_cast<Dialog_MultiRotateImageFile*>(dialog);
    emit self->finish(static_cast<int>(self->rotateAll()));
}

NyResult Dialog_MultiRotateImageFile::rotateAll()
{
    // An empty list, or a stop requested before the worker began, counts as failure.
    if (m_fileNames.isEmpty() || m_stop) {
        return NYBASE_ERR_FAIL;
    }
    for (int i = 0; i < m_fileNames.size(); ++i) {
        emit updateProgress(i);
        const QString& name = m_fileNames.at(i);
        bool rewritten = false;
        const NyResult result = file_rotation::rotateFile(name, m_rotateType, &rewritten);
        // The first failing file ends the run with its code, and handled counts only the files
        // before it.
        if (result != NYBASE_ERR_OK) {
            return result;
        }
        m_outcome.handled = i + 1;
        if (rewritten) {
            ++m_outcome.turned;
            emit updateImageFile(name);
        } else {
            m_outcome.notOnePage << name;
        }
        // A stop that comes after the last file is not reported as stopped, since no file was
        // left.
        if (m_stop && m_outcome.handled < m_fileNames.size()) {
            m_outcome.stopped = true;
            break;
        }
    }
    return NYBASE_ERR_OK;
}

void Dialog_MultiRotateImageFile::stopWorker()
{
    // Returns at once when no worker was started or it has already been stopped.
    if (m_thread == nullptr) {
        return;
    }
    m_stop = true;
    NyBase_CloseThread(m_thread);
    m_thread = nullptr;
}

void Dialog_MultiRotateImageFile::on_updateProgress(int value)
{
    ui->progressBar->setValue(value);
}

void Dialog_MultiRotateImageFile::on_updateImageFile(const QString& fileName)
{
    emit refreshImageFile(fileName);
}

void Dialog_MultiRotateImageFile::on_pushButton_clicked()
{
    stopWorker();
}

void Dialog_MultiRotateImageFile::on_finish(int ret)
{
    close();
    // m_reported keeps the message to one, however many times finish is handled.
    if (m_reported) {
        return;
    }
    m_reported = true;
    m_outcome.ret = ret;
    m_outcome.kept = m_kept;
    QMessageBox box(QMessageBox::Information, tr("tip"), outcomeText(m_outcome), QMessageBox::Ok,
                    this);
    box.exec();
}

// Closing the window stops the run; what the worker announced before it
// ended (rewritten files, its outcome) is still delivered.
void Dialog_MultiRotateImageFile::closeEvent(QCloseEvent* event)
{
    stopWorker();
    event->accept();
    // stopWorker has waited for the worker, so everything it emitted is already queued; flushing
    // the meta-calls here runs those slots while the dialog still exists.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

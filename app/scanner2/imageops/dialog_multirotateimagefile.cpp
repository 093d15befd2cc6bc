#include "dialog_multirotateimagefile.h"
#include "ui_dialog_multirotateimagefile.h"

#include "file_rotation.h"
#include "result_text.h"

#include <QCloseEvent>
#include <QCoreApplication>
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
    connect(this, &Dialog_MultiRotateImageFile::updateProgress, this,
            &Dialog_MultiRotateImageFile::on_updateProgress, Qt::QueuedConnection);
    connect(this, &Dialog_MultiRotateImageFile::updateImageFile, this,
            &Dialog_MultiRotateImageFile::on_updateImageFile, Qt::QueuedConnection);
    connect(this, &Dialog_MultiRotateImageFile::finish, this,
            &Dialog_MultiRotateImageFile::on_finish, Qt::QueuedConnection);
    const NyResult started =
        NyBase_OpenThread(&Dialog_MultiRotateImageFile::ThreadFunc, this, &m_thread);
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

QString Dialog_MultiRotateImageFile::outcomeText(int ret, bool stopped, int handled, int total)
{
    if (ret != 0) {
        return tr("multirotate operation failed: ") + resultText(static_cast<NyResult>(ret));
    }
    if (stopped) {
        return tr("Rotation stopped: %1 of %2 files were handled.").arg(handled).arg(total);
    }
    return tr("operation success");
}

void Dialog_MultiRotateImageFile::ThreadFunc(NyThread, NyPointer dialog)
{
    auto* self = static_cast<Dialog_MultiRotateImageFile*>(dialog);
    emit self->finish(static_cast<int>(self->rotateAll()));
}

NyResult Dialog_MultiRotateImageFile::rotateAll()
{
    if (m_fileNames.isEmpty() || m_stop) {
        return NYBASE_ERR_FAIL;
    }
    for (int i = 0; i < m_fileNames.size(); ++i) {
        emit updateProgress(i);
        const QString& name = m_fileNames.at(i);
        bool rewritten = false;
        const NyResult result = file_rotation::rotateFile(name, m_rotateType, &rewritten);
        if (result != NYBASE_ERR_OK) {
            return result;
        }
        m_handled = i + 1;
        if (rewritten) {
            emit updateImageFile(name);
        }
        if (m_stop && m_handled < m_fileNames.size()) {
            m_stopped = true;
            break;
        }
    }
    return NYBASE_ERR_OK;
}

void Dialog_MultiRotateImageFile::stopWorker()
{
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
    if (m_reported) {
        return;
    }
    m_reported = true;
    QMessageBox box(QMessageBox::Information, tr("tip"),
                    outcomeText(ret, m_stopped, m_handled, static_cast<int>(m_fileNames.size())),
                    QMessageBox::Ok, this);
    box.exec();
}

// Closing the window stops the run; what the worker announced before it
// ended (rewritten files, its outcome) is still delivered.
void Dialog_MultiRotateImageFile::closeEvent(QCloseEvent* event)
{
    stopWorker();
    event->accept();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

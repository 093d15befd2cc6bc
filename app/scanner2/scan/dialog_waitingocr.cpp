/*
 * Waiting window with an animated GIF that closes itself by accepting once ocrFinish is emitted.
 */
#include "dialog_waitingocr.h"
#include "ui_dialog_waitingocr.h"

#include <QMovie>

Dialog_WaitingOcr::Dialog_WaitingOcr(QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_WaitingOcr)
{
    ui->setupUi(this);
    setWindowFlags(Qt::WindowFlags(0x1B));
    setWindowTitle(tr("Processing ocr..."));
    auto* movie =
        new QMovie(QStringLiteral(":images/image_rsc/logo/waiting.gif"), QByteArray(), this);
    movie->setCacheMode(QMovie::CacheAll);
    // The movie is scaled to the label's size at construction; a later resize of the label does
    // not rescale it.
    movie->setScaledSize(ui->label_gif->size());
    ui->label_gif->setMovie(movie);
    movie->start();
    ui->label_text->setText(tr("Ocr in progress, please wait..."));
    // With the dialog on the GUI thread, an emission from the OCR thread is queued, so accept()
    // runs on the GUI thread.
    connect(this, &Dialog_WaitingOcr::ocrFinish, this, &Dialog_WaitingOcr::on_ocrFinish);
}

Dialog_WaitingOcr::~Dialog_WaitingOcr()
{
    delete ui;
}

void Dialog_WaitingOcr::on_ocrFinish()
{
    accept();
}

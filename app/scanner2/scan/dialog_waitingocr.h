// The small window shown at the end of an OCR run until the OCR thread has
// turned every file of the run into its document.
#ifndef NY_DIALOG_WAITINGOCR_H
#define NY_DIALOG_WAITINGOCR_H

#include <QDialog>

namespace Ui {
class Dialog_WaitingOcr;
}

class Dialog_WaitingOcr : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog_WaitingOcr(QWidget* parent = nullptr);
    ~Dialog_WaitingOcr() override;

signals:
    // Emitted by the OCR thread when its queue is empty; reaches the dialog
    // through the event queue.
    void ocrFinish();

private slots:
    void on_ocrFinish();

private:
    Ui::Dialog_WaitingOcr* ui;
};

#endif

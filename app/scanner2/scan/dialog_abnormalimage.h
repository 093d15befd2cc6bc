// The double-feed question: shows the page of a double-fed sheet and lets
// the operator keep it (the run goes on) or discard it (the run stops).
#ifndef NY_DIALOG_ABNORMALIMAGE_H
#define NY_DIALOG_ABNORMALIMAGE_H

#include "NyBase.h"

#include <QDialog>

namespace Ui {
class Dialog_AbnormalImage;
}

class Dialog_AbnormalImage : public QDialog
{
    Q_OBJECT

public:
    // The view shows its own copy of `image`.
    Dialog_AbnormalImage(NyImage image, QWidget* parent = nullptr);
    ~Dialog_AbnormalImage() override;

    // NYSANE_IMAGE_KEEP or NYSANE_IMAGE_DISCARD; discard unless the
    // operator chose to keep the page.
    int getResult() const { return m_result; }

private slots:
    void on_pushButton_reserve_clicked();
    void on_pushButton_discard_clicked();

private:
    Ui::Dialog_AbnormalImage* ui;
    int m_result;
};

#endif

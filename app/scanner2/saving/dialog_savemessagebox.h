// The three-answer question asked when the operator leaves a page whose
// image was changed: save it, save it and from now on save without asking,
// or leave it unsaved.
#ifndef NY_DIALOG_SAVEMESSAGEBOX_H
#define NY_DIALOG_SAVEMESSAGEBOX_H

#include <QDialog>

namespace Ui {
class Dialog_SaveMessageBox;
}

class Dialog_SaveMessageBox : public QDialog
{
    Q_OBJECT

public:
    enum SaveResult
    {
        SaveResult_Yes = 0,
        SaveResult_YesToAll = 1,
        SaveResult_No = 2
    };

    explicit Dialog_SaveMessageBox(QWidget* parent);
    ~Dialog_SaveMessageBox() override;

    // Meaningful only when exec() returned accepted.
    int m_result = SaveResult_No;

private slots:
    void on_pbtn_yes_clicked();
    void on_pbtn_yesToAll_clicked();
    void on_pbtn_No_clicked();

private:
    Ui::Dialog_SaveMessageBox* ui;
};

#endif

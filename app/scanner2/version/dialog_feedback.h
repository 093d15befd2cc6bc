// Sends the operator's comment with a contact address to the version
// service; both are required, the post is one synchronous call, its outcome
// is announced and the dialog closes.
#ifndef NY_DIALOG_FEEDBACK_H
#define NY_DIALOG_FEEDBACK_H

#include <QDialog>

class VersionDll;

namespace Ui {
class Dialog_Feedback;
}

class Dialog_Feedback : public QDialog
{
    Q_OBJECT

public:
    // versionDll is borrowed.
    Dialog_Feedback(VersionDll* versionDll, QWidget* parent = nullptr);
    ~Dialog_Feedback() override;

private slots:
    void on_pbtn_submit_clicked();
    void on_pbtn_cancel_clicked();

private:
    Ui::Dialog_Feedback* ui;
    VersionDll* m_versionDll;
};

#endif

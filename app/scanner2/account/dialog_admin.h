// The administrator's sign-in: accepted only when the typed password passes
// the password check against the current password handed in. The dialog
// neither reads nor writes the profile.
#ifndef NY_DIALOG_ADMIN_H
#define NY_DIALOG_ADMIN_H

#include <QDialog>

namespace Ui {
class Dialog_Admin;
}

class Dialog_Admin : public QDialog
{
    Q_OBJECT

public:
    // password: the current password as admin_password::matches takes it.
    Dialog_Admin(const QString& password, QWidget* parent);
    ~Dialog_Admin() override;

    // The accepted password, for storing it again in the digest form;
    // empty unless the dialog was accepted.
    QString typedPassword() const;

private slots:
    void on_btn_signIn_clicked();
    void on_btn_cancel_clicked();
    void on_cbtn_showPassword_toggled(bool checked);
    void on_lineEdit_textChanged(const QString& text);

private:
    Ui::Dialog_Admin* ui;
    QString m_expectedPassword;
};

#endif

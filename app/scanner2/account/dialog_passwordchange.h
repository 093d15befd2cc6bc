// The administrator's password change: the old password once, the new one
// twice, under the password rule (ASCII letters, digits and !@#%^&*()_, 8
// to 20 characters). The caller stores the new password.
#ifndef NY_DIALOG_PASSWORDCHANGE_H
#define NY_DIALOG_PASSWORDCHANGE_H

#include <QDialog>
#include <QList>

class QLineEdit;
class QRegExpValidator;

namespace Ui {
class Dialog_PasswordChange;
}

class Dialog_PasswordChange : public QDialog
{
    Q_OBJECT

public:
    // password: the current password as admin_password::matches takes it.
    Dialog_PasswordChange(const QString& password, QWidget* parent);
    ~Dialog_PasswordChange() override;

    // The new password; empty unless OK succeeded.
    QString getNewPassword() const;

private slots:
    void on_lineEdit_oldPassword_textChanged(const QString& text);
    void on_lineEdit_newPassword_textChanged(const QString& text);
    void on_lineEdit_confirmPassword_textChanged(const QString& text);
    void on_lineEdit_oldPassword_inputRejected();
    void on_lineEdit_newPassword_inputRejected();
    void on_lineEdit_confirmPassword_inputRejected();
    void on_cbtn_showPassword_toggled(bool checked);
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();

private:
    // OK is usable when the changed field and both new fields hold at
    // least 8 characters.
    void updateOk(const QString& changedText);
    void showRuleTip(QLineEdit* field);

    Ui::Dialog_PasswordChange* ui;
    QString m_oldPassword;
    QString m_newPassword;
    QList<QLineEdit*> m_lineEdits;
    QRegExpValidator* m_validator;
};

#endif

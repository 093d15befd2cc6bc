/*
 * Collects the old password once and the new one twice, in three fields that share one validator,
 * echo mode and length limit. Each text change decides again whether OK is usable, and each
 * character the validator refuses shows the rule as a tooltip at that field. OK checks the old
 * password with admin_password::matches before comparing the two new entries. Only then is the new
 * text kept for getNewPassword() and the dialog accepted; the caller stores it.
 */
#include "dialog_passwordchange.h"
#include "ui_dialog_passwordchange.h"

#include "admin_password.h"

#include <QMessageBox>
#include <QRegExpValidator>
#include <QToolTip>

namespace {
// Shortest accepted password; enforced only by keeping OK disabled in updateOk.
constexpr int kMinPasswordLength = 8;
constexpr int kMaxPasswordLength = 20;
} // namespace

Dialog_PasswordChange::Dialog_PasswordChange(const QString& password, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_PasswordChange), m_oldPassword(password),
      m_validator(new QRegExpValidator(QRegExp(QStringLiteral("[a-zA-Z0-9!@#%^&*()_]+$")), this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // The form's 440 x 190, unless a language needs more room.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    m_lineEdits = {ui->lineEdit_oldPassword, ui->lineEdit_newPassword,
                   ui->lineEdit_confirmPassword};
    for (QLineEdit* field : m_lineEdits) {
        field->setEchoMode(QLineEdit::Password);
        field->setMaxLength(kMaxPasswordLength);
        // Characters outside the pattern, '$' among them, never reach the field; the field emits
        // inputRejected instead, which shows the rule tip.
        field->setValidator(m_validator);
    }
    ui->lineEdit_oldPassword->setPlaceholderText(tr("Type old password"));
    ui->lineEdit_newPassword->setPlaceholderText(tr("Type new password"));
    ui->lineEdit_confirmPassword->setPlaceholderText(tr("Retype new password"));
}

Dialog_PasswordChange::~Dialog_PasswordChange()
{
    delete ui;
}

QString Dialog_PasswordChange::getNewPassword() const
{
    return m_newPassword;
}

void Dialog_PasswordChange::updateOk(const QString& changedText)
{
    // changedText is the text of whichever field just changed, so for the new and confirm fields
    // it repeats their own check. Example: new "abcdefgh" with confirm "abcdefg" keeps OK
    // disabled.
    ui->btn_ok->setEnabled(changedText.size() >= kMinPasswordLength &&
                           ui->lineEdit_newPassword->text().size() >= kMinPasswordLength &&
                           ui->lineEdit_confirmPassword->text().size() >= kMinPasswordLength);
}

void Dialog_PasswordChange::on_lineEdit_oldPassword_textChanged(const QString& text)
{
    updateOk(text);
}

void Dialog_PasswordChange::on_lineEdit_newPassword_textChanged(const QString& text)
{
    updateOk(text);
}

void Dialog_PasswordChange::on_lineEdit_confirmPassword_textChanged(const QString& text)
{
    updateOk(text);
}

void Dialog_PasswordChange::showRuleTip(QLineEdit* field)
{
    // The tip appears at the field's top-left corner, mapped to global coordinates.
    QToolTip::showText(field->mapToGlobal(QPoint(0, 0)),
                       tr("Password only allowed to use numbers, English and special characters."),
                       field);
}

void Dialog_PasswordChange::on_lineEdit_oldPassword_inputRejected()
{
    showRuleTip(ui->lineEdit_oldPassword);
}

void Dialog_PasswordChange::on_lineEdit_newPassword_inputRejected()
{
    showRuleTip(ui->lineEdit_newPassword);
}

void Dialog_PasswordChange::on_lineEdit_confirmPassword_inputRejected()
{
    showRuleTip(ui->lineEdit_confirmPassword);
}

void Dialog_PasswordChange::on_cbtn_showPassword_toggled(bool checked)
{
    for (QLineEdit* field : m_lineEdits) {
        field->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
    }
}

void Dialog_PasswordChange::on_btn_ok_clicked()
{
    // Checked first: with a wrong old password nothing else is examined, and the dialog stays
    // open.
    if (!admin_password::matches(ui->lineEdit_oldPassword->text(), m_oldPassword)) {
        QMessageBox::warning(this, tr("Warning"), tr("Old password incorrect.\nPlease try again."),
                             QMessageBox::Ok);
        return;
    }
    if (ui->lineEdit_confirmPassword->text() != ui->lineEdit_newPassword->text()) {
        QMessageBox::warning(this, tr("Warning"),
                             tr("New password and confirm password are not matched.\nPlease make "
                                "sure the two passwords are the same."),
                             QMessageBox::Ok);
        return;
    }
    // Set only here, after both checks, so getNewPassword() stays empty on cancel or failure.
    m_newPassword = ui->lineEdit_newPassword->text();
    done(QDialog::Accepted);
}

void Dialog_PasswordChange::on_btn_cancel_clicked()
{
    done(QDialog::Rejected);
}

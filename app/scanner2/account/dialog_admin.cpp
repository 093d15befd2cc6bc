/*
 * Asks for the administrator password. The dialog closes with Accepted only when
 * admin_password::matches accepts the typed text against the password handed in; a wrong password
 * shows a warning and leaves the dialog open for another try.
 */
#include "dialog_admin.h"
#include "ui_dialog_admin.h"

#include "admin_password.h"

#include <QMessageBox>
#include <QPixmap>

namespace {
// Same upper bound as the password change dialog, so any password set there can be typed here in
// full.
constexpr int kMaxPasswordLength = 20;
}

Dialog_Admin::Dialog_Admin(const QString& password, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_Admin), m_expectedPassword(password)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->lab_adminIcon->setPixmap(
        QPixmap(QStringLiteral(":images/image_rsc/statusbar/statusBar_admin.png")));
    ui->lineEdit->setPlaceholderText(tr("Type password"));
    ui->lineEdit->setEchoMode(QLineEdit::Password);
    ui->lineEdit->setMaxLength(kMaxPasswordLength);
}

Dialog_Admin::~Dialog_Admin()
{
    delete ui;
}

QString Dialog_Admin::typedPassword() const
{
    // result() is Accepted only after the sign-in check has passed, so a cancelled or closed
    // dialog gives no text.
    return result() == QDialog::Accepted ? ui->lineEdit->text() : QString();
}

void Dialog_Admin::on_btn_signIn_clicked()
{
    if (admin_password::matches(ui->lineEdit->text(), m_expectedPassword)) {
        done(QDialog::Accepted);
        return;
    }
    QMessageBox::warning(this, tr("Warning"), tr("Password incorrect. Please try again."),
                         QMessageBox::Ok);
}

void Dialog_Admin::on_btn_cancel_clicked()
{
    done(QDialog::Rejected);
}

void Dialog_Admin::on_cbtn_showPassword_toggled(bool checked)
{
    ui->lineEdit->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
}

void Dialog_Admin::on_lineEdit_textChanged(const QString& text)
{
    ui->btn_signIn->setEnabled(!text.isEmpty());
}

// The administrator account: the password as the main window stores and
// reads it, and the sign-in, sign-out and password-change commands.
#include "mainwindow.h"

#include "VersionDll.h"
#include "admin_password.h"
#include "cfg_value.h"
#include "device_user.h"
#include "dialog_admin.h"
#include "dialog_passwordchange.h"
#include "std_string.h"

#include <QMessageBox>

QString MainWindow::passwordEncrypt(const QString& password)
{
    return admin_password::digest(password);
}

QString MainWindow::passwordDecrypt(const QString& stored)
{
    return admin_password::fromStored(stored);
}

void MainWindow::storeDigestAfterSignIn(const QString& typed)
{
    const QString stored = getCfgValue("login", "password", QString());
    if (stored.isEmpty() || admin_password::isDigest(stored)) {
        return;
    }
    const QString digest = passwordEncrypt(typed);
    if (digest.isEmpty()) {
        return;
    }
    saveCfgValue("login", "password", digest);
    m_password = digest;
}

// ---- Sign-in, sign-out and the password change. Each command checks the
// sign-in state itself, so a shortcut or a direct call of a disabled action
// does nothing.

void MainWindow::on_act_signIn_triggered()
{
    if (m_isAdmin) {
        return;
    }
    Dialog_Admin dialog(m_password, this);
    m_isAdmin = dialog.exec() == QDialog::Accepted;
    updateActionStatus();
    if (!m_isAdmin) {
        return;
    }
    storeDigestAfterSignIn(dialog.typedPassword());
    clearStatusError();
    if (m_devUser != nullptr && !m_deviceOffline) {
        m_devUser->Login();
    }
    m_versionDll->PostUserLoginInfo("Scanner", getStdString(m_oemName).c_str());
}

void MainWindow::on_act_signOut_triggered()
{
    if (!m_isAdmin) {
        return;
    }
    QMessageBox question(QMessageBox::Question, tr("Question"),
                         tr("Sure to sign out administrator account?"),
                         QMessageBox::Yes | QMessageBox::No);
    if (question.exec() != QMessageBox::Yes) {
        return;
    }
    // Only a confirmed sign-out reaches the device: No keeps both signed in.
    if (m_devUser != nullptr) {
        m_devUser->Logout();
    }
    m_isAdmin = false;
    updateActionStatus();
    m_versionDll->PostUserLogoutInfo("Scanner", getStdString(m_oemName).c_str());
}

void MainWindow::on_act_passwordChange_triggered()
{
    if (!m_isAdmin) {
        return;
    }
    Dialog_PasswordChange dialog(m_password, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QString stored = passwordEncrypt(dialog.getNewPassword());
    if (!stored.isEmpty()) {
        saveCfgValue("login", "password", stored);
    }
    // Read back, so that a profile that could not be written is told to
    // the operator rather than found out at the next start.
    if (stored.isEmpty() || getCfgValue("login", "password", QString()) != stored) {
        QMessageBox::warning(this, tr("Warning"),
                             tr("The new password could not be stored. The password is unchanged."),
                             QMessageBox::Ok);
        return;
    }
    m_password = stored;
}

// The administrator password as the main window stores and reads it.
#include "mainwindow.h"

#include "admin_password.h"
#include "cfg_value.h"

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

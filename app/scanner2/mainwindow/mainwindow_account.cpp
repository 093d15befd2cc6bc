// The administrator password as the main window stores and reads it.
#include "mainwindow.h"

#include "admin_password.h"

QString MainWindow::passwordEncrypt(const QString& password)
{
    return admin_password::digest(password);
}

QString MainWindow::passwordDecrypt(const QString& stored)
{
    return admin_password::fromStored(stored);
}

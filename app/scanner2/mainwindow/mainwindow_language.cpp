// The language commands: they store the choice for the next start.
#include "mainwindow.h"

#include "cfg_value.h"

#include <QMessageBox>

void MainWindow::on_act_simpCN_triggered()
{
    switchLanguage(QStringLiteral("chinese"));
}

void MainWindow::on_act_tradCN_triggered()
{
    switchLanguage(QStringLiteral("chinese-trad"));
}

void MainWindow::on_act_English_triggered()
{
    switchLanguage(QStringLiteral("english"));
}

void MainWindow::switchLanguage(const QString& language)
{
    if (m_language == language) {
        return;
    }
    m_language = language;
    saveCfgValue("global", "language", language);
    QMessageBox::information(
        this, tr("tips"),
        tr("The language switch is successful and takes effect the next time the software is "
           "started!"),
        QMessageBox::Ok);
}

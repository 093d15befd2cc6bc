// The language menu: it stores the choice for the next start; the texts of
// the running process stay in the language it started with.
#include "mainwindow.h"
#include "ui_mainwindow.h"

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

void MainWindow::checkLanguageItem(const QString& language)
{
    ui->act_simpCN->setChecked(language == QLatin1String("chinese"));
    ui->act_tradCN->setChecked(language == QLatin1String("chinese-trad"));
    ui->act_English->setChecked(language == QLatin1String("english"));
}

void MainWindow::switchLanguage(const QString& language)
{
    if (m_language == language) {
        checkLanguageItem(language);
        return;
    }
    if (!saveCfgValue("global", "language", language)) {
        // The next start keeps the language stored before.
        checkLanguageItem(m_language);
        QMessageBox::warning(this, tr("tips"),
                             tr("The language could not be stored; the next start keeps the "
                                "language chosen before."),
                             QMessageBox::Ok);
        return;
    }
    m_language = language;
    checkLanguageItem(language);
    QMessageBox::information(
        this, tr("tips"),
        tr("The language switch is successful and takes effect the next time the software is "
           "started!"),
        QMessageBox::Ok);
}

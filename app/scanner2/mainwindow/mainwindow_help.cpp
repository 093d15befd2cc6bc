// The help menu's about box and help manual.
#include "mainwindow.h"

#include "about_info.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

// Each fact becomes its own rich-text paragraph, and the website and map entries are anchors, so
// the box shows them as clickable text.
void MainWindow::on_act_about_triggered()
{
    const QString mapLink = QStringLiteral("https://maps.pelmor.example/?q=Pelmor+Imaging");
    QString text = tr("<p>DriverVer: %1</p>").arg(about_info::appVersion(about_info::osName()));
    text += tr("<p>Vendor: %1</p>").arg(tr("Pelmor Imaging Ltd."));
    text += tr("<p>Copyright: %1</p>").arg(tr("All rights reserved by Pelmor Imaging Ltd."));
    text += tr("<p>Company website: <a href=\"%1\">%1</a></p>")
                .arg(QStringLiteral("https://www.pelmor.example/"));
    text += tr("<p>Company address: %1</p>").arg(tr("8 Harbour Road, Tavon"));
    text += tr("<p>Company telephone: %1</p>").arg(QStringLiteral("+1 555 0100"));
    // The two-argument arg fills %1 with the map link as the target and %2 with the translated
    // label that is shown.
    text += tr("<p>Company GPS: <a href=\"%1\">%2</a></p>").arg(mapLink, tr("Show on the map"));
    QMessageBox::about(this, tr("about %1").arg(windowTitle()), text);
}

void MainWindow::on_act_help_triggered()
{
    // The manual's path is derived from the executable's folder and the operating system's name.
    openHelpManual(
        about_info::helpManualPath(QCoreApplication::applicationDirPath(), about_info::osName()));
}

// A desktop without a program for PDF files opens nothing and says so only
// on stderr: the operator learns where the manual lies.
void MainWindow::openHelpManual(const QString& manual)
{
    // A path that does not exist, or that names a folder, gets a warning and nothing is opened.
    if (!QFileInfo(manual).isFile()) {
        QMessageBox::warning(this, tr("Error"),
                             tr("Document missing! It would be deleted or renamed."));
        return;
    }
    // The absolute path is shown with native separators, so that the operator can open the manual
    // by hand.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(manual))) {
        QMessageBox::warning(
            this, tr("Error"),
            tr("The help manual could not be opened. It is here:\n%1")
                .arg(QDir::toNativeSeparators(QFileInfo(manual).absoluteFilePath())));
    }
}

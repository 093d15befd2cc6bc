// Closing the window: refused while a device is being chosen or a scan
// runs, confirmed by the operator, then the run's page cache is removed.
#include "mainwindow.h"

#include "VersionDll.h"
#include "scan_intake.h"

#include <QCloseEvent>
#include <QDir>
#include <QMessageBox>

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_canClose) {
        event->ignore();
        return;
    }
    if (m_isScanning) {
        m_askBeforeClose = true;
        QMessageBox::warning(this, tr("Warning"),
                             tr("Device is Running!\nPlease finish scanning first."),
                             QMessageBox::Ok);
        event->ignore();
        return;
    }
    if (m_askBeforeClose && !confirmClose()) {
        event->ignore();
        return;
    }
    removeRunCache();
    m_versionDll->PostUserCloseInfo("Scanner", m_oemName.toUtf8().constData());
    event->accept();
}

bool MainWindow::confirmClose()
{
    const bool unsaved = hasUnsavedPages();
    const QString title = unsaved ? tr("Question") : tr("tips");
    const QString text = unsaved
                             ? tr("There are pictures that have not been saved.\nAre you sure to "
                                  "close?")
                             : tr("Are you sure to close?");
    return QMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool MainWindow::hasUnsavedPages() const
{
    return hasCachedPages() || m_modified;
}

// A scanned page not yet saved elsewhere still lies in the page cache.
bool MainWindow::hasCachedPages() const
{
    return containsCachedPage(listedFiles());
}

// Without a run id the folder would be the whole cache, the pages of
// earlier starts included.
void MainWindow::removeRunCache() const
{
    if (m_runId.isEmpty()) {
        return;
    }
    QDir runCache(m_intake->runCacheFolder());
    if (runCache.exists()) {
        runCache.removeRecursively();
    }
}

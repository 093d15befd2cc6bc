// The current list item and its shown page: the list's current-item change
// loads the first page of a newly current file, the page field moves within
// it, and files dropped on the list or the view join the list.
#include "mainwindow.h"

#include "nyimgthumb.h"
#include "nyimgview.h"
#include "nylineedit.h"
#include "page_loader.h"
#include "widget_statusbar.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

// Asks for page m_multiIndex of the current file; until it arrives the view
// is empty and no command can change what it shows.
void MainWindow::loadPage()
{
    showPageImage(nullptr);
    m_pageLoader->request(m_currFilePath, m_multiIndex);
}

// A newly current file: its page count comes with its first page.
void MainWindow::loadFirstPageOfNewFile()
{
    m_pageCount = 0;
    m_multiIndex = 0;
    loadPage();
}

// Centred over the view; clicks, wheel turns and drops pass through to it.
void MainWindow::createUnreadablePageNote()
{
    m_unreadablePageNote = new QLabel(tr("This page could not be read."), m_view);
    m_unreadablePageNote->setObjectName(QStringLiteral("lbl_unreadablePage"));
    m_unreadablePageNote->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_unreadablePageNote->setAlignment(Qt::AlignCenter);
    m_unreadablePageNote->setWordWrap(true);
    m_unreadablePageNote->hide();
    auto* layout = new QVBoxLayout(m_view);
    layout->addWidget(m_unreadablePageNote);
}

void MainWindow::showLoadedPage(LoadedPage& page)
{
    if (page.path != m_currFilePath) {
        return;
    }
    m_pageCount = pageCountAfter(page, m_pageCount);
    if (m_viewShowsIntake) {
        // A run's page took the view since; the finish shows this one again.
        updateActionStatus();
        return;
    }
    const bool loaded = page.image != nullptr;
    showPageImage(std::move(page.image));
    if (!loaded) {
        reportUnreadablePage(page);
        offerToDropLostFile(page.path);
    }
    updatePageInfo();
    updateStatusBarPixelInfo();
    updateActionStatus();
}

// The view takes the image over, or shows nothing for null; a note about
// the page shown before goes with it.
void MainWindow::showPageImage(nybase::ImagePtr image)
{
    if (image != nullptr) {
        m_view->adoptImage(image.release());
        takeShownPage(shownPage());
    } else {
        m_view->clearImage();
        m_wndStatusBar->setMousePosInfo(0, 0);
    }
    m_unreadablePageNote->hide();
    if (!m_unreadablePageText.isEmpty() &&
        m_wndStatusBar->deviceStatusInfo() == m_unreadablePageText) {
        clearStatusError();
    }
    m_unreadablePageText.clear();
    m_modified = false;
    m_viewShowsIntake = false;
}

// The view stays empty, so that no command works on the page.
void MainWindow::reportUnreadablePage(const LoadedPage& page)
{
    m_unreadablePageNote->show();
    // The name alone: a folder in front of it would push it out of the
    // status bar.
    m_unreadablePageText = tr("Page %1 of %2 could not be read")
                               .arg(page.index + 1)
                               .arg(QFileInfo(page.path).fileName());
    m_wndStatusBar->setDeviceStatusInfo(m_unreadablePageText, true);
}

void MainWindow::offerToDropLostFile(const QString& path)
{
    if (!QFileInfo(path).isFile() &&
        QMessageBox::question(this, tr("Question"), tr("file lost, remove it?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes &&
        path == m_currFilePath) {
        m_thumb->removeItem(m_currIndex, NyImgThumb::ThumbRemoveFlag_Default);
        m_scanIntoFiles.removeOne(path);
    }
}

void MainWindow::on_currItemChanged(int index)
{
    if (!leaveModifiedPage(index)) {
        returnToModifiedPage();
        return;
    }
    if (index == -1) {
        m_currFilePath.clear();
        m_currIndex = -1;
        m_pageCount = 0;
        m_multiIndex = -1;
        m_pageLoader->cancel();
        showPageImage(nullptr);
    } else {
        const QString oldFilePath = m_currFilePath;
        m_currIndex = index;
        m_thumb->getItemFileName(index, m_currFilePath);
        if (m_currFilePath != oldFilePath) {
            loadFirstPageOfNewFile();
        }
    }
    updatePageInfo();
    updateStatusBarPixelInfo();
    updateActionStatus();
}

void MainWindow::on_multiPageLineEditFinished()
{
    if (m_currIndex == -1 || m_pageCount <= 0) {
        return;
    }
    const int page = m_multiPageLineEdit->text().toInt() - 1;
    if (page >= 0 && page < m_pageCount) {
        showPage(page);
    } else {
        updateActionStatus();
    }
}

void MainWindow::on_thumbDrop(const QObject* source, const QStringList& fileNames, int pos)
{
    if (source == m_thumb) {
        m_thumb->moveItems(fileNames, pos);
    } else if (pos >= 0 && !m_isScanning) {
        addChosenFiles(fileNames, [pos] { return pos; });
    }
    updateLocalFileName();
}

// Files dropped during a scan are refused, as "Open..." is.
void MainWindow::on_viewerDrop(const QObject* source, const QStringList& fileNames)
{
    if (source != m_thumb && !m_isScanning) {
        addChosenFiles(fileNames, [] { return -1; });
    }
}

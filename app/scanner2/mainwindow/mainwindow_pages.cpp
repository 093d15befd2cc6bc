// The current list item and its shown page: the list's current-item change
// loads the first page of a newly current file, the page field moves within
// it, and files dropped on the list or the view join the list.
#include "mainwindow.h"

#include "nyimgthumb.h"
#include "nyimgview.h"
#include "nylineedit.h"
#include "page_loader.h"
#include "widget_imgproc_sidebar.h"
#include "widget_statusbar.h"

#include <QFileInfo>
#include <QMessageBox>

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

void MainWindow::showLoadedPage(LoadedPage& page)
{
    if (page.path != m_currFilePath) {
        return;
    }
    m_pageCount = page.pageCount;
    if (m_viewShowsIntake) {
        // A run's page took the view since; the finish shows this one again.
        updateActionStatus();
        return;
    }
    const bool loaded = page.image != nullptr;
    showPageImage(std::move(page.image));
    if (!loaded && !QFileInfo(page.path).isFile() &&
        QMessageBox::question(this, tr("Question"), tr("file lost, remove it?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes &&
        page.path == m_currFilePath) {
        m_thumb->removeItem(m_currIndex, NyImgThumb::ThumbRemoveFlag_Default);
        m_scanIntoFiles.removeOne(page.path);
    }
    updatePageInfo();
    updateStatusBarPixelInfo();
    updateActionStatus();
}

// The view takes the image over, or shows nothing for null; the side bar
// gets its own copy to adjust.
void MainWindow::showPageImage(nybase::ImagePtr image)
{
    if (image != nullptr) {
        m_view->adoptImage(image.release());
        m_sideBar->setImage(shownPage());
        m_sideBar->enableUI(false);
        m_sideBarAdjusting = false;
    } else {
        m_view->clearImage();
        m_wndStatusBar->setMousePosInfo(0, 0);
    }
    m_modified = false;
    m_viewShowsIntake = false;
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
    } else if (pos >= 0) {
        addChosenFiles(fileNames, pos);
    }
    updateLocalFileName();
}

void MainWindow::on_viewerDrop(const QObject* source, const QStringList& fileNames)
{
    if (source != m_thumb) {
        addChosenFiles(fileNames, -1);
    }
}

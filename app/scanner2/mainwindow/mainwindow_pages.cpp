// The current list item and its shown page: the list's current-item change
// loads the first page of a newly current file, the page field moves within
// it, and files dropped on the list or the view join the list.
#include "mainwindow.h"

#include "nyimgthumb.h"
#include "nyimgview.h"
#include "nylineedit.h"
#include "std_string.h"
#include "widget_imgproc_sidebar.h"
#include "widget_statusbar.h"

#include <QFileInfo>
#include <QMessageBox>

namespace {

// A reader of the current file: the one the window holds open while a newly
// current file is read, else one of its own that goes with it.
class CurrentFileReader
{
public:
    CurrentFileReader(NyImgFmtReader held, const QString& heldPath, const QString& path)
        : m_reader(heldPath == path ? held : nullptr)
    {
        if (m_reader == nullptr &&
            NyImgFmt_OpenImageReader(getStdString(path).c_str(), 0, &m_own) == NYBASE_ERR_OK) {
            m_reader = m_own;
        }
    }
    ~CurrentFileReader()
    {
        if (m_own != nullptr) {
            NyImgFmt_CloseImageReader(m_own);
        }
    }
    CurrentFileReader(const CurrentFileReader&) = delete;
    CurrentFileReader& operator=(const CurrentFileReader&) = delete;

    NyImgFmtReader get() const { return m_reader; }

private:
    NyImgFmtReader m_reader = nullptr;
    NyImgFmtReader m_own = nullptr;
};

} // namespace

NyImage MainWindow::createImage()
{
    Q_ASSERT(m_currIndex != -1 && !m_currFilePath.isEmpty() && m_multiIndex != -1);
    const CurrentFileReader reader(m_heldReader, m_heldReaderPath, m_currFilePath);
    if (reader.get() == nullptr) {
        return nullptr;
    }
    NyImage image = nullptr;
    NyImgFmt_LoadImageFromReader(reader.get(), static_cast<NyUInt>(m_multiIndex), nullptr, 0,
                                 NYBASE_IMGORIGIN_TOP, &image);
    return image;
}

int MainWindow::getMultiPageCount()
{
    Q_ASSERT(m_currIndex != -1 && !m_currFilePath.isEmpty());
    const CurrentFileReader reader(m_heldReader, m_heldReaderPath, m_currFilePath);
    if (reader.get() == nullptr) {
        return 0;
    }
    NyUInt count = 0;
    NyImgFmt_GetImagePageCount(reader.get(), &count);
    return static_cast<int>(count);
}

// Reads the page count and the first page of a newly current file through
// one reader, so that a long document is parsed once, not twice.
void MainWindow::loadFirstPageOfNewFile()
{
    NyImgFmt_OpenImageReader(getStdString(m_currFilePath).c_str(), 0, &m_heldReader);
    m_heldReaderPath = m_currFilePath;
    m_pageCount = getMultiPageCount();
    m_multiIndex = 0;
    loadPage();
    if (m_heldReader != nullptr) {
        NyImgFmt_CloseImageReader(m_heldReader);
        m_heldReader = nullptr;
    }
    m_heldReaderPath.clear();
}

// Shows page m_multiIndex of the current file; the side bar gets its own
// copy to adjust.
void MainWindow::loadPage()
{
    NyImage image = createImage();
    if (image != nullptr) {
        m_view->addImage(image);
        m_sideBar->setImage(image);
        m_sideBar->enableUI(false);
        m_sideBarAdjusting = false;
        NyBase_DestroyImage(image);
    } else {
        m_view->clearImage();
        m_wndStatusBar->setMousePosInfo(0, 0);
    }
    m_modified = false;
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
        m_view->clearImage();
        m_wndStatusBar->setMousePosInfo(0, 0);
        m_modified = false;
    } else {
        const QString oldFilePath = m_currFilePath;
        m_currIndex = index;
        m_thumb->getItemFileName(index, m_currFilePath);
        if (m_currFilePath != oldFilePath) {
            loadFirstPageOfNewFile();
            NyImage shown = nullptr;
            m_view->getImage(&shown);
            if (shown == nullptr && !QFileInfo(m_currFilePath).isFile() &&
                QMessageBox::question(this, tr("Question"), tr("file lost, remove it?"),
                                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
                const QString lost = m_currFilePath;
                m_thumb->removeItem(index, NyImgThumb::ThumbRemoveFlag_Default);
                m_scanIntoFiles.removeOne(lost);
            }
        }
    }
    int count = 0;
    m_thumb->getItemCount(&count);
    m_wndStatusBar->setPageInfo(count, m_currIndex);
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
    } else {
        m_thumb->insertItems(fileNames, pos, false, true);
    }
    updateLocalFileName();
}

void MainWindow::on_viewerDrop(const QObject* source, const QStringList& fileNames)
{
    if (source != m_thumb) {
        m_thumb->addItems(fileNames, true);
    }
}

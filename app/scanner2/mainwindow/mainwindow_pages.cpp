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

// An open reader of one file, closed when it goes; empty when the file
// cannot be opened.
class FileReader
{
public:
    explicit FileReader(const QString& path)
    {
        if (NyImgFmt_OpenImageReader(getStdString(path).c_str(), 0, &m_reader) != NYBASE_ERR_OK) {
            m_reader = nullptr;
        }
    }
    ~FileReader()
    {
        if (m_reader != nullptr) {
            NyImgFmt_CloseImageReader(m_reader);
        }
    }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    NyImage page(int index) const
    {
        NyImage image = nullptr;
        if (m_reader != nullptr) {
            NyImgFmt_LoadImageFromReader(m_reader, static_cast<NyUInt>(index), nullptr, 0,
                                         NYBASE_IMGORIGIN_TOP, &image);
        }
        return image;
    }

    int pageCount() const
    {
        NyUInt count = 0;
        if (m_reader != nullptr) {
            NyImgFmt_GetImagePageCount(m_reader, &count);
        }
        return static_cast<int>(count);
    }

private:
    NyImgFmtReader m_reader = nullptr;
};

} // namespace

NyImage MainWindow::createImage()
{
    Q_ASSERT(m_currIndex != -1 && !m_currFilePath.isEmpty() && m_multiIndex != -1);
    return FileReader(m_currFilePath).page(m_multiIndex);
}

int MainWindow::getMultiPageCount()
{
    Q_ASSERT(m_currIndex != -1 && !m_currFilePath.isEmpty());
    return FileReader(m_currFilePath).pageCount();
}

// Reads the page count and the first page of a newly current file through
// one reader, so that a long document is parsed once, not twice.
void MainWindow::loadFirstPageOfNewFile()
{
    const FileReader reader(m_currFilePath);
    m_pageCount = reader.pageCount();
    m_multiIndex = 0;
    showPageImage(reader.page(m_multiIndex));
}

// Shows page m_multiIndex of the current file; the side bar gets its own
// copy to adjust.
void MainWindow::loadPage()
{
    showPageImage(createImage());
}

// Takes the image, which may be null for a page that did not load.
void MainWindow::showPageImage(NyImage image)
{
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
        showPageImage(nullptr);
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

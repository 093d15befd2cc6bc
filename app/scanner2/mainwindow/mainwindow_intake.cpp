// Pages of a running scan: copied on the scan worker, written to their files
// by the page write queue, then handed to the GUI thread by name in the
// order scanned, where they join the list and the view.
#include "mainwindow.h"

#include "NySane.h"
#include "device_user.h"
#include "dialog_abnormalimage.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "page_cache_path.h"
#include "page_write_queue.h"
#include "scan_rules.h"
#include "std_string.h"

#include <QDebug>

#include <memory>
#include <utility>

namespace {

// Pages kept in memory for a later write: a full disk must not fill the
// memory as well.
constexpr size_t kMaxUnwrittenPages = 16;

class ImageLockGuard
{
public:
    explicit ImageLockGuard(NyLock lock) : m_lock(lock) { NyBase_EnterLock(m_lock); }
    ~ImageLockGuard() { NyBase_LeaveLock(m_lock); }
    ImageLockGuard(const ImageLockGuard&) = delete;
    ImageLockGuard& operator=(const ImageLockGuard&) = delete;

private:
    NyLock m_lock;
};

double secondsSince(uint64_t start)
{
    uint64_t now = 0;
    double seconds = 0;
    NyBase_GetTickCount(&now);
    NyBase_GetIntervalSeconds(start, now, &seconds);
    return seconds;
}

} // namespace

void MainWindow::on_scanWorkingEvent()
{
    m_thumb->reloadAllItems();
    m_view->enableHighQuality(false);
    m_isScanning = true;
    updateActionStatus();
    if (m_saveParam.isOcr && isScanIntoRun(m_scanType)) {
        startOcrThread();
    }
}

void MainWindow::on_newImage(void* image)
{
    auto page = static_cast<NyImage>(image);
    const int number = ++m_runPageCount;
    uint64_t start = 0;
    NyBase_GetTickCount(&start);
    qDebug("on_newImage start, m_currScanCount=%d", m_currScanCount.load());
    auto intake = std::make_shared<IntakePage>();
    intake->number = number;
    intake->owned = NyBase_CloneImage(page, 0, 0, &intake->image) == NYBASE_ERR_OK;
    if (!intake->owned) {
        intake->image = page;
    }
    queueIntake(intake);
    if (!intake->owned) {
        // No memory for a copy: the device's own page is taken in before the
        // worker goes on, which frees it.
        m_pageWrites->waitUntilIdle();
    }
    qDebug("on_newImage end, m_currScanCount=%d, seconds=%f", m_currScanCount.load(),
           secondsSince(start));
}

MainWindow::IntakePage::~IntakePage()
{
    if (owned) {
        NyBase_DestroyImage(image);
    }
}

// The page it replaces is freed outside the lock, which the GUI thread takes
// to show the latest page.
void MainWindow::replaceLatestPage(NyImage page)
{
    {
        ImageLockGuard guard(m_imageLock);
        std::swap(page, m_scanImage);
    }
    NyBase_DestroyImage(page);
}

// A written copy goes on to the view instead of being copied once more; the
// device's own page, which goes with the worker, is copied.
void MainWindow::showWrittenPage(IntakePage& page)
{
    NyImage shown = nullptr;
    if (page.owned) {
        shown = std::exchange(page.image, nullptr);
    } else {
        NyBase_CloneImage(page.image, 0, 0, &shown);
    }
    replaceLatestPage(shown);
}

QString MainWindow::getCacheFileName(NyImage image)
{
    const QString folder = pageCachePath() + m_runId + QStringLiteral("/");
    NyBase_CreateDir(getStdString(folder).c_str());
    const QString suffix = imageTypeOf(image) == NYBASE_IMGTYPE_BINARY ? QStringLiteral(".bmp")
                                                                       : QStringLiteral(".jpg");
    return getStdFileName(folder + newUuidText() + suffix);
}

bool MainWindow::writeCachePage(NyImage image, const QString& fileName)
{
    const NyImgFmtSaveInfo record{100, 5, 0};
    return NyImgFmt_SaveImage(image, 0, &record, getStdString(fileName).c_str()) == NYBASE_ERR_OK;
}

// Cache pages are encoded side by side; a scan-into page's name, number and
// file depend on the pages before it, so its whole intake runs in order.
void MainWindow::queueIntake(const std::shared_ptr<IntakePage>& page)
{
    if (isScanIntoRun(m_scanType)) {
        m_pageWrites->submit(nullptr, [this, page] { takeIntoScanInto(*page); });
        return;
    }
    const QString fileName = getCacheFileName(page->image);
    m_pageWrites->submit(
        [page, fileName] { page->written = writeCachePage(page->image, fileName); },
        [this, page, fileName] {
            if (!page->written) {
                keepUnwritten(*page);
            }
            showWrittenPage(*page);
            if (page->written) {
                emit post_new_image(fileName);
            }
        });
}

// The run goes on; the finish writes the page to the page cache or tells
// the operator that it was lost.
void MainWindow::keepUnwritten(const IntakePage& page)
{
    NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "MainWindow::on_newImage: page %d was not written",
                     page.number);
    NyImage copy = nullptr;
    if (m_unwrittenPages.size() < kMaxUnwrittenPages &&
        NyBase_CloneImage(page.image, 0, 0, &copy) == NYBASE_ERR_OK) {
        m_unwrittenPages.push_back({copy, page.number});
    } else {
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "MainWindow::on_newImage: page %d is lost",
                         page.number);
        ++m_lostPages;
    }
}

// Only a page that the list took advances the run's place in the list.
void MainWindow::on_post_new_image(const QString& fileName)
{
    uint64_t start = 0;
    NyBase_GetTickCount(&start);
    qDebug("on_post_new_image start, m_currScanCount=%d", m_currScanCount.load());

    int before = 0;
    m_thumb->getItemCount(&before);
    const int insertPos = m_scanInsertPos.load();
    if (insertPos == -1) {
        m_thumb->addItem(fileName, false);
    } else {
        m_thumb->insertItem(fileName, insertPos, false);
    }
    int after = 0;
    m_thumb->getItemCount(&after);
    const bool taken = after > before;
    QString listed;
    if (taken) {
        m_scanLastIndex = insertPos == -1 ? after - 1 : insertPos;
        m_thumb->getItemFileName(m_scanLastIndex, listed);
        if (insertPos != -1) {
            m_scanInsertPos = insertPos + 1;
        }
    } else {
        NyBase_WriteInfo(NYBASE_INFOTYPE_WARNING,
                         "MainWindow::on_post_new_image: the list refused a scanned file");
    }
    showLatestPage();

    if (taken && m_scanType == ScanType_ScanInto) {
        m_scanIntoFiles.append(listed);
    } else if (taken && m_scanType == ScanType_InsertScanInto) {
        (insertPos == -1 ? m_scanIntoFiles : m_insertFiles).append(listed);
    }
    qDebug("on_post_new_image end, m_currScanCount=%d, seconds=%f", m_currScanCount.load(),
           secondsSince(start));
    ++m_currScanCount;
    postToOcr(fileName);
}

void MainWindow::on_preview_image()
{
    showLatestPage();
}

// The view takes the worker's clone over instead of copying a page of tens
// of megabytes on this thread; names that arrive after it (pages come faster
// than they are shown) find no clone and leave the newest page shown.
void MainWindow::showLatestPage()
{
    NyImage latest = nullptr;
    {
        ImageLockGuard guard(m_imageLock);
        std::swap(latest, m_scanImage);
    }
    if (latest != nullptr) {
        m_view->adoptImage(latest);
        // An edit of the page shown before does not carry over to this one.
        m_viewShowsIntake = true;
        m_modified = false;
    }
    updatePageInfo();
    updateStatusBarPixelInfo();
}

void MainWindow::on_abnormalImage(void* image, std::atomic<NyUInt>* result)
{
    Dialog_AbnormalImage dialog(static_cast<NyImage>(image), this);
    dialog.exec();
    result->store(static_cast<NyUInt>(dialog.getResult()));
}

void MainWindow::on_clearRes()
{
    if (m_devUser != nullptr) {
        m_devUser->Clear();
    }
}

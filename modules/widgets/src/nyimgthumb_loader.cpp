// The loader threads of the thumbnail list and their queue: files are read
// at a reduced size and scaled off the GUI thread, several at a time, and
// each thumbnail reaches its item under the items lock.
#include "detached_work.h"
#include "image_to_qimage.h"
#include "nyimgthumb.h"
#include "nyimgthumb_lock.h"
#include "std_string.h"

#include "NyImgFmt.h"
#include "image_ptr.h"

#include <QSet>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The picture scaled to exactly the target size; a deep copy when it has
// that size already, since the source may wrap a page that is freed next.
std::unique_ptr<QImage> scaledCopy(const QImage& picture, QSize target)
{
    auto thumbnail = std::make_unique<QImage>(
        picture.size() == target
            ? picture.copy()
            : picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    if (thumbnail->isNull()) {
        return nullptr;
    }
    return thumbnail;
}

// Loaders and their reads yield the processor to the GUI thread, so that
// the list keeps painting smoothly while they work (a nice value is per
// thread on Linux).
void yieldToTheGuiThread()
{
    constexpr int kLoaderNice = 10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kLoaderNice);
}

// One reduced read of a file, on a thread of its own, so that the list can
// go without waiting for it: a crafted page can take a minute to draw.
struct ReducedRead
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    nybase::ImagePtr page;
    NyImgFmtLoadInfo info{};
};

std::shared_ptr<ReducedRead> startReducedRead(const QString& name, NyUInt minSide)
{
    auto read = std::make_shared<ReducedRead>();
    startDetachedWork([read, file = getStdString(name), minSide] {
        yieldToTheGuiThread();
        NyImage loaded = nullptr;
        NyImgFmtLoadInfo info{};
        NyImgFmt_LoadReducedImage(file.c_str(), 0, minSide, &info, NYBASE_IMGTYPE_RGB,
                                  NYBASE_IMGORIGIN_TOP, &loaded);
        nybase::ImagePtr page(loaded);
        const std::lock_guard<std::mutex> lock(read->mutex);
        read->page = std::move(page);
        read->info = info;
        read->done = true;
        read->ended.notify_all();
    });
    return read;
}

} // namespace

QSize NyImgThumb::thumbnailSize(QSize pictureSize, int size)
{
    const int width = pictureSize.width();
    const int height = pictureSize.height();
    if (width <= size && height <= size) {
        return pictureSize;
    }
    if (width < height) {
        return QSize(width * size / height, size);
    }
    return QSize(size, height * size / width);
}

std::unique_ptr<QImage> NyImgThumb::createItemImage(const QImage& srcImage, int size)
{
    return scaledCopy(srcImage, thumbnailSize(srcImage.size(), size));
}

std::unique_ptr<QImage> NyImgThumb::createItemImage(NyImage image, int size)
{
    const QImage wrapped = imageToQImage(image, OneBitImage::AsGray);
    if (wrapped.isNull()) {
        return nullptr;
    }
    return createItemImage(wrapped, size);
}

void NyImgThumb::startLoaders()
{
    const int loaders = std::max(1, QThread::idealThreadCount() - 1);
    for (int i = 0; i < loaders; ++i) {
        auto slot = std::make_unique<LoaderSlot>();
        slot->list = this;
        if (NyBase_OpenThread(ThreadFunc, slot.get(), &slot->thread) == NYBASE_ERR_OK) {
            m_loaders.push_back(std::move(slot));
        }
    }
}

// Each loader that ends passes the wake-up on to the next one waiting.
void NyImgThumb::stopLoaders()
{
    m_stopThread = true;
    NyBase_SetEvent(m_loadEvent);
    for (const auto& slot : m_loaders) {
        NyBase_CloseThread(slot->thread);
    }
}

void NyImgThumb::ThreadFunc(NyThread /*thread*/, void* param)
{
    auto* slot = static_cast<LoaderSlot*>(param);
    slot->list->runLoader(*slot);
}

void NyImgThumb::runLoader(LoaderSlot& slot)
{
    yieldToTheGuiThread();
    while (!m_stopThread) {
        const QString name = takeQueuedName(slot);
        if (name.isEmpty()) {
            NyBase_WaitEvent(m_loadEvent);
            continue;
        }
        finishLoad(slot, name, loadThumbnail(name));
    }
    NyBase_SetEvent(m_loadEvent);
}

// A name left in the queue wakes the next loader, so that all of them work.
QString NyImgThumb::takeQueuedName(LoaderSlot& slot)
{
    QString name;
    bool more = false;
    {
        ThumbLockGuard guard(m_queueLock);
        if (m_loadQueue.empty()) {
            return QString();
        }
        slot.loadingName = m_loadQueue.front();
        name = slot.loadingName;
        m_loadQueue.pop_front();
        more = !m_loadQueue.empty();
    }
    if (more) {
        NyBase_SetEvent(m_loadEvent);
    }
    return name;
}

// The page is read reduced (JPEG by DCT scaling, PDF rendered small) to no
// less than twice the thumbnail's side, so that the last step still averages
// over the picture rather than resampling it nearly one to one (an A4 page
// at 300 dpi comes at 1/8 for items up to 219 pixels, at 1/4 above). The item learns the
// page's full size. Answers whether the thumbnail reached an item.
bool NyImgThumb::loadThumbnail(const QString& name)
{
    int size = 0;
    {
        ThumbLockGuard guard(m_sizeLock);
        size = m_itemSize;
    }
    // A list that goes leaves the read to end on its own.
    constexpr auto kStopCheck = std::chrono::milliseconds(50);
    const std::shared_ptr<ReducedRead> read = startReducedRead(name, static_cast<NyUInt>(2 * size));
    nybase::ImagePtr page;
    NyImgFmtLoadInfo info{};
    {
        std::unique_lock<std::mutex> lock(read->mutex);
        while (!read->done) {
            if (m_stopThread) {
                return false;
            }
            read->ended.wait_for(lock, kStopCheck);
        }
        page = std::move(read->page);
        info = read->info;
    }
    if (page == nullptr) {
        return false;
    }
    const QImage wrapped = imageToQImage(page.get(), OneBitImage::AsGray);
    const QSize pictureSize(static_cast<int>(info.width), static_cast<int>(info.height));
    std::unique_ptr<QImage> thumbnail =
        wrapped.isNull() ? nullptr : scaledCopy(wrapped, thumbnailSize(pictureSize, size));
    // The page is not kept a moment longer than needed.
    page.reset();
    if (thumbnail == nullptr) {
        return false;
    }
    bool stored = false;
    {
        ThumbLockGuard guard(m_itemsLock);
        const int index = findIndex(name);
        if (index >= 0) {
            NyImgThumbItem& item = *m_frontItems[static_cast<size_t>(index)];
            item.width = pictureSize.width();
            item.height = pictureSize.height();
            item.thumbnail = std::move(thumbnail);
            stored = true;
        }
    }
    emit updateItem();
    return stored;
}

// A file renamed while it was read has lost this result; its new name is
// read next unless it is queued or read already.
void NyImgThumb::finishLoad(LoaderSlot& slot, const QString& name, bool stored)
{
    ThumbLockGuard guard(m_queueLock);
    const QString current = slot.loadingName;
    slot.loadingName.clear();
    slot.lostName = !stored && current == name ? name : QString();
    if (stored || current == name || isLoading(current)) {
        return;
    }
    if (std::find(m_loadQueue.begin(), m_loadQueue.end(), current) == m_loadQueue.end()) {
        m_loadQueue.push_front(current);
    }
}

bool NyImgThumb::isLoading(const QString& name) const
{
    return std::any_of(m_loaders.begin(), m_loaders.end(),
                       [&name](const auto& slot) { return slot->loadingName == name; });
}

void NyImgThumb::queueFirst(const std::vector<QString>& names)
{
    if (names.empty()) {
        return;
    }
    const QSet<QString> first(names.begin(), names.end());
    ThumbLockGuard guard(m_queueLock);
    std::stable_partition(m_loadQueue.begin(), m_loadQueue.end(),
                          [&first](const QString& name) { return first.contains(name); });
}

void NyImgThumb::queueAtBack(const QString& name)
{
    {
        ThumbLockGuard guard(m_queueLock);
        m_loadQueue.push_back(name);
    }
    NyBase_SetEvent(m_loadEvent);
}

void NyImgThumb::queueAtFront(const QString& name)
{
    {
        ThumbLockGuard guard(m_queueLock);
        const auto queued = std::find(m_loadQueue.begin(), m_loadQueue.end(), name);
        if (queued != m_loadQueue.end()) {
            m_loadQueue.erase(queued);
        }
        m_loadQueue.push_front(name);
    }
    NyBase_SetEvent(m_loadEvent);
}

void NyImgThumb::dequeue(const QString& name)
{
    ThumbLockGuard guard(m_queueLock);
    const auto queued = std::find(m_loadQueue.begin(), m_loadQueue.end(), name);
    if (queued != m_loadQueue.end()) {
        m_loadQueue.erase(queued);
    }
}

void NyImgThumb::queueEveryItem()
{
    {
        ThumbLockGuard guard(m_queueLock);
        m_loadQueue.clear();
        for (const auto& item : m_frontItems) {
            m_loadQueue.push_back(item->fileName);
        }
    }
    NyBase_SetEvent(m_loadEvent);
}

void NyImgThumb::clearQueue()
{
    ThumbLockGuard guard(m_queueLock);
    m_loadQueue.clear();
}

// Runs after the item took its new name. A load of the old name that is
// still running gives its result to nobody, so its loader reads the new name
// when it is done; a load that just missed the item is made good by reading
// the new name.
void NyImgThumb::noteRename(const QString& oldName, const QString& newName, bool refresh)
{
    bool wake = false;
    {
        ThumbLockGuard guard(m_queueLock);
        bool readAgain = refresh;
        bool loading = false;
        for (const auto& slot : m_loaders) {
            if (slot->loadingName == oldName) {
                slot->loadingName = newName;
                loading = true;
            }
        }
        for (const auto& slot : m_loaders) {
            if (!loading && slot->lostName == oldName) {
                slot->lostName.clear();
                readAgain = true;
            }
        }
        const auto queued = std::find(m_loadQueue.begin(), m_loadQueue.end(), oldName);
        if (loading || !readAgain) {
            if (queued != m_loadQueue.end()) {
                *queued = newName;
            }
        } else {
            if (queued != m_loadQueue.end()) {
                m_loadQueue.erase(queued);
            }
            m_loadQueue.push_front(newName);
            wake = true;
        }
    }
    if (wake) {
        NyBase_SetEvent(m_loadEvent);
    }
}

int NyImgThumb::findIndex(const QString& name) const
{
    for (size_t i = 0; i < m_frontItems.size(); ++i) {
        if (m_frontItems[i]->fileName == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

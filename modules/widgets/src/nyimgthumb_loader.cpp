// The loader thread of the thumbnail list and its queue: files are read and
// scaled off the GUI thread, one at a time, and each thumbnail reaches its
// item under the items lock.
#include "nyimgthumb.h"
#include "nyimgthumb_lock.h"
#include "std_string.h"

#include "NyImgFmt.h"
#include "image_ptr.h"

#include <algorithm>

namespace {

// The page wrapped without copying; empty for the types that give no
// thumbnail.
QImage wrapImage(NyImage image)
{
    NyImageInfo info{};
    NyByte* data = nullptr;
    if (NyBase_GetImageInfo(image, &info) != NYBASE_ERR_OK ||
        NyBase_GetImageData(image, &data) != NYBASE_ERR_OK) {
        return QImage();
    }
    const int width = static_cast<int>(info.width);
    const int height = static_cast<int>(info.height);
    const int stride = static_cast<int>(info.widthStep);
    switch (info.type) {
    case NYBASE_IMGTYPE_BINARY: {
        QImage mono(data, width, height, stride, QImage::Format_Mono);
        mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        return mono.convertToFormat(QImage::Format_Grayscale8);
    }
    case NYBASE_IMGTYPE_GRAY:
        return QImage(data, width, height, stride, QImage::Format_Grayscale8);
    case NYBASE_IMGTYPE_RGB:
        return QImage(data, width, height, stride, QImage::Format_RGB888);
    case NYBASE_IMGTYPE_RGBA:
        return QImage(data, width, height, stride, QImage::Format_RGBA8888);
    default:
        return QImage();
    }
}

} // namespace

std::unique_ptr<QImage> NyImgThumb::createItemImage(const QImage& srcImage, int size)
{
    const int width = srcImage.width();
    const int height = srcImage.height();
    std::unique_ptr<QImage> thumbnail;
    if (width <= size && height <= size) {
        // A deep copy: the source may wrap a page that is freed next.
        thumbnail = std::make_unique<QImage>(srcImage.copy());
    } else if (width < height) {
        thumbnail = std::make_unique<QImage>(srcImage.scaled(
            width * size / height, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        thumbnail = std::make_unique<QImage>(srcImage.scaled(
            size, height * size / width, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    if (thumbnail->isNull()) {
        return nullptr;
    }
    return thumbnail;
}

std::unique_ptr<QImage> NyImgThumb::createItemImage(NyImage image, int size)
{
    const QImage wrapped = wrapImage(image);
    if (wrapped.isNull()) {
        return nullptr;
    }
    return createItemImage(wrapped, size);
}

void NyImgThumb::ThreadFunc(NyThread /*thread*/, void* param)
{
    static_cast<NyImgThumb*>(param)->runLoader();
}

void NyImgThumb::runLoader()
{
    while (!m_stopThread) {
        const QString name = takeQueuedName();
        if (name.isEmpty()) {
            NyBase_WaitEvent(m_loadEvent);
            continue;
        }
        loadThumbnail(name);
    }
}

QString NyImgThumb::takeQueuedName()
{
    ThumbLockGuard guard(m_queueLock);
    if (m_loadQueue.empty()) {
        return QString();
    }
    m_loadingName = m_loadQueue.front();
    m_loadQueue.pop_front();
    return m_loadingName;
}

void NyImgThumb::loadThumbnail(const QString& name)
{
    NyImage loaded = nullptr;
    NyImgFmt_LoadImage(getStdString(name).c_str(), 0, nullptr, NYBASE_IMGTYPE_RGB,
                       NYBASE_IMGORIGIN_TOP, &loaded);
    nybase::ImagePtr page(loaded);
    bool stored = false;
    if (page != nullptr) {
        int size = 0;
        {
            ThumbLockGuard guard(m_sizeLock);
            size = m_itemSize;
        }
        std::unique_ptr<QImage> thumbnail = createItemImage(page.get(), size);
        NyImageInfo info{};
        NyBase_GetImageInfo(page.get(), &info);
        // The full page is not kept a moment longer than needed.
        page.reset();
        if (thumbnail != nullptr) {
            {
                ThumbLockGuard guard(m_itemsLock);
                const int index = findIndex(name);
                if (index >= 0) {
                    NyImgThumbItem& item = *m_frontItems[static_cast<size_t>(index)];
                    item.width = static_cast<int>(info.width);
                    item.height = static_cast<int>(info.height);
                    item.thumbnail = std::move(thumbnail);
                    stored = true;
                }
            }
            emit updateItem();
        }
    }
    finishLoad(name, stored);
}

// A file renamed while it was read has lost this result; its new name is
// read next unless it is queued already.
void NyImgThumb::finishLoad(const QString& name, bool stored)
{
    ThumbLockGuard guard(m_queueLock);
    const QString current = m_loadingName;
    m_loadingName.clear();
    m_lostName = !stored && current == name ? name : QString();
    if (stored || current == name) {
        return;
    }
    if (std::find(m_loadQueue.begin(), m_loadQueue.end(), current) == m_loadQueue.end()) {
        m_loadQueue.push_front(current);
    }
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
// still running, or that just missed the item, is made good by reading the
// new name.
void NyImgThumb::noteRename(const QString& oldName, const QString& newName, bool refresh)
{
    bool wake = refresh;
    {
        ThumbLockGuard guard(m_queueLock);
        bool readAgain = refresh;
        if (m_loadingName == oldName) {
            m_loadingName = newName;
        } else if (m_lostName == oldName) {
            m_lostName.clear();
            readAgain = true;
        }
        const auto queued = std::find(m_loadQueue.begin(), m_loadQueue.end(), oldName);
        if (!readAgain) {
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

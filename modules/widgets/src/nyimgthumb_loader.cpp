// What the thumbnail list reads from a file, off its thread, and how each
// thumbnail reaches its item.
#include "image_to_qimage.h"
#include "nyimgthumb.h"
#include "std_string.h"
#include "stoppable_read.h"
#include "thumb_load_queue.h"

#include "NyImgFmt.h"
#include "image_ptr.h"

#include <QThread>

#include <algorithm>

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

// The page is read reduced (JPEG by DCT scaling, PDF rendered small) to no
// less than twice the thumbnail's side, so that the last step still averages
// over the picture rather than resampling it nearly one to one (an A4 page
// at 300 dpi comes at 1/8 for items up to 219 pixels, at 1/4 above). The item
// learns the page's full size; the page is not kept a moment longer than
// needed.
ThumbLoaded readThumbnail(const QString& name, int size, StoppableRead& stoppable)
{
    ThumbLoaded loaded;
    loaded.name = name;
    NyImage read = nullptr;
    NyImgFmtLoadInfo info{};
    if (NyImgFmtReader reader = stoppable.open(getStdString(name))) {
        NyImgFmt_LoadReducedImageFromReader(reader, 0, static_cast<NyUInt>(2 * size), &info,
                                            NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_TOP, &read);
        stoppable.close(reader);
    }
    const nybase::ImagePtr page(read);
    if (page == nullptr) {
        return loaded;
    }
    const QImage wrapped = imageToQImage(page.get(), OneBitImage::AsGray);
    loaded.pictureSize = QSize(static_cast<int>(info.width), static_cast<int>(info.height));
    if (!wrapped.isNull()) {
        loaded.thumbnail = scaledCopy(wrapped, NyImgThumb::thumbnailSize(loaded.pictureSize, size));
    }
    return loaded;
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

std::unique_ptr<ThumbLoadQueue> NyImgThumb::makeLoadQueue()
{
    const int workers = std::max(1, QThread::idealThreadCount() - 1);
    return std::make_unique<ThumbLoadQueue>(
        workers, m_itemSize, readThumbnail,
        [this](ThumbLoaded& loaded) { storeThumbnail(loaded); });
}

void NyImgThumb::storeThumbnail(ThumbLoaded& loaded)
{
    const int index = findIndex(loaded.name);
    if (loaded.thumbnail == nullptr || index < 0) {
        return;
    }
    NyImgThumbItem& item = *m_frontItems[static_cast<size_t>(index)];
    item.width = loaded.pictureSize.width();
    item.height = loaded.pictureSize.height();
    item.thumbnail = std::move(loaded.thumbnail);
    update();
}

void NyImgThumb::queueEveryItem()
{
    std::vector<QString> names;
    names.reserve(m_frontItems.size());
    for (const auto& item : m_frontItems) {
        names.push_back(item->fileName);
    }
    m_loads->replaceAll(names);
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

/*
 * A filler thread makes page images of the current shape ahead of time until depth spares are
 * held. copyOf takes one and copies the page into it, and any change of shape discards the old
 * spares. All shared state is under m_lock. m_wanted wakes the filler when a spare is taken, the
 * shape changes or the stock stops. Images are created and destroyed outside the lock so other
 * callers do not wait on that work.
 */
#include "page_stock.h"

namespace {

// One write a memory page makes the system clear it now, off the worker.
constexpr size_t kMemoryPage = 4096;

void destroyAll(std::vector<NyImage>& images)
{
    for (NyImage image : images) {
        NyBase_DestroyImage(image);
    }
    images.clear();
}

} // namespace

// The filler starts here, after m_depth and the other members declared before m_filler are set,
// because it reads them at once.
PageStock::PageStock(size_t depth) : m_depth(depth), m_filler([this] { fill(); }) {}

PageStock::~PageStock()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    // The filler wakes, sees m_stopping and returns; the spares are freed only after join, so it
    // cannot push one afterwards.
    m_wanted.notify_one();
    m_filler.join();
    destroyAll(m_spares);
}

bool PageStock::Shape::operator==(const Shape& other) const
{
    return width == other.width && height == other.height && type == other.type &&
           origin == other.origin;
}

PageStock::Shape PageStock::shapeOf(NyImage image)
{
    NyImageInfo info{};
    if (NyBase_GetImageInfo(image, &info) != NYBASE_ERR_OK) {
        // An unreadable image gets the empty shape, whose width 0 makes wantsSpare false.
        return {};
    }
    return {info.width, info.height, info.type, info.origin};
}

NyImage PageStock::makeSpare(const Shape& shape)
{
    NyImage spare = nullptr;
    if (NyBase_CreateImage(shape.width, shape.height, shape.type, shape.origin, &spare) !=
        NYBASE_ERR_OK) {
        return nullptr;
    }
    NyByte* data = nullptr;
    NyImageInfo info{};
    NyBase_GetImageData(spare, &data);
    NyBase_GetImageInfo(spare, &info);
    // Example: a widthStep of 7680 and a height of 5000 give 38,400,000 bytes, written at 9,375
    // offsets.
    const size_t size = static_cast<size_t>(info.widthStep) * info.height;
    for (size_t at = 0; at < size; at += kMemoryPage) {
        data[at] = 0;
    }
    return spare;
}

bool PageStock::wantsSpare() const
{
    // Width 0 means there is no current shape, as after clear() or before the first copy.
    return m_shape.width != 0 && m_spares.size() < m_depth;
}

// A spare that no longer fits when it is ready (the pages changed size, or
// the run ended) is freed; one that cannot be made waits for the next copy.
void PageStock::fill()
{
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
        m_wanted.wait(guard, [this] { return m_stopping || wantsSpare(); });
        if (m_stopping) {
            return;
        }
        // The shape is copied so the lock can be dropped during the slow creation.
        const Shape shape = m_shape;
        guard.unlock();
        NyImage spare = makeSpare(shape);
        guard.lock();
        if (spare == nullptr) {
            // After a failed creation it waits for a different shape or for stopping, instead of
            // retrying the same size in a loop.
            m_wanted.wait(guard, [this, shape] { return m_stopping || !(m_shape == shape); });
            continue;
        }
        // Checked again under the lock, since copyOf may have changed the shape or filled the
        // stock in the meantime.
        if (shape == m_shape && wantsSpare()) {
            m_spares.push_back(spare);
            continue;
        }
        guard.unlock();
        NyBase_DestroyImage(spare);
        guard.lock();
    }
}

NyImage PageStock::copyOf(NyImage page)
{
    const Shape shape = shapeOf(page);
    NyImage spare = nullptr;
    std::vector<NyImage> outdated;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Example: a page of a new size swaps out every spare of the old size; that page is then
        // cloned, and the filler makes spares of the new size for the pages after it.
        if (!(shape == m_shape)) {
            m_shape = shape;
            m_lastShape = shape;
            outdated.swap(m_spares);
        } else if (!m_spares.empty()) {
            spare = m_spares.back();
            m_spares.pop_back();
        }
    }
    m_wanted.notify_one();
    // The outdated spares are destroyed after the lock is released.
    destroyAll(outdated);
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    // The DPI is carried over explicitly; if any step fails, the spare is dropped and a plain
    // clone is made instead.
    if (spare != nullptr && NyBase_CopyImage(page, spare) == NYBASE_ERR_OK &&
        NyBase_GetImageDpi(page, &xDpi, &yDpi) == NYBASE_ERR_OK &&
        NyBase_SetImageDpi(spare, xDpi, yDpi) == NYBASE_ERR_OK) {
        return spare;
    }
    if (spare != nullptr) {
        NyBase_DestroyImage(spare);
    }
    NyImage copy = nullptr;
    return NyBase_CloneImage(page, 0, 0, &copy) == NYBASE_ERR_OK ? copy : nullptr;
}

void PageStock::giveBack(NyImage copy)
{
    if (copy == nullptr) {
        return;
    }
    const Shape shape = shapeOf(copy);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // A copy of an older shape, or one beyond the depth, is freed instead.
        if (shape == m_shape && m_spares.size() < m_depth) {
            m_spares.push_back(copy);
            return;
        }
    }
    NyBase_DestroyImage(copy);
}

void PageStock::clear()
{
    std::vector<NyImage> spares;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // The empty shape stops the filler from making more; m_lastShape is left for prepare().
        m_shape = Shape{};
        spares.swap(m_spares);
    }
    destroyAll(spares);
}

void PageStock::prepare()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_shape = m_lastShape;
    }
    m_wanted.notify_one();
}

size_t PageStock::sparesHeld()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_spares.size();
}

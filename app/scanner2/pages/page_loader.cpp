#include "page_loader.h"

#include "NyImgFmt.h"
#include "detached_work.h"
#include "std_string.h"
#include "stoppable_read.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// Reads of one loader at once. Paging quickly leaves reads nobody waits
// for, stopped but still ending; beyond this many a request waits for the
// first of them to end.
constexpr int kMaxReads = 3;

LoadedPage read(const QString& path, int index, StoppableRead& stoppable)
{
    LoadedPage page;
    page.path = path;
    page.index = index;
    NyImgFmtReader reader = stoppable.open(getStdString(path));
    if (reader == nullptr) {
        return page;
    }
    NyUInt count = 0;
    NyImgFmt_GetImagePageCount(reader, &count);
    page.pageCount = static_cast<int>(count);
    NyImage image = nullptr;
    if (index >= 0 && index < page.pageCount &&
        NyImgFmt_LoadImageFromReader(reader, static_cast<NyUInt>(index), nullptr, 0,
                                     NYBASE_IMGORIGIN_TOP, &image) == NYBASE_ERR_OK) {
        page.image.reset(image);
    }
    stoppable.close(reader);
    return page;
}

} // namespace

int pageCountAfter(const LoadedPage& page, int known)
{
    return page.pageCount > 0 ? page.pageCount : known;
}

struct PageLoader::Queue
{
    struct Request
    {
        QString path;
        int index = 0;
        quint64 generation = 0;
    };

    struct Loaded
    {
        LoadedPage page;
        quint64 generation = 0;
    };

    // Runs on a reading thread until nothing is asked for.
    static void serve(const std::shared_ptr<Queue>& queue);
    // Under the mutex: every read under way is no longer waited for.
    void stopReads()
    {
        for (const std::shared_ptr<StoppableRead>& reading : underWay) {
            reading->stop();
        }
    }

    std::mutex mutex;
    std::optional<Request> pending;
    // The newest page read, until the owner's thread takes it. Handed over
    // here rather than inside the queued call, so that the thread checker
    // sees the page change threads.
    std::optional<Loaded> loaded;
    int reads = 0;
    std::vector<std::shared_ptr<StoppableRead>> underWay;
    // Null once the loader is gone: what is read then is dropped.
    PageLoader* owner = nullptr;
};

void PageLoader::Queue::serve(const std::shared_ptr<Queue>& queue)
{
    std::unique_lock<std::mutex> lock(queue->mutex);
    while (queue->owner != nullptr && queue->pending.has_value()) {
        const Request request = std::move(*queue->pending);
        queue->pending.reset();
        auto stoppable = std::make_shared<StoppableRead>();
        queue->underWay.push_back(stoppable);
        lock.unlock();
        LoadedPage page = read(request.path, request.index, *stoppable);
        lock.lock();
        queue->underWay.erase(std::find(queue->underWay.begin(), queue->underWay.end(), stoppable));
        // Posted under the lock, so the loader cannot go in between. A read
        // that ends late never replaces a newer page.
        if (PageLoader* owner = queue->owner) {
            if (!queue->loaded || queue->loaded->generation < request.generation) {
                queue->loaded = Loaded{std::move(page), request.generation};
            }
            QMetaObject::invokeMethod(owner, &PageLoader::deliver, Qt::QueuedConnection);
        }
    }
    --queue->reads;
}

PageLoader::PageLoader(std::function<void(LoadedPage&)> onLoaded, QObject* parent)
    : QObject(parent), m_onLoaded(std::move(onLoaded)), m_queue(std::make_shared<Queue>())
{
    m_queue->owner = this;
}

PageLoader::~PageLoader()
{
    const std::lock_guard<std::mutex> lock(m_queue->mutex);
    m_queue->owner = nullptr;
    m_queue->pending.reset();
    m_queue->loaded.reset();
    m_queue->stopReads();
}

void PageLoader::request(const QString& path, int index)
{
    m_awaiting = true;
    bool startRead = false;
    {
        const std::lock_guard<std::mutex> lock(m_queue->mutex);
        m_queue->stopReads();
        m_queue->pending = Queue::Request{path, index, ++m_generation};
        if (m_queue->reads < kMaxReads) {
            ++m_queue->reads;
            startRead = true;
        }
    }
    if (startRead) {
        startDetachedWork([queue = m_queue] { Queue::serve(queue); });
    }
}

void PageLoader::cancel()
{
    m_awaiting = false;
    ++m_generation;
    const std::lock_guard<std::mutex> lock(m_queue->mutex);
    m_queue->pending.reset();
    m_queue->stopReads();
}

void PageLoader::deliver()
{
    std::optional<Queue::Loaded> loaded;
    {
        const std::lock_guard<std::mutex> lock(m_queue->mutex);
        loaded.swap(m_queue->loaded);
    }
    if (!loaded || loaded->generation != m_generation) {
        return;
    }
    m_awaiting = false;
    m_onLoaded(loaded->page);
}

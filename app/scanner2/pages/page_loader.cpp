#include "page_loader.h"

#include "NyImgFmt.h"
#include "std_string.h"

#include <QCoreApplication>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Reads of one loader at once. Paging quickly through slow pages leaves
// reads nobody waits for, each holding a processor until it ends; beyond
// this many a request waits for the first of them to end.
constexpr int kMaxReads = 3;

LoadedPage read(const QString& path, int index)
{
    LoadedPage page;
    page.path = path;
    page.index = index;
    NyImgFmtReader reader = nullptr;
    if (NyImgFmt_OpenImageReader(getStdString(path).c_str(), 0, &reader) != NYBASE_ERR_OK) {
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
    NyImgFmt_CloseImageReader(reader);
    return page;
}

// The reading threads of every loader, joined once they have ended. Those
// still running when the application goes are waited for then, before the
// libraries they read with are torn down under them.
class ReadThreads
{
public:
    static ReadThreads& instance();
    ReadThreads() = default;
    ~ReadThreads() { joinAll(); }
    ReadThreads(const ReadThreads&) = delete;
    ReadThreads& operator=(const ReadThreads&) = delete;

    void start(std::function<void()> work);
    void joinAll();

private:
    struct Running
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };

    std::mutex m_mutex;
    std::vector<Running> m_running;
};

ReadThreads& ReadThreads::instance()
{
    static ReadThreads threads;
    static std::once_flag joinAtQuit;
    std::call_once(joinAtQuit, [] {
        if (QCoreApplication::instance() != nullptr) {
            qAddPostRoutine([] { instance().joinAll(); });
        }
    });
    return threads;
}

void ReadThreads::start(std::function<void()> work)
{
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::thread> finished;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_running.begin(); it != m_running.end();) {
            if (*it->ended) {
                finished.push_back(std::move(it->thread));
                it = m_running.erase(it);
            } else {
                ++it;
            }
        }
        std::thread thread([work = std::move(work), ended] {
            work();
            *ended = true;
        });
        m_running.push_back(Running{std::move(thread), std::move(ended)});
    }
    for (std::thread& thread : finished) {
        thread.join();
    }
}

void ReadThreads::joinAll()
{
    std::vector<Running> running;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        running.swap(m_running);
    }
    for (Running& read : running) {
        read.thread.join();
    }
}

} // namespace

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

    std::mutex mutex;
    std::optional<Request> pending;
    // The newest page read, until the owner's thread takes it. Handed over
    // here rather than inside the queued call, so that the thread checker
    // sees the page change threads.
    std::optional<Loaded> loaded;
    int reads = 0;
    // Null once the loader is gone: what is read then is dropped.
    PageLoader* owner = nullptr;
};

void PageLoader::Queue::serve(const std::shared_ptr<Queue>& queue)
{
    std::unique_lock<std::mutex> lock(queue->mutex);
    while (queue->owner != nullptr && queue->pending.has_value()) {
        const Request request = std::move(*queue->pending);
        queue->pending.reset();
        lock.unlock();
        LoadedPage page = read(request.path, request.index);
        lock.lock();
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
}

void PageLoader::request(const QString& path, int index)
{
    m_awaiting = true;
    bool startRead = false;
    {
        const std::lock_guard<std::mutex> lock(m_queue->mutex);
        m_queue->pending = Queue::Request{path, index, ++m_generation};
        if (m_queue->reads < kMaxReads) {
            ++m_queue->reads;
            startRead = true;
        }
    }
    if (startRead) {
        ReadThreads::instance().start([queue = m_queue] { Queue::serve(queue); });
    }
}

void PageLoader::cancel()
{
    m_awaiting = false;
    ++m_generation;
    const std::lock_guard<std::mutex> lock(m_queue->mutex);
    m_queue->pending.reset();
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

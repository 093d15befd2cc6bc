#include "page_loader.h"

#include "NyImgFmt.h"
#include "std_string.h"

namespace {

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

} // namespace

PageLoader::PageLoader(std::function<void(LoadedPage&)> onLoaded, QObject* parent)
    : QObject(parent), m_onLoaded(std::move(onLoaded)), m_thread([this] { run(); })
{}

PageLoader::~PageLoader()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_pending.reset();
    }
    m_wake.notify_one();
    m_thread.join();
}

void PageLoader::request(const QString& path, int index)
{
    m_awaiting = true;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = Request{path, index, ++m_generation};
    }
    m_wake.notify_one();
}

void PageLoader::cancel()
{
    m_awaiting = false;
    ++m_generation;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.reset();
}

void PageLoader::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_pending.has_value(); });
        if (m_stopping) {
            return;
        }
        const Request request = *m_pending;
        m_pending.reset();
        lock.unlock();
        auto page = std::make_shared<LoadedPage>(read(request.path, request.index));
        // A page still queued when the loader goes is freed with the event.
        QMetaObject::invokeMethod(
            this, [this, page, generation = request.generation] { deliver(*page, generation); },
            Qt::QueuedConnection);
        lock.lock();
    }
}

void PageLoader::deliver(LoadedPage& page, quint64 generation)
{
    if (generation != m_generation) {
        return;
    }
    m_awaiting = false;
    m_onLoaded(page);
}

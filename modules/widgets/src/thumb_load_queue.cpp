/*
 * Runs the thumbnail reads. Names wait in a deque inside Shared, and startWorkers starts detached
 * workers up to the limit; each worker takes names from the front until none is left. Each name
 * taken becomes a Reading entry with its own StoppableRead, so remove, clear and the destructor
 * can stop it and rename can retarget it. A finished result is stored in its entry and one
 * readsDone signal is queued; deliver() then hands on, on the queue's thread, the results whose
 * names did not change. All of Shared is used under its mutex, and it outlives the queue while
 * workers still hold it.
 */
#include "thumb_load_queue.h"

#include "detached_work.h"
#include "stoppable_read.h"

#include <QSet>

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Workers yield the processor to the GUI thread, so that the list keeps
// painting smoothly while they read (a nice value is per thread on Linux).
void yieldToTheGuiThread()
{
    constexpr int kWorkerNice = 10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kWorkerNice);
}

} // namespace

// This state is shared by the queue and its workers; each worker keeps it alive through its own
// shared_ptr.
struct ThumbLoadQueue::Shared
{
    struct Reading
    {
        // Unique per read, taken from lastId, so finish finds the right entry even when the same
        // name is read twice.
        quint64 id = 0;
        // The name passed to read; deliver compares it with itemName to tell that the item was
        // renamed.
        QString name;
        // The name of the list's item it is for; follows renames.
        QString itemName;
        // Empty until the read ends; deliver takes only the entries that have it.
        std::optional<ThumbLoaded> result;
        std::shared_ptr<StoppableRead> stoppable;
    };

    Shared(int maxWorkers, int size, Read read)
        : read(std::move(read)), maxWorkers(maxWorkers), size(size)
    {}

    // Runs on a worker until no name waits or the queue is gone.
    static void serve(const std::shared_ptr<Shared>& shared);
    // Under the mutex.
    void finish(quint64 id, ThumbLoaded& loaded);
    bool waits(const QString& name) const
    {
        return std::find(waiting.begin(), waiting.end(), name) != waiting.end();
    }
    bool isRead(const QString& name) const
    {
        return std::any_of(reading.begin(), reading.end(),
                           [&name](const Reading& read) { return read.itemName == name; });
    }
    // Removes the first occurrence only.
    void unqueue(const QString& name)
    {
        const auto waitingAt = std::find(waiting.begin(), waiting.end(), name);
        if (waitingAt != waiting.end()) {
            waiting.erase(waitingAt);
        }
    }
    // Under the mutex; every read when name is null.
    void stopReads(const QString* name)
    {
        for (const Reading& read : reading) {
            if (name == nullptr || read.itemName == *name) {
                read.stoppable->stop();
            }
        }
    }

    const Read read;
    const int maxWorkers;
    std::mutex mutex;
    std::deque<QString> waiting;
    std::vector<Reading> reading;
    // Each worker reads this as it takes a name, so setSize reaches only the reads that start
    // later.
    int size;
    // Counts workers that are running or about to start: startWorkers raises it before their
    // threads exist, and each worker lowers it as it ends.
    int workers = 0;
    quint64 lastId = 0;
    // True from the signal until deliver runs, so many finished reads share one delivery.
    bool deliveryPosted = false;
    // Null once the queue is gone: what is read then is dropped.
    ThumbLoadQueue* owner = nullptr;
};

void ThumbLoadQueue::Shared::serve(const std::shared_ptr<Shared>& shared)
{
    yieldToTheGuiThread();
    std::unique_lock<std::mutex> lock(shared->mutex);
    while (shared->owner != nullptr && !shared->waiting.empty()) {
        const QString name = std::move(shared->waiting.front());
        shared->waiting.pop_front();
        const quint64 id = ++shared->lastId;
        // Copied under the lock, like the name, because the read itself runs unlocked.
        const int size = shared->size;
        auto stoppable = std::make_shared<StoppableRead>();
        // The entry is added before unlocking, so remove or clear can stop this read and rename
        // can retarget it while it runs.
        shared->reading.push_back(Reading{id, name, name, std::nullopt, stoppable});
        lock.unlock();
        // The slow part runs without the mutex; stoppable is also held here, so clearing the
        // entries cannot free it during the read.
        ThumbLoaded loaded = shared->read(name, size, *stoppable);
        lock.lock();
        shared->finish(id, loaded);
    }
    // Lowered under the same lock as the last empty check, so a name added later is picked up
    // either by a running worker or by one that startWorkers counts into this freed slot.
    --shared->workers;
}

// One delivery is posted at a time and takes every read done by then. It is
// posted under the mutex, so the queue cannot go in between.
void ThumbLoadQueue::Shared::finish(quint64 id, ThumbLoaded& loaded)
{
    const auto done = std::find_if(reading.begin(), reading.end(),
                                   [id](const Reading& read) { return read.id == id; });
    // After the destructor the owner is null and the entries are cleared, so the result is
    // dropped.
    if (owner == nullptr || done == reading.end()) {
        return;
    }
    done->result = std::move(loaded);
    if (!deliveryPosted) {
        deliveryPosted = true;
        emit owner->readsDone(QPrivateSignal());
    }
}

ThumbLoadQueue::ThumbLoadQueue(int workers, int size, Read read, Deliver deliver, QObject* parent)
    : QObject(parent), m_deliver(std::move(deliver)),
      m_shared(std::make_shared<Shared>(workers, size, std::move(read)))
{
    m_shared->owner = this;
    // The connection is queued, so deliver runs on the queue's thread even though workers emit
    // readsDone.
    connect(this, &ThumbLoadQueue::readsDone, this, &ThumbLoadQueue::deliver, Qt::QueuedConnection);
}

ThumbLoadQueue::~ThumbLoadQueue()
{
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    // Workers are not joined. Stopping their reads makes them return soon, a null owner makes
    // finish drop their results, and an empty queue ends their loops.
    m_shared->stopReads(nullptr);
    m_shared->owner = nullptr;
    m_shared->waiting.clear();
    m_shared->reading.clear();
}

void ThumbLoadQueue::setSize(int size)
{
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->size = size;
}

void ThumbLoadQueue::putBack(const QString& name)
{
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        // There is no check for duplicates: a name put back twice waits twice.
        m_shared->waiting.push_back(name);
    }
    startWorkers();
}

void ThumbLoadQueue::putFront(const QString& name)
{
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        // Removing the name first keeps it in the queue only once when it was already waiting.
        m_shared->unqueue(name);
        m_shared->waiting.push_front(name);
    }
    startWorkers();
}

void ThumbLoadQueue::remove(const QString& name)
{
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->unqueue(name);
    // Stops the reads whose item has this name; their entries stay until deliver, which passes the
    // result on because the name did not change.
    m_shared->stopReads(&name);
}

void ThumbLoadQueue::replaceAll(const std::vector<QString>& names)
{
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        // Running reads are not stopped; only what waits is replaced.
        m_shared->waiting.assign(names.begin(), names.end());
    }
    startWorkers();
}

void ThumbLoadQueue::clear()
{
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->waiting.clear();
    m_shared->stopReads(nullptr);
}

void ThumbLoadQueue::moveToFront(const std::vector<QString>& names)
{
    if (names.empty()) {
        return;
    }
    // The set makes each membership check quick, and stable_partition keeps the order within both
    // groups. For example, waiting a,b,c,d with names {d,b} becomes b,d,a,c.
    const QSet<QString> first(names.begin(), names.end());
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    std::stable_partition(m_shared->waiting.begin(), m_shared->waiting.end(),
                          [&first](const QString& name) { return first.contains(name); });
}

void ThumbLoadQueue::rename(const QString& oldName, const QString& newName, bool refresh)
{
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        bool read = false;
        // Running reads take the new item name; their results then fail the name check in deliver,
        // and the new name is queued there.
        for (Shared::Reading& reading : m_shared->reading) {
            if (reading.itemName == oldName) {
                reading.itemName = newName;
                read = true;
            }
        }
        auto& waiting = m_shared->waiting;
        const auto waitingAt = std::find(waiting.begin(), waiting.end(), oldName);
        // With a read running, or without refresh, the waiting entry is only renamed in place and
        // no worker is started.
        if (read || !refresh) {
            if (waitingAt != waiting.end()) {
                *waitingAt = newName;
            }
            return;
        }
        if (waitingAt != waiting.end()) {
            waiting.erase(waitingAt);
        }
        // With refresh and no read running, the new name leaves its old place and goes to the
        // front.
        waiting.push_front(newName);
    }
    startWorkers();
}

// A read whose item was renamed meanwhile has lost its result; the new name
// is read next unless it waits or is read already.
void ThumbLoadQueue::deliver()
{
    std::vector<ThumbLoaded> delivered;
    bool readAgain = false;
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        // The flag is reset first, under the lock, so any read that finishes from here on posts a
        // new signal.
        m_shared->deliveryPosted = false;
        std::vector<QString> renamed;
        auto& reading = m_shared->reading;
        for (auto it = reading.begin(); it != reading.end();) {
            if (!it->result.has_value()) {
                ++it;
                continue;
            }
            // The result is kept only when the item still has the name that was read; otherwise it
            // is dropped and the new name is noted.
            if (it->itemName == it->name) {
                delivered.push_back(std::move(*it->result));
            } else {
                renamed.push_back(it->itemName);
            }
            it = reading.erase(it);
        }
        for (const QString& name : renamed) {
            // Example: a read of a.png ends after its item became b.png; b.png goes to the front
            // unless it already waits or another read of b.png is running.
            if (!m_shared->waits(name) && !m_shared->isRead(name)) {
                m_shared->waiting.push_front(name);
                readAgain = true;
            }
        }
    }
    // Workers are started and results passed on outside the lock, so m_deliver may call back into
    // the queue without blocking on the non-recursive mutex.
    if (readAgain) {
        startWorkers();
    }
    for (ThumbLoaded& loaded : delivered) {
        m_deliver(loaded);
    }
}

void ThumbLoadQueue::startWorkers()
{
    size_t starting = 0;
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        // Example: maxWorkers 3, workers 1 and five names waiting starts two workers; with one
        // name waiting, it starts one. The count is raised under the lock, so two calls at once
        // cannot pass the limit.
        const int idle = std::max(0, m_shared->maxWorkers - m_shared->workers);
        starting = std::min(static_cast<size_t>(idle), m_shared->waiting.size());
        m_shared->workers += static_cast<int>(starting);
    }
    for (size_t i = 0; i < starting; ++i) {
        startDetachedWork([shared = m_shared] { Shared::serve(shared); });
    }
}

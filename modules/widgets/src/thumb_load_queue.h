// The reads of the thumbnail list: file names wait in a queue, a few
// detached workers take them one after another, and each result reaches the
// list on its own thread. Workers start while names wait and end when none
// is left.
//
// A read nobody wants any more, of an item removed or of a list cleared or
// gone, is stopped (stoppable_read.h): a page being drawn for it ends at
// once. The worker is not waited for: it ends on its own, with state it owns,
// and drops what it read once the queue is gone.
#ifndef NY_THUMB_LOAD_QUEUE_H
#define NY_THUMB_LOAD_QUEUE_H

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class StoppableRead;

struct ThumbLoaded
{
    QString name;
    // The size of the whole picture in the file.
    QSize pictureSize;
    // Null when the file did not load.
    std::unique_ptr<QImage> thumbnail;
};

class ThumbLoadQueue : public QObject
{
    Q_OBJECT

public:
    // Runs on a worker; must not touch the list. It opens the file through
    // read, which the queue stops when nobody wants the thumbnail any more.
    using Read = std::function<ThumbLoaded(const QString& name, int size, StoppableRead& read)>;
    // Runs on the queue's thread for each read whose name is still the one
    // it was queued under.
    using Deliver = std::function<void(ThumbLoaded&)>;

    ThumbLoadQueue(int workers, int size, Read read, Deliver deliver, QObject* parent = nullptr);
    ~ThumbLoadQueue() override;
    ThumbLoadQueue(const ThumbLoadQueue&) = delete;
    ThumbLoadQueue& operator=(const ThumbLoadQueue&) = delete;

    // The side reads taken from now on are made for.
    void setSize(int size);

    void putBack(const QString& name);
    // Moves the name to the front if it waits already.
    void putFront(const QString& name);
    // The name no longer waits, and a read of it is stopped.
    void remove(const QString& name);
    // Replaces whatever waits.
    void replaceAll(const std::vector<QString>& names);
    // Nothing waits, and every read is stopped.
    void clear();
    // Moves the waiting names among these to the front, keeping their order.
    void moveToFront(const std::vector<QString>& names);
    // Runs after the list's item took its new name. A read of the old name
    // still running gives its result to nobody, so the new name is read once
    // it is done; with refresh, the new name is read first.
    void rename(const QString& oldName, const QString& newName, bool refresh);

signals:
    // Emitted on a worker when a read is done, queued to deliver(). A signal
    // builds nothing on the worker that this thread reads, where a queued
    // call would build its slot object there behind Qt's lock, which the
    // thread checker cannot see: the reads cross under the queue's mutex.
    void readsDone(QPrivateSignal);

private:
    struct Shared;

    void deliver();
    void startWorkers();

    Deliver m_deliver;
    // Shared with the workers, which may outlive the queue.
    std::shared_ptr<Shared> m_shared;
};

#endif

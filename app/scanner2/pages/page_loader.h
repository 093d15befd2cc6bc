// Reads the page the view is to show on a thread of its own, so that a long
// document or a large image never holds up the window. Only the newest
// request counts: one made while another is read supersedes it, and a
// superseded page is dropped when it arrives.
//
// A read nobody waits for any more, superseded, cancelled or of a loader
// gone, is stopped (stoppable_read.h): a PDF page being drawn for it ends at
// once. It is not waited for either: it ends on its own, with state it owns,
// while a newer request is read beside it and the loader may already be gone.
#ifndef NY_PAGE_LOADER_H
#define NY_PAGE_LOADER_H

#include "NyBase.h"
#include "image_ptr.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

struct LoadedPage
{
    QString path;
    int index = 0;
    // 0 when the file cannot be opened.
    int pageCount = 0;
    // Null when the page did not load. The one it is delivered to may take it.
    nybase::ImagePtr image;
};

// The page count of a file to go on with once `page` of it came, when
// `known` was its count before: the count read whenever the file opened (it
// may have been rewritten), else the known one, so that a file away for a
// moment, or a renderer lost while it opened the file, costs the page asked
// for alone. A newly current file's count is known as 0 until a read opens it.
int pageCountAfter(const LoadedPage& page, int known);

class PageLoader : public QObject
{
    Q_OBJECT

public:
    // onLoaded runs on the thread that owns the loader, for the newest
    // request only.
    explicit PageLoader(std::function<void(LoadedPage&)> onLoaded, QObject* parent = nullptr);
    ~PageLoader() override;
    PageLoader(const PageLoader&) = delete;
    PageLoader& operator=(const PageLoader&) = delete;

    // Reads the file's page count and its page `index`.
    void request(const QString& path, int index);
    // Drops whatever was asked for and not yet delivered.
    void cancel();
    bool isLoading() const { return m_awaiting; }

private:
    struct Queue;

    void deliver();

    std::function<void(LoadedPage&)> m_onLoaded;
    // Touched on the owner's thread only.
    quint64 m_generation = 0;
    bool m_awaiting = false;
    // Shared with the reading threads, which may outlive the loader.
    std::shared_ptr<Queue> m_queue;
};

#endif

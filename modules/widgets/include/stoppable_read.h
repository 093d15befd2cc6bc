// A read of a file on a worker that its owner, on another thread, can end at
// once when nobody waits for it any more: the reader open at that moment is
// stopped (NyImgFmt_StopImageReader), which ends a PDF page's drawing with its
// renderer, and no reader opens after that.
#ifndef NY_STOPPABLE_READ_H
#define NY_STOPPABLE_READ_H

#include "NyImgFmt.h"

#include <mutex>
#include <string>

class StoppableRead
{
public:
    StoppableRead() = default;
    StoppableRead(const StoppableRead&) = delete;
    StoppableRead& operator=(const StoppableRead&) = delete;

    // On the worker: the file's reader, or null when it does not open or the
    // read is stopped. Each one it gives is closed with close().
    NyImgFmtReader open(const std::string& fileName);
    void close(NyImgFmtReader reader);

    // On any thread.
    void stop();

private:
    std::mutex m_mutex;
    // The one open now; stopped, never closed, under the mutex.
    NyImgFmtReader m_reader = nullptr;
    bool m_stopped = false;
};

#endif

// The operator's answer to a double feed, carried from the scan worker to
// the window and back. The worker waits on a lock of its own rather than on
// a blocking queued call, so the thread checker sees the hand-over both ways.
// A reply that goes unanswered (the window went before the question reached
// it) ends the wait with 0, as an unconnected question always did.
#ifndef NY_DOUBLE_FEED_REPLY_H
#define NY_DOUBLE_FEED_REPLY_H

#include "NyBase.h"

#include <QMetaType>

#include <condition_variable>
#include <memory>
#include <mutex>

class DoubleFeedReply
{
public:
    // What the worker keeps while it waits.
    class Wait;

    // The reply travels with the question; the worker keeps the wait.
    static std::pair<std::shared_ptr<DoubleFeedReply>, std::shared_ptr<Wait>> make();
    ~DoubleFeedReply();
    DoubleFeedReply(const DoubleFeedReply&) = delete;
    DoubleFeedReply& operator=(const DoubleFeedReply&) = delete;

    void answer(NyUInt given);

private:
    explicit DoubleFeedReply(std::shared_ptr<Wait> wait);
    std::shared_ptr<Wait> m_wait;
};

class DoubleFeedReply::Wait
{
public:
    // Until the reply is answered or gone.
    NyUInt answer();

private:
    friend class DoubleFeedReply;
    void give(NyUInt given);

    std::mutex m_lock;
    std::condition_variable m_given;
    bool m_done = false;
    NyUInt m_answer = 0;
};

using DoubleFeedReplyPtr = std::shared_ptr<DoubleFeedReply>;
Q_DECLARE_METATYPE(DoubleFeedReplyPtr)

#endif

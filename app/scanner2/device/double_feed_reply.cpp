#include "double_feed_reply.h"

std::pair<std::shared_ptr<DoubleFeedReply>, std::shared_ptr<DoubleFeedReply::Wait>>
DoubleFeedReply::make()
{
    auto wait = std::make_shared<Wait>();
    return {std::shared_ptr<DoubleFeedReply>(new DoubleFeedReply(wait)), wait};
}

DoubleFeedReply::DoubleFeedReply(std::shared_ptr<Wait> wait) : m_wait(std::move(wait)) {}

DoubleFeedReply::~DoubleFeedReply()
{
    // A no-op once answered.
    m_wait->give(0);
}

void DoubleFeedReply::answer(NyUInt given)
{
    m_wait->give(given);
}

NyUInt DoubleFeedReply::Wait::answer()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_given.wait(lock, [this] { return m_done; });
    return m_answer;
}

void DoubleFeedReply::Wait::give(NyUInt given)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_done) {
        return;
    }
    m_answer = given;
    m_done = true;
    // Notified under the lock: the worker may end the wait's life as soon
    // as it sees the answer.
    m_given.notify_all();
}

// A result callable that one thread may empty while another reports through
// it: the callable is copied under the lock and called outside it, so a
// caller that blocks in it never holds the lock.
#ifndef NYTWAINUI_REPORTING_GUARDED_RESULT_H
#define NYTWAINUI_REPORTING_GUARDED_RESULT_H

#include "sane_ui_types.h"

#include <mutex>

namespace nytwainui {

class GuardedResult
{
public:
    explicit GuardedResult(ui_result_func func = nullptr);

    // Calls the callable when it is not empty; dropAfter empties it in the
    // same step, so that a later report reaches nobody.
    void report(ui_result result, bool dropAfter = false);
    void clear();
    bool empty() const;

private:
    mutable std::mutex m_lock;
    ui_result_func m_func;
};

} // namespace nytwainui

#endif

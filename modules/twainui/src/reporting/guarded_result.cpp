/*
 * Each method holds m_lock only while it reads, copies or empties m_func, so clear() and empty()
 * never wait on a running callback.
 */
#include "guarded_result.h"

#include <utility>

namespace nytwainui {

GuardedResult::GuardedResult(ui_result_func func) : m_func(std::move(func)) {}

void GuardedResult::report(ui_result result, bool dropAfter)
{
    ui_result_func func;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // The copy is what gets called below. Emptying the member afterwards does not stop this
        // report; it only stops later ones.
        func = m_func;
        if (dropAfter) {
            m_func = nullptr;
        }
    }
    if (func) {
        func(result);
    }
}

void GuardedResult::clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_func = nullptr;
}

bool GuardedResult::empty() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return !m_func;
}

} // namespace nytwainui

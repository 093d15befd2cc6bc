/*
 * Intrusive reference count: release deletes the object once the count reaches zero.
 */
#include "gb/refer.h"

namespace gb {

refer::~refer() = default;

int64_t refer::add_ref()
{
    return ++m_count;
}

int64_t refer::release()
{
    const int64_t left = --m_count;
    if (left == 0) {
        delete this;
    }
    return left;
}

} // namespace gb

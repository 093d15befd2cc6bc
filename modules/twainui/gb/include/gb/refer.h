#pragma once

#include <cstdint>

namespace gb {

// Counted base of the scheme objects. A new object has count 1 for its
// creator; whoever holds a reference gives it back with release(). The count
// is deliberately plain: each object is used by one thread at a time.
class refer
{
public:
    refer() = default;
    refer(const refer&) = delete;
    refer& operator=(const refer&) = delete;

    int64_t add_ref();
    int64_t release();

protected:
    virtual ~refer();

private:
    int64_t m_count = 1;
};

} // namespace gb

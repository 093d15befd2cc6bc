#include "page_buffer.h"

#include <algorithm>
#include <new>

bool PageBuffer::reserve(size_t size)
{
    if (size <= capacity && data) {
        return true;
    }
    data.reset(); // the old buffer goes before the larger one is taken
    data.reset(new (std::nothrow) NyByte[std::max<size_t>(size, 1)]);
    capacity = data ? size : 0;
    return static_cast<bool>(data);
}

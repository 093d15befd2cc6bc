// A run's page buffer: it grows to the largest frame and is reused, which
// spares the paging-in of fresh memory for every page.
#ifndef NYSANE_PAGE_BUFFER_H
#define NYSANE_PAGE_BUFFER_H

#include "NyBase.h"

#include <cstddef>
#include <memory>

struct PageBuffer
{
    std::unique_ptr<NyByte[]> data;
    size_t capacity = 0;

    bool reserve(size_t size);
};

#endif

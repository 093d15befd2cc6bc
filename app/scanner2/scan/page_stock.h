// Spare page images, made ahead on a thread of the stock's own. The scan
// worker copies each page it takes in into a spare instead of into fresh
// memory: the system clears fresh memory on its first writes, which costs
// the worker more than the copy itself, and the worker sets the pace of a
// run.
//
// Threads: copyOf() on the scan worker; giveBack() and prepare() on any
// thread; clear() on the thread that ends the run.
#ifndef NY_PAGE_STOCK_H
#define NY_PAGE_STOCK_H

#include "NyBase.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

class PageStock
{
public:
    explicit PageStock(size_t depth);
    ~PageStock();
    PageStock(const PageStock&) = delete;
    PageStock& operator=(const PageStock&) = delete;

    // A copy of the page, in a spare when one of its size is ready, which
    // the caller owns; null without memory for it. Spares of its size are
    // then made up to the depth.
    NyImage copyOf(NyImage page);
    // A copy no longer needed: kept as a spare when it fits, else freed.
    void giveBack(NyImage copy);
    // Frees the spares and makes none until the next copy or prepare().
    void clear();
    // A run started: spares of the size of the last page copied are made
    // ahead of its first page.
    void prepare();

    size_t sparesHeld();

private:
    struct Shape
    {
        NyUInt width = 0;
        NyUInt height = 0;
        NyUInt type = 0;
        NyUInt origin = 0;
        bool operator==(const Shape& other) const;
    };
    static Shape shapeOf(NyImage image);
    static NyImage makeSpare(const Shape& shape);
    void fill();
    bool wantsSpare() const;

    std::mutex m_lock;
    std::condition_variable m_wanted;
    std::vector<NyImage> m_spares;
    // Of the last page copied; empty after clear().
    Shape m_shape;
    // Of the last page copied, kept by clear() for prepare().
    Shape m_lastShape;
    bool m_stopping = false;
    const size_t m_depth;
    std::thread m_filler;
};

#endif

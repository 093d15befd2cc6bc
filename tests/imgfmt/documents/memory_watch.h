// What reading a document costs in memory: the program's own growth, and the
// most that any PDF renderer took meanwhile.
#ifndef IMGFMT_DOCUMENTS_TEST_MEMORY_WATCH_H
#define IMGFMT_DOCUMENTS_TEST_MEMORY_WATCH_H

#include <functional>

namespace imgfmt_test {

struct MemorySeen
{
    long rendererKiB = 0;  // the largest peak of resident memory of a renderer
    long ownGrowthKiB = 0; // this process's peak, over what it was before
};

// Renderers are sampled every few milliseconds while work runs.
MemorySeen watchMemory(const std::function<void()>& work);

} // namespace imgfmt_test

#endif // IMGFMT_DOCUMENTS_TEST_MEMORY_WATCH_H

// The last two steps of replacing a file, fsync and rename, fail on demand:
// a test program linked with this has its own rename and fsync in front of
// the C library's, for the whole program and every library it loads, so a
// failure that no permission can bring about for root is still caused.
#ifndef NYTEST_COMMIT_FAILURES_H
#define NYTEST_COMMIT_FAILURES_H

#include <atomic>

namespace nytest::commit_failures {

// The errno that every rename, or fsync, fails with while set; 0 lets them
// through.
extern std::atomic<int> renameError;
extern std::atomic<int> fsyncError;

} // namespace nytest::commit_failures

#endif

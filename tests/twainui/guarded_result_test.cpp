// The result callable shared by a dialog's reporting threads and the thread
// that drops it.
#include "reporting/guarded_result.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

using namespace nytwainui;

// The first close report reaches the caller. The report passed true also reaches it and then
// leaves the callable empty, so the late cancel after it is dropped.
TEST(GuardedResult, NothingReachesTheCallerAfterTheCloseReport)
{
    std::vector<ui_result> seen;
    GuardedResult result([&seen](ui_result value) { seen.push_back(value); });
    result.report(UI_RESULT_CLOSE_CANCEL);
    result.report(UI_RESULT_CLOSE_NORMAL, true);
    result.report(UI_RESULT_CLOSE_CANCEL); // a late cancel
    EXPECT_EQ(seen, (std::vector<ui_result>{UI_RESULT_CLOSE_CANCEL, UI_RESULT_CLOSE_NORMAL}));
    EXPECT_TRUE(result.empty());
}

// clear() must return within two seconds while the caller is still blocked inside report() on
// another thread. A clear that waited for the call to end would time out here.
TEST(GuardedResult, CallerBlockingInTheReportDoesNotHoldTheLock)
{
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    GuardedResult result([&](ui_result) {
        entered.set_value();
        released.wait();
    });
    std::thread reporter([&] { result.report(UI_RESULT_CLOSE_NORMAL); });
    entered.get_future().wait();

    // The UI thread drops the callable while the caller still works in it.
    auto cleared = std::async(std::launch::async, [&] { result.clear(); });
    EXPECT_EQ(cleared.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    release.set_value();
    reporter.join();
    EXPECT_TRUE(result.empty());
}

// Eight threads each report 1000 times while clear() runs after about 1 ms. The test checks that
// the race ends without a crash and that reports stop after clear.
TEST(GuardedResult, ReportsAndClearFromManyThreads)
{
    std::atomic<int> calls{0};
    GuardedResult result([&calls](ui_result) { ++calls; });
    std::vector<std::thread> threads;
    threads.reserve(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            for (int n = 0; n < 1000; ++n)
                result.report(UI_RESULT_CLOSE_CANCEL);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    result.clear();
    for (std::thread& thread : threads)
        thread.join();
    // The count is read only after every thread has joined, so no report is still in flight when
    // the last report is checked.
    const int before = calls;
    result.report(UI_RESULT_CLOSE_CANCEL);
    EXPECT_EQ(calls, before);
}

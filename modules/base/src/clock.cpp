// Wall-clock time and the monotonic tick.
#include "NyBase.h"
#include "c_api_guard.h"
#include "invariant.h"

#include <ctime>

extern "C" {

// Reads CLOCK_REALTIME and converts its seconds to local calendar time with localtime_r, which
// fills the caller's tm and is not affected by other threads' calls. tm_year counts years since
// 1900 and tm_mon counts months from 0, so tm_mon 11 is stored as month 12.
NYBASE_API NyResult NyBase_GetLocalTime(NyTimeInfo* time)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (time == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        const tm* p = ::localtime_r(&now.tv_sec, &local);
        NY_ASSERT(NULL != p);
        time->year = static_cast<uint16_t>(local.tm_year + 1900);
        time->month = static_cast<uint16_t>(local.tm_mon + 1);
        time->day = static_cast<uint16_t>(local.tm_mday);
        time->dayOfWeek = static_cast<uint16_t>(local.tm_wday);
        time->hour = static_cast<uint16_t>(local.tm_hour);
        time->minute = static_cast<uint16_t>(local.tm_min);
        time->second = static_cast<uint16_t>(local.tm_sec);
        // Milliseconds come from the same reading as the seconds and are truncated: tv_nsec
        // 999999999 gives 999.
        time->milliseconds = static_cast<uint16_t>(now.tv_nsec / 1000000);
        return NYBASE_ERR_OK;
    });
}

// The tick is in nanoseconds on the monotonic clock, so it can be subtracted but does not name a
// time of day; tv_sec 2 and tv_nsec 500 give 2000000500.
NYBASE_API NyResult NyBase_GetTickCount(uint64_t* tick)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (tick == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        timespec now{};
        if (::clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
            return NYBASE_ERR_FAIL;
        }
        *tick =
            static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_GetIntervalSeconds(uint64_t beginTick, uint64_t endTick, double* seconds)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        // An end before the begin is rejected, because the unsigned difference would otherwise
        // wrap to a huge interval.
        if (seconds == nullptr || endTick < beginTick) {
            return NYBASE_ERR_INVALIDARG;
        }
        *seconds = static_cast<double>(endTick - beginTick) / 1e9;
        return NYBASE_ERR_OK;
    });
}

} // extern "C"

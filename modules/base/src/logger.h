// The process-wide diagnostic logger behind NyBase_WriteInfo.
#ifndef NYBASE_LOGGER_H
#define NYBASE_LOGGER_H

#include "NyBase.h"

#include <atomic>
#include <string>

// Fields change only under the lock; enabling, disabling and every line
// share it, so no line ever goes to a closed handle.
struct NyInfoImpl
{
    NyLock lock = nullptr;
    bool enabled = false;
    NyLog log = nullptr;
    NyConsole console = nullptr;
    NyUInt typeMask = 0;
    bool showTime = false;
    bool showId = false;
    bool showType = false;
};

// Set once the logger has been created and enabled at load time.
extern std::atomic<NyInfoImpl*> g_infoImpl;

namespace nybase {

// A logger with its lock, enabled from config.ini; nullptr when the lock
// cannot be created.
NyInfoImpl* createLogger();
void destroyLogger(NyInfoImpl* logger);

NyResult enableLogger(NyInfoImpl& logger);
NyResult disableLogger(NyInfoImpl& logger);
NyResult writeLoggerLine(NyInfoImpl& logger, NyUInt type, const char* text);

// The name of the day's log file in a log directory that ends in '/'.
std::string dailyLogFileName(const std::string& logDirectory, const NyTimeInfo& date);

} // namespace nybase

#endif // NYBASE_LOGGER_H

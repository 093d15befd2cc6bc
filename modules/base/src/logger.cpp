/*
 * Runs the process-wide diagnostic logger. Enabling reads the info section of config.ini, opens
 * the log file for the day and, if asked, a console. Each line is filtered by a type mask, given a
 * prefix of time, process and thread ids and a type tag, and written to both outputs. All state
 * sits in one NyInfoImpl reached through g_infoImpl, and enabling, disabling and writing each take
 * its lock.
 */
#include "logger.h"

#include "c_api_guard.h"
#include "data_dirs.h"

#include <cstdarg>
#include <cstdio>
#include <new>
#include <sys/syscall.h>
#include <unistd.h>

// The load hook stores a logger here only after enabling it, and unloading swaps in null again, so
// NyBase_WriteInfo fails rather than reach a missing logger.
std::atomic<NyInfoImpl*> g_infoImpl{nullptr};

namespace {

// Built-in values, kept whole when no config directory is found and otherwise passed as the
// default for each key.
struct LoggerSettings
{
    int32_t writeLog = 1;
    int32_t writeConsole = 0;
    int32_t type = 31;
    int32_t showTime = 1;
    int32_t showId = 0;
    int32_t showType = 1;
};

LoggerSettings readSettings()
{
    LoggerSettings settings;
    const auto configDir = nybase::dataDirectory(nybase::DataDir::Config);
    if (!configDir) {
        return settings;
    }
    const std::string profile = *configDir + "config.ini";
    const struct
    {
        const char* key;
        int32_t* value;
    } keys[] = {
        {"writeLog", &settings.writeLog}, {"writeConsole", &settings.writeConsole},
        {"type", &settings.type},         {"showTime", &settings.showTime},
        {"showId", &settings.showId},     {"showType", &settings.showType},
    };
    for (const auto& key : keys) {
        // Each field's current value goes in as the default and its address as the destination,
        // all under the info section.
        NyBase_GetProfileInt(profile.c_str(), "info", key.key, *key.value, key.value);
    }
    return settings;
}

// The log file of the current day; none when its directory cannot be made.
NyLog openDailyLog()
{
    const auto logDir = nybase::dataDirectory(nybase::DataDir::Log);
    // A missing log directory or a failed create leaves the logger without a file; a failed open
    // also yields null, since NyBase_OpenLog sets log only on success.
    if (!logDir || NyBase_CreateDir(logDir->c_str()) != NYBASE_ERR_OK) {
        return nullptr;
    }
    NyTimeInfo today{};
    // The date is read once here, so lines keep going to the file of the enabling day until the
    // logger is enabled again.
    NyBase_GetLocalTime(&today);
    NyLog log = nullptr;
    NyBase_OpenLog(nybase::dailyLogFileName(*logDir, today).c_str(), &log);
    return log;
}

void closeOutputs(NyLog log, NyConsole console)
{
    if (log != nullptr) {
        NyBase_CloseLog(log);
    }
    if (console != nullptr) {
        NyBase_CloseConsole(console);
    }
}

// Only an exact match with one of the five types yields a tag; a combined or unknown type gives
// null, which writeLoggerLine refuses.
const char* tagOf(NyUInt type)
{
    switch (type) {
    case NYBASE_INFOTYPE_FATAL:
        return "FAT";
    case NYBASE_INFOTYPE_ERROR:
        return "ERR";
    case NYBASE_INFOTYPE_WARNING:
        return "WAR";
    case NYBASE_INFOTYPE_DESC:
        return "DES";
    case NYBASE_INFOTYPE_DEBUG:
        return "DEB";
    default:
        return nullptr;
    }
}

std::string linePrefix(const NyInfoImpl& logger, const char* tag)
{
    // Each bracketed field fits: the time field, the longest, takes 25 characters when every part
    // stays within its width.
    char field[64];
    std::string prefix;
    if (logger.showTime) {
        NyTimeInfo now{};
        NyBase_GetLocalTime(&now);
        std::snprintf(field, sizeof field, "[%04d/%02d/%02d-%02d:%02d:%02d.%03d]", now.year,
                      now.month, now.day, now.hour, now.minute, now.second, now.milliseconds);
        prefix += field;
    }
    if (logger.showId) {
        std::snprintf(field, sizeof field, "[0x%08X/0x%08X]", static_cast<unsigned>(::getpid()),
                      static_cast<unsigned>(::syscall(SYS_gettid)));
        prefix += field;
    }
    if (logger.showType) {
        std::snprintf(field, sizeof field, "[%s]", tag);
        prefix += field;
    }
    return prefix;
}

// Runs with the logger's lock held and leaves it on every path.
class LoggerLock
{
public:
    explicit LoggerLock(NyInfoImpl& logger) : m_lock(logger.lock) { NyBase_EnterLock(m_lock); }
    ~LoggerLock() { NyBase_LeaveLock(m_lock); }
    LoggerLock(const LoggerLock&) = delete;
    LoggerLock& operator=(const LoggerLock&) = delete;

private:
    NyLock m_lock;
};

} // namespace

namespace nybase {

std::string dailyLogFileName(const std::string& logDirectory, const NyTimeInfo& date)
{
    char name[32];
    // Padding to 4, 2 and 2 digits gives a fixed 12-character name.
    std::snprintf(name, sizeof name, "%04d%02d%02d.log", date.year, date.month, date.day);
    return logDirectory + name;
}

NyInfoImpl* createLogger()
{
    auto* logger = new (std::nothrow) NyInfoImpl;
    if (logger == nullptr) {
        return nullptr;
    }
    // Every later call takes the lock, so a logger without one is freed and null returned.
    if (NyBase_CreateLock(&logger->lock) != NYBASE_ERR_OK) {
        delete logger;
        return nullptr;
    }
    // The result is not checked; a new logger is never already enabled, so this succeeds, though
    // the file or console may stay null.
    enableLogger(*logger);
    return logger;
}

void destroyLogger(NyInfoImpl* logger)
{
    // Disabling closes the outputs under the lock, so it has to run before the lock is destroyed.
    disableLogger(*logger);
    NyBase_DestroyLock(logger->lock);
    delete logger;
}

NyResult enableLogger(NyInfoImpl& logger)
{
    {
        LoggerLock held(logger);
        if (logger.enabled) {
            return NYBASE_ERR_FAIL;
        }
    }
    // Reading settings and creating the log directory may write diagnostics
    // of their own, so they run outside the lock; such lines are dropped.
    const LoggerSettings settings = readSettings();
    NyLog log = settings.writeLog != 0 ? openDailyLog() : nullptr;
    NyConsole console = nullptr;
    if (settings.writeConsole != 0) {
        NyBase_OpenConsole(&console);
    }
    LoggerLock held(logger);
    // Checked again because another thread may have enabled the logger while the lock was free.
    // The outputs it set are kept and the ones just opened are closed.
    if (logger.enabled) {
        closeOutputs(log, console);
        return NYBASE_ERR_FAIL;
    }
    logger.log = log;
    logger.console = console;
    logger.typeMask = static_cast<NyUInt>(settings.type);
    logger.showTime = settings.showTime != 0;
    logger.showId = settings.showId != 0;
    logger.showType = settings.showType != 0;
    logger.enabled = true;
    return NYBASE_ERR_OK;
}

NyResult disableLogger(NyInfoImpl& logger)
{
    LoggerLock held(logger);
    if (!logger.enabled) {
        return NYBASE_ERR_FAIL;
    }
    closeOutputs(logger.log, logger.console);
    logger.log = nullptr;
    logger.console = nullptr;
    logger.enabled = false;
    return NYBASE_ERR_OK;
}

NyResult writeLoggerLine(NyInfoImpl& logger, NyUInt type, const char* text)
{
    LoggerLock held(logger);
    if (!logger.enabled) {
        return NYBASE_ERR_FAIL;
    }
    const char* tag = tagOf(type);
    // Checked after enabled, so a disabled logger reports failure even for bad arguments.
    if (tag == nullptr || text == nullptr || text[0] == '\0') {
        return NYBASE_ERR_INVALIDARG;
    }
    // A type outside the mask is dropped and reported as failure, not as a bad argument.
    if ((logger.typeMask & type) == 0) {
        return NYBASE_ERR_FAIL;
    }
    const std::string line = linePrefix(logger, tag) + text;
    if (logger.log != nullptr) {
        NyBase_WriteLog(logger.log, line.c_str());
    }
    if (logger.console != nullptr) {
        NyBase_WriteConsole(logger.console, line.c_str());
    }
    return NYBASE_ERR_OK;
}

} // namespace nybase

extern "C" {

NYBASE_API NyResult NyBase_WriteInfo(NyUInt type, const NyChar* format, ...)
{
    // Before the load hook runs or after unload there is no logger, and the call fails without
    // formatting anything.
    NyInfoImpl* logger = g_infoImpl.load();
    if (logger == nullptr) {
        return NYBASE_ERR_FAIL;
    }
    if (format == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    // Text longer than 1023 characters is cut there. vsnprintf still returns the full length,
    // which is checked only for a negative encoding error.
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (length < 0) {
        return NYBASE_ERR_INVALIDARG;
    }
    return nybase::writeLoggerLine(*logger, type, text);
}

NYBASE_API NyResult NyBase_EnableInfo(void)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        NyInfoImpl* logger = g_infoImpl.load();
        return logger != nullptr ? nybase::enableLogger(*logger) : NYBASE_ERR_FAIL;
    });
}

NYBASE_API NyResult NyBase_DisableInfo(void)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        NyInfoImpl* logger = g_infoImpl.load();
        return logger != nullptr ? nybase::disableLogger(*logger) : NYBASE_ERR_FAIL;
    });
}

} // extern "C"

/*
 * Reads and writes single values of config.ini, in the base library's configuration directory, as
 * text, integers or booleans. Readers return the given default when that directory is unknown.
 * Writers create the directory before each write, log every failure through NyBase_WriteInfo and
 * answer false. Booleans are stored as the integers 1 and 0, so any non-zero integer reads back as
 * true.
 */
#include "cfg_value.h"

#include "NyBase.h"
#include "std_string.h"

#include <string>

namespace {

constexpr NyUInt kPathCapacity = 512;
constexpr NyUInt kValueCapacity = 512;

bool configDir(std::string* dir)
{
    char path[kPathCapacity] = {};
    if (NyBase_GetConfigPath(path, kPathCapacity) != NYBASE_ERR_OK) {
        return false;
    }
    *dir = path;
    return true;
}

// Without a configuration directory there is no config.ini to read: the
// name would otherwise fall back to one relative to the working directory.
bool configFile(std::string* file)
{
    if (!configDir(file)) {
        return false;
    }
    // No separator is added, so the file lands inside the directory only when the path from
    // NyBase_GetConfigPath ends with one.
    file->append("config.ini");
    return true;
}

void reportWriteFailure(const char* section, const char* key, NyResult result)
{
    NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "cannot write [%s] %s of config.ini: %u", section, key,
                     result);
}

template <typename Write> bool writeCfgValue(const char* section, const char* key, Write write)
{
    std::string dir;
    if (!configDir(&dir)) {
        // With no directory there is no result code from the library, so the generic failure code
        // is logged.
        reportWriteFailure(section, key, NYBASE_ERR_FAIL);
        return false;
    }
    // The result is not checked: a directory that cannot be made shows up as a failure of the
    // write that follows.
    NyBase_CreateDir(dir.c_str());
    const NyResult result = write((dir + "config.ini").c_str());
    if (result != NYBASE_ERR_OK) {
        reportWriteFailure(section, key, result);
        return false;
    }
    return true;
}

} // namespace

QString getCfgValue(const char* section, const char* key, const QString& defaultValue)
{
    std::string file;
    if (!configFile(&file)) {
        return defaultValue;
    }
    char value[kValueCapacity] = {};
    NyBase_GetProfileString(file.c_str(), section, key, getStdString(defaultValue).c_str(), value,
                            kValueCapacity);
    return QString::fromUtf8(value);
}

int getCfgValue(const char* section, const char* key, int defaultValue)
{
    std::string file;
    // Starting from the default means a missing configuration directory returns the default
    // without any read.
    int32_t value = defaultValue;
    if (configFile(&file)) {
        NyBase_GetProfileInt(file.c_str(), section, key, defaultValue, &value);
    }
    return value;
}

bool getCfgValue(const char* section, const char* key, bool defaultValue)
{
    // A stored 2, for example, passes through the integer reader and comes back as true.
    return getCfgValue(section, key, defaultValue ? 1 : 0) != 0;
}

bool saveCfgValue(const char* section, const char* key, const QString& value)
{
    // The UTF-8 text is made once, before the write, and the lambda borrows it by reference for
    // the call.
    const std::string text = getStdString(value);
    return writeCfgValue(section, key, [&](const char* file) {
        return NyBase_SetProfileString(file, section, key, text.c_str());
    });
}

bool saveCfgValue(const char* section, const char* key, int value)
{
    return writeCfgValue(section, key, [&](const char* file) {
        return NyBase_SetProfileInt(file, section, key, value);
    });
}

bool saveCfgValue(const char* section, const char* key, bool value)
{
    return saveCfgValue(section, key, value ? 1 : 0);
}

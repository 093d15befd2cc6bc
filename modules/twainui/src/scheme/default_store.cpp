/*
 * Reads and writes default.ini through the NyBase profile calls. Reads pass the path as built,
 * even when it is empty. Writes first make the directory, then turn an empty path into
 * NYBASE_ERR_FAIL without calling NyBase. Every write's result goes through reportWrite. The int,
 * float and bool saves all end in writeInt, so each of them is stored as an integer.
 */
#include "default_store.h"

#include "scheme/config_dir.h"

#include "NyBase.h"
#include "std_string.h"

#include <string>
#include <vector>

using namespace nytwainui;

namespace {

// Empty when there is no configuration directory: the working directory is
// no place for the library's files.
std::string defaultIniPath()
{
    const std::string dir = configDirectory();
    return dir.empty() ? dir : dir + "default.ini";
}

void reportWrite(const char* section, const char* key, NyResult result)
{
    // Only failures are logged; a successful write is silent.
    if (result != NYBASE_ERR_OK) {
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "default.ini: writing [%s] %s failed (%u)", section,
                         key, result);
    }
}

// The path to write to, with its directory made.
std::string writablePath()
{
    // The result of making the directory is not checked; only the write's own result is reported.
    NyBase_CreateDir(configDirectory().c_str());
    return defaultIniPath();
}

void writeInt(const char* section, const char* key, int value)
{
    // With no configuration directory, no write is attempted and NYBASE_ERR_FAIL is logged.
    const std::string path = writablePath();
    reportWrite(section, key,
                path.empty() ? NYBASE_ERR_FAIL
                             : NyBase_SetProfileInt(path.c_str(), section, key, value));
}

} // namespace

bool removeSection(const char* section)
{
    return NyBase_RemoveProfileSection(defaultIniPath().c_str(), section) == NYBASE_ERR_OK;
}

bool searchKeyName(const char* section, const char* key)
{
    return NyBase_SearchProfileConfig(defaultIniPath().c_str(), section, key) == NYBASE_ERR_OK;
}

QString getDefaultCfgValue(const char* section, const char* key, const QString& defaultValue)
{
    // The buffer is zero-filled, so it holds a terminated string even before the call writes to
    // it.
    std::vector<char> value(2048, '\0');
    NyBase_GetProfileString(defaultIniPath().c_str(), section, key,
                            getStdString(defaultValue).c_str(), value.data(),
                            static_cast<NyUInt>(value.size()));
    // The bytes pass through StdStringToUtf8 before QString reads them as UTF-8.
    return QString::fromStdString(StdStringToUtf8(value.data()));
}

int getDefaultCfgValue(const char* section, const char* key, int defaultValue)
{
    // The call's status is ignored; value stays 0 unless the call writes it.
    int32_t value = 0;
    NyBase_GetProfileInt(defaultIniPath().c_str(), section, key, defaultValue, &value);
    return value;
}

bool getDefaultCfgValue(const char* section, const char* key, bool defaultValue)
{
    int32_t value = 0;
    // Any non-zero stored value reads as true: a stored 2 gives true, only 0 gives false.
    NyBase_GetProfileInt(defaultIniPath().c_str(), section, key, defaultValue ? 1 : 0, &value);
    return value != 0;
}

void saveDefaultCfgValue(const char* section, const char* key, const QString& value)
{
    const std::string path = writablePath();
    reportWrite(section, key,
                path.empty() ? NYBASE_ERR_FAIL
                             : NyBase_SetProfileString(path.c_str(), section, key,
                                                       getStdString(value).c_str()));
}

void saveDefaultCfgValue(const char* section, const char* key, int value)
{
    writeInt(section, key, value);
}

void saveDefaultCfgValue(const char* section, const char* key, float value)
{
    // The cast drops the fraction, so 2.9f is stored as 2 and -2.9f as -2.
    writeInt(section, key, static_cast<int>(value));
}

void saveDefaultCfgValue(const char* section, const char* key, bool value)
{
    writeInt(section, key, value ? 1 : 0);
}

// One key of config.ini in the configuration directory, read and written as
// text (UTF-8), integer or boolean (stored as 0 and 1). Every call reads or
// rewrites the whole file; nothing is cached.
#ifndef NY_CFG_VALUE_H
#define NY_CFG_VALUE_H

#include <QString>

// The default when the file, section or key is missing; a stored text of 512
// bytes or more reads as empty.
QString getCfgValue(const char* section, const char* key, const QString& defaultValue);
int getCfgValue(const char* section, const char* key, int defaultValue);
bool getCfgValue(const char* section, const char* key, bool defaultValue);

// Creates the configuration directory when needed. A failed write goes to the
// diagnostic log and returns false, for the callers that tell the operator.
bool saveCfgValue(const char* section, const char* key, const QString& value);
bool saveCfgValue(const char* section, const char* key, int value);
bool saveCfgValue(const char* section, const char* key, bool value);

#endif

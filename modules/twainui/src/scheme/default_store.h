// The legacy default-scheme store: "default.ini" in the settings library's
// configuration directory.
#ifndef NYTWAINUI_SCHEME_DEFAULT_STORE_H
#define NYTWAINUI_SCHEME_DEFAULT_STORE_H

#include <QString>

bool removeSection(const char* section);
bool searchKeyName(const char* section, const char* key);

QString getDefaultCfgValue(const char* section, const char* key, const QString& defaultValue);
int getDefaultCfgValue(const char* section, const char* key, int defaultValue);
bool getDefaultCfgValue(const char* section, const char* key, bool defaultValue);

// Create the configuration directory first; a float is stored truncated
// toward zero, a bool as 1 or 0.
void saveDefaultCfgValue(const char* section, const char* key, const QString& value);
void saveDefaultCfgValue(const char* section, const char* key, int value);
void saveDefaultCfgValue(const char* section, const char* key, float value);
void saveDefaultCfgValue(const char* section, const char* key, bool value);

#endif

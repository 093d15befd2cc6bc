// Qt text to the UTF-8 byte strings that the base and image libraries take.
#ifndef NY_STD_STRING_H
#define NY_STD_STRING_H

#include <QString>

#include <string>

std::string getStdString(const QString& text);

// The file name with runs of '/' collapsed; empty when the standardised name
// does not fit in 511 bytes.
QString getStdFileName(const QString& fileName);

// Byte strings pass through unchanged: the system speaks UTF-8 throughout.
std::string Utf8ToStdString(const std::string& text);
std::string StdStringToUtf8(const std::string& text);

#endif

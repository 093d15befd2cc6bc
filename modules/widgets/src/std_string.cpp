/*
 * Converts between QString and std::string holding UTF-8, and standardises file names through
 * NyBase.
 */
#include "std_string.h"

#include "NyBase.h"

namespace {
constexpr NyUInt kPathCapacity = 512;
}

std::string getStdString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

QString getStdFileName(const QString& fileName)
{
    char standardised[kPathCapacity] = {};
    // The buffer given is kPathCapacity bytes; any result other than NYBASE_ERR_OK gives an empty
    // QString.
    if (NyBase_StandardiseFileName(getStdString(fileName).c_str(), standardised, kPathCapacity) !=
        NYBASE_ERR_OK) {
        return QString();
    }
    return QString::fromUtf8(standardised);
}

// These strings already hold UTF-8, so both conversions return the text as it is.
std::string Utf8ToStdString(const std::string& text)
{
    return text;
}

std::string StdStringToUtf8(const std::string& text)
{
    return text;
}

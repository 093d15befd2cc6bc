/*
 * Stores the administrator password as a salted yescrypt digest and still reads values of the
 * earlier column transposition. digest() gets a fresh "$y$" setting from crypt_gensalt_rn and
 * hashes through hashed(). matches() either hashes the typed text again with the stored digest as
 * setting or takes clear text as it is, and compares through equalInConstantTime() in both cases.
 * installationDefault() reads the default password from the settings file beside the executable.
 */
#include "admin_password.h"

#include "std_string.h"

#include "NyBase.h"

#include <crypt.h>

#include <memory>
#include <string>

namespace admin_password {

namespace {

// The earlier form wrote the password, filled up with kFill, row by row into
// kColumns columns and read it column by column.
constexpr int kColumns = 5;
constexpr QChar kFill = QLatin1Char('~');
constexpr NyUInt kPathCapacity = 4096;
constexpr NyUInt kValueCapacity = 512;

QString fromTransposed(const QString& stored)
{
    // The grid is read column by column. With 10 characters, rows is 2: row 0 takes indices 0, 2,
    // 4, 6, 8 and row 1 takes 1, 3, 5, 7, 9. Characters past rows * kColumns are not read.
    const int rows = stored.size() / kColumns;
    QString clear;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QChar ch = stored.at(r + c * rows);
            if (ch != kFill) {
                clear.append(ch);
            }
        }
    }
    return clear;
}

bool equalInConstantTime(const std::string& a, const std::string& b)
{
    // A length mismatch decides the result at once, but the loop still runs, comparing a against
    // itself, so the time depends only on a's length.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    const std::string& reference = a.size() == b.size() ? b : a;
    for (size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ reference[i]);
    }
    return difference == 0;
}

std::string hashed(const std::string& password, const std::string& setting)
{
    // make_unique value-initializes the crypt_data, so crypt_r starts from an all-zero work area.
    auto data = std::make_unique<crypt_data>();
    const char* result = crypt_r(password.c_str(), setting.c_str(), data.get());
    // A failed crypt_r answers NULL or a text beginning with '*'.
    if (result == nullptr || result[0] == '*') {
        return std::string();
    }
    return result;
}

} // namespace

QString digest(const QString& password)
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE] = {};
    // Count 0 and a null random buffer let the library choose its default cost and fetch the salt
    // bytes itself.
    if (crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting) == nullptr) {
        return QString();
    }
    return QString::fromStdString(hashed(getStdString(password), setting));
}

bool isDigest(const QString& value)
{
    return value.startsWith(QLatin1Char('$'));
}

QString fromStored(const QString& stored)
{
    return isDigest(stored) ? stored : fromTransposed(stored);
}

bool matches(const QString& typed, const QString& current)
{
    if (!isDigest(current)) {
        return equalInConstantTime(getStdString(typed), getStdString(current));
    }
    const std::string expected = getStdString(current);
    // crypt_r takes the salt and cost from the stored digest, so the right password reproduces
    // that digest exactly.
    const std::string actual = hashed(getStdString(typed), expected);
    return !actual.empty() && equalInConstantTime(actual, expected);
}

QString installationDefault(const QString& settingsFile)
{
    char value[kValueCapacity] = {};
    if (NyBase_GetProfileString(getStdString(settingsFile).c_str(), "login", "default_password", "",
                                value, kValueCapacity) != NYBASE_ERR_OK) {
        return QString();
    }
    return QString::fromUtf8(value);
}

QString installationDefault()
{
    char executable[kPathCapacity] = {};
    char folder[kPathCapacity] = {};
    if (NyBase_GetModuleName(nullptr, executable, kPathCapacity) != NYBASE_ERR_OK ||
        NyBase_GetFilePath(executable, folder, kPathCapacity) != NYBASE_ERR_OK) {
        return QString();
    }
    return installationDefault(QString::fromUtf8(folder) + QStringLiteral("first.cfg"));
}

} // namespace admin_password

/*
 * Gives tests the program's config.ini as plain UTF-8 text. The folder comes from
 * NyBase_GetConfigPath, and the file name is appended with no separator added. reset deletes the
 * folder, write creates it and replaces the file, and text and section read it back.
 */
#include "profile_fixture.h"

#include "NyBase.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace profile_fixture {

namespace {

QString configDir()
{
    char path[512] = {};
    NyBase_GetConfigPath(path, sizeof path);
    return QString::fromUtf8(path);
}

} // namespace

QString configFile()
{
    return configDir() + QStringLiteral("config.ini");
}

void reset()
{
    const QString dir = configDir();
    // Never anything outside the private home of the test.
    if (!dir.isEmpty() && dir.startsWith(QDir::homePath())) {
        QDir(dir).removeRecursively();
    }
}

QString text()
{
    QFile file(configFile());
    // A missing or unreadable file reads as empty, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

void write(const QString& text)
{
    QDir().mkpath(configDir());
    QFile file(configFile());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(text.toUtf8());
    }
}

QString section(const QString& name)
{
    const QString header = QLatin1Char('[') + name + QLatin1Char(']');
    QStringList lines;
    bool inside = false;
    for (const QString& line : text().split(QLatin1Char('\n'))) {
        // Any header ends the current section and only an exact match starts one; blank lines are
        // dropped, so the result has no trailing newline.
        if (line.startsWith(QLatin1Char('['))) {
            inside = line == header;
            continue;
        }
        if (inside && !line.isEmpty()) {
            lines.append(line);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace profile_fixture

/*
 * Helpers for the service tests: files of a given size, the logger's folder read through a zeroed
 * 512-byte buffer, and a recorder that registers itself as the handler for file URLs, so desktop
 * opens land in its opened list until it is destroyed.
 */
#include "service_fixture.h"

#include "NyBase.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace service_fixture {

QString writeFile(const QString& path, int bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(bytes, 'x')) != bytes) {
        return QString();
    }
    return path;
}

QString logFolder()
{
    char folder[512] = {};
    NyBase_GetLogFilePath(folder, sizeof folder);
    return QString::fromUtf8(folder);
}

DesktopRecorder::DesktopRecorder()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

DesktopRecorder::~DesktopRecorder()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void DesktopRecorder::open(const QUrl& url)
{
    opened << url;
}

} // namespace service_fixture

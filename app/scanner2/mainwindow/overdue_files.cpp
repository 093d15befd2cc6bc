#include "overdue_files.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qint64 kKeptLogDays = 14;

// The creation time where the file system keeps one, else the time of the
// last change of the file's metadata.
QDateTime createdTime(const QFileInfo& file)
{
    const QDateTime birth = file.birthTime();
    return birth.isValid() ? birth : file.metadataChangeTime();
}

} // namespace

bool isOverdueLog(const QDateTime& created, const QDateTime& now)
{
    return created.daysTo(now) > kKeptLogDays;
}

QStringList filesToClean(const QString& folder, const QString& suffix, bool overdueOnly)
{
    QStringList files;
    const QDir dir(folder);
    if (!dir.exists()) {
        return files;
    }
    const QDateTime now = QDateTime::currentDateTime();
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        if (file.suffix() != suffix) {
            continue;
        }
        if (!overdueOnly || isOverdueLog(createdTime(file), now)) {
            files << file.absoluteFilePath();
        }
    }
    return files;
}

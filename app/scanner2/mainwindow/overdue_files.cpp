/*
 * Picks files for the start-up clean-up: filesToClean lists a folder's plain files with an exact
 * suffix and, with overdueOnly, keeps only those isOverdueLog finds older than 14 days.
 */
#include "overdue_files.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qint64 kKeptLogDays = 14;

} // namespace

bool isOverdueLog(const QDateTime& modified, const QDateTime& now)
{
    // If modified is on the 1st and now is the 15th, daysTo gives 14 and the log is kept; on the
    // 16th it gives 15 and the log is overdue.
    return modified.daysTo(now) > kKeptLogDays;
}

QStringList filesToClean(const QString& folder, const QString& suffix, bool overdueOnly,
                         const QDateTime& now)
{
    QStringList files;
    const QDir dir(folder);
    if (!dir.exists()) {
        return files;
    }
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        // suffix() is the text after the last dot, compared case-sensitively, so "a.LOG" does not
        // match "log".
        if (file.suffix() != suffix) {
            continue;
        }
        if (!overdueOnly || isOverdueLog(file.lastModified(), now)) {
            files << file.absoluteFilePath();
        }
    }
    return files;
}

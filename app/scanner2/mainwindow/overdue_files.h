// Which files the start-up clean-up removes.
#ifndef NY_OVERDUE_FILES_H
#define NY_OVERDUE_FILES_H

#include <QDateTime>
#include <QString>

// A log file is overdue when more than 14 calendar days lie between its
// last modification and now. The logger appends to a file all day, so the
// modification time is the day of its last line.
bool isOverdueLog(const QDateTime& modified, const QDateTime& now);

// The plain, visible files of folder whose suffix is exactly the given one;
// with overdueOnly, only the logs among them that are overdue at now.
QStringList filesToClean(const QString& folder, const QString& suffix, bool overdueOnly,
                         const QDateTime& now);

#endif

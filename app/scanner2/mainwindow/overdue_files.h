// Which files the start-up clean-up removes.
#ifndef NY_OVERDUE_FILES_H
#define NY_OVERDUE_FILES_H

#include <QDateTime>
#include <QString>

// A log file is overdue when more than 14 calendar days lie between its
// creation and now.
bool isOverdueLog(const QDateTime& created, const QDateTime& now);

// The plain, visible files of folder whose suffix is exactly the given one;
// with overdueOnly, only the logs among them that are overdue.
QStringList filesToClean(const QString& folder, const QString& suffix, bool overdueOnly);

#endif

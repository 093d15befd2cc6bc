/*
 * Lists, copies and removes log files by plain name inside one folder, joining each name to the
 * folder with '/'. The names that list gives are the ones copy and remove take. Those two return
 * only what failed, so that a caller can report it.
 */
#include "log_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace log_files {

QStringList list(const QString& folder, const QString& suffix)
{
    QStringList names;
    // Without QDir::Hidden, hidden files are left out. The pattern catches "a.LOG" as well as
    // "a.log", which the check below then drops.
    const QFileInfoList files = QDir(folder).entryInfoList(
        {QStringLiteral("*.") + suffix}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        // The name filter ignores letter case; the suffix does not.
        if (file.fileName().endsWith(QLatin1Char('.') + suffix, Qt::CaseSensitive)) {
            names << file.fileName();
        }
    }
    return names;
}

QStringList copy(const QString& folder, const QStringList& names, const QString& target)
{
    QStringList notCopied;
    for (const QString& name : names) {
        // QFile::copy refuses to replace an existing target, so a name already in target lands in
        // notCopied.
        if (!QFile::copy(folder + QLatin1Char('/') + name, target + QLatin1Char('/') + name)) {
            notCopied << name;
        }
    }
    return notCopied;
}

QStringList remove(const QString& folder, const QStringList& names)
{
    QStringList stayed;
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        // A failed removal counts only while the file is still there, so a file that vanished
        // meanwhile is not reported.
        if (!QFile::remove(path) && QFileInfo::exists(path)) {
            stayed << path;
        }
    }
    return stayed;
}

} // namespace log_files

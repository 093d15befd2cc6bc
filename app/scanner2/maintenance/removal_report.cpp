/*
 * Builds the message-box texts for files the log and cache dialogs could not remove or copy: a
 * translated heading, at most kListed paths, then a count of the rest.
 */
#include "removal_report.h"

#include <QCoreApplication>

namespace {

constexpr int kListed = 10;

QString listed(const QString& heading, const QStringList& paths)
{
    QString text = heading;
    // mid(0, 10) gives the whole list when it is shorter, so fewer than ten paths are all shown
    // and nothing follows them.
    for (const QString& path : paths.mid(0, kListed)) {
        text += QLatin1Char('\n') + path;
    }
    if (paths.size() > kListed) {
        // Example: 13 paths show the first ten, then "... and 3 more".
        text += QLatin1Char('\n') + QCoreApplication::translate("RemovalReport", "... and %1 more")
                                        .arg(paths.size() - kListed);
    }
    return text;
}

} // namespace

QString notRemovedText(const QStringList& paths)
{
    return listed(QCoreApplication::translate("RemovalReport", "These files could not be removed:"),
                  paths);
}

QString notCopiedText(const QStringList& paths)
{
    return listed(QCoreApplication::translate(
                      "RemovalReport",
                      "These files were not copied (the folder already holds a file of that "
                      "name, or it could not be written):"),
                  paths);
}

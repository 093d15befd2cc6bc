// The decisions of the save-as dialog's acceptance, apart from the widget:
// where the chosen name is written.
#ifndef NY_SAVE_TARGET_H
#define NY_SAVE_TARGET_H

#include <QDateTime>
#include <QString>

namespace save_target {

// The folder of a date sub-folder below dir (which ends in '/'):
// 5 March 2024, 14:07:09 gives dir + "24-03-05 14.07.09/".
QString dateSubFolder(const QString& dir, const QDateTime& now);

// The standardised full path of the chosen file: the chooser's selection
// split at its last '/', optionally into a date sub-folder, with the
// format's extension appended unless the name ends with it (case-sensitive).
// Empty when the path does not fit a file name.
QString savePath(const QString& selected, const QString& extension, bool dateFolder,
                 const QDateTime& now);

// The part of a path before its last '/', when that '/' is not the first
// character; empty otherwise. A save dialog starts there.
QString startFolderOf(const QString& lastPath);

} // namespace save_target

#endif

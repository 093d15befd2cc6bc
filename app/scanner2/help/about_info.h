// What the about box and the help command show and open: the operating
// system's name, the application's version and the help manual's place.
#ifndef NY_ABOUT_INFO_H
#define NY_ABOUT_INFO_H

#include <QByteArray>
#include <QString>

namespace about_info {

// The first word of the first line of /etc/issue; empty when that line
// begins with a blank.
QString osNameFromIssue(const QByteArray& issue);
// The name from /etc/issue, read directly; "Linux" when it cannot be read.
QString osName(const QString& issueFile = QStringLiteral("/etc/issue"));

// 14520 for "UnionTech", 14521 for "Kylin", else 14510.
int osCode(const QString& osName);

// (year mod 100) * 1000 + day of the year for a date in the compiler's
// form "Mmm dd yyyy" (a blank before a one-digit day); 0 when it does not
// read as a date.
int buildNumber(const QString& compilerDate);

// "4.52.<os code>.<build number>".
QString appVersion(const QString& osName, const QString& compilerDate);
// The version of this build.
QString appVersion(const QString& osName);

// The PDF manual installed with the program, by the operating system.
QString helpManualPath(const QString& applicationDir, const QString& osName);

} // namespace about_info

#endif

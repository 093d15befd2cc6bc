/*
 * Builds the about box's facts from plain inputs. The system name comes from the first word of the
 * issue file, and the version joins fixed parts with a code chosen by that name and a number taken
 * from the compiler's build date.
 */
#include "about_info.h"

#include "NyBase.h"

#include <QDate>
#include <QFile>
#include <QLocale>

namespace about_info {

namespace {
constexpr qint64 kIssueBytes = 1024;
}

QString osNameFromIssue(const QByteArray& issue)
{
    const QByteArray firstLine = issue.left(issue.indexOf('\n'));
    const int blank = firstLine.indexOf(' ');
    return QString::fromUtf8(blank < 0 ? firstLine : firstLine.left(blank));
}

QString osName(const QString& issueFile)
{
    QFile issue(issueFile);
    if (!issue.open(QIODevice::ReadOnly)) {
        return QStringLiteral("Linux");
    }
    return osNameFromIssue(issue.read(kIssueBytes));
}

int osCode(const QString& osName)
{
    if (osName == QLatin1String("UnionTech")) {
        return 14520;
    }
    if (osName == QLatin1String("Kylin")) {
        return 14521;
    }
    return 14510;
}

int buildNumber(const QString& compilerDate)
{
    NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "buildDate: %s", compilerDate.toUtf8().constData());
    QString text = compilerDate;
    text.replace(QStringLiteral("  "), QStringLiteral(" 0"));
    // The doubled blank that the compiler puts before a one-digit day becomes " 0", so the date
    // matches the two-digit "dd" format.
    const QDate date = QLocale(QLocale::English).toDate(text, QStringLiteral("MMM dd yyyy"));
    if (!date.isValid()) {
        return 0;
    }
    NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "buildDate: %d %d %d", date.year(), date.month(),
                     date.day());
    // A two-digit year of 7 and day of the year 200 give 7 * 1000 + 200 = 7200.
    return date.year() % 100 * 1000 + date.dayOfYear();
}

QString appVersion(const QString& osName, const QString& compilerDate)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(4)
        .arg(52)
        .arg(osCode(osName))
        .arg(buildNumber(compilerDate));
}

QString appVersion(const QString& osName)
{
    return appVersion(osName, QStringLiteral(__DATE__));
}

QString helpManualPath(const QString& applicationDir, const QString& osName)
{
    // The manual's folder relative to the program differs for one recognised system name.
    const QString relative = osName == QLatin1String("UnionTech")
                                 ? QStringLiteral("/../../entries/help/")
                                 : QStringLiteral("/../doc/");
    return applicationDir + relative + QStringLiteral("PelmorScan_App_Help_manual.pdf");
}

} // namespace about_info

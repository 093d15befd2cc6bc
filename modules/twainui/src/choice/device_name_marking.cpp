/*
 * Groups listed names by a type cut from each name and appends the serial to every name whose type
 * occurs more than once.
 */
#include "device_name_marking.h"

#include <QHash>

namespace nytwainui {

namespace {

const QString kTypeSeparator = QStringLiteral(" - ");

} // namespace

QString deviceType(const QString& name)
{
    // "A - B - 1" cuts to "A - B", which still holds the separator, so the type is "A - B". "A -
    // 1" cuts to "A", so the type stays "A - 1".
    const int last = name.lastIndexOf(kTypeSeparator);
    if (last < 0) {
        return name;
    }
    const QString cut = name.left(last);
    return cut.contains(kTypeSeparator) ? cut : name;
}

QStringList markEqualDeviceTypes(const QStringList& names, const QStringList& serials)
{
    QHash<QString, int> membersOfType;
    for (const QString& name : names) {
        ++membersOfType[deviceType(name)];
    }

    QStringList rows;
    rows.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        if (membersOfType.value(deviceType(names[i])) > 1) {
            // serials.value gives an empty string past the end of serials, which yields a row
            // ending in "()".
            rows.append(names[i] + QLatin1Char('(') + serials.value(i) + QLatin1Char(')'));
        } else {
            rows.append(names[i]);
        }
    }
    return rows;
}

} // namespace nytwainui

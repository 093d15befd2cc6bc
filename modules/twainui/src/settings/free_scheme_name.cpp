/*
 * Proposes a scheme name: first the blank-free base, then numbered variants tried upward until one
 * is non-empty, untaken (case-sensitively) and within maxLength.
 */
#include "free_scheme_name.h"

#include <QRegularExpression>

namespace nytwainui {

QString freeSchemeName(const QString& base, const QStringList& taken, int maxLength)
{
    // \s removes every whitespace character, tabs and line breaks included.
    QString stem = QString(base).remove(QRegularExpression(QStringLiteral("\\s")));
    const auto isFree = [&taken](const QString& name) {
        return !name.isEmpty() && !taken.contains(name, Qt::CaseSensitive);
    };
    if (stem.size() <= maxLength && isFree(stem)) {
        return stem;
    }

    int number = 2;
    const QRegularExpressionMatch numbered =
        QRegularExpression(QStringLiteral("^(.+)_(\\d{1,9})$")).match(stem);
    if (numbered.hasMatch()) {
        stem = numbered.captured(1);
        number = numbered.captured(2).toInt() + 1;
    }
    for (;; ++number) {
        const QString suffix = QStringLiteral("_%1").arg(number);
        // The stem is cut, never the suffix. With maxLength 10, "LongSchemeName" gives
        // "LongSche_2". An empty stem gives "_2".
        const QString name = stem.left(maxLength - suffix.size()) + suffix;
        if (isFree(name)) {
            return name;
        }
    }
}

} // namespace nytwainui

// Firmware classification: which product line and firmware range a device's
// firmware text belongs to.
#include "mainwindow.h"

#include <QRegularExpression>

namespace {

// Versions are a letter and four digits, so text order is version order.
struct FirmwareRange
{
    const char* family;
    const char* code;
    const char* first;
    const char* last;
    const char* threshold;
};

constexpr FirmwareRange kFirmwareRanges[] = {
    {"PM", "S40", "A0000", "A9999", "A2100"}, {"PM", "S40", "B0000", "B9999", "B0000"},
    {"PM", "S60", "A0000", "A9999", "A1500"}, {"PM", "D20", "C0000", "C9999", "C3000"},
    {"TV", "F10", "A0000", "B9999", "B0200"},
};

} // namespace

QString MainWindow::GetDevType(const QString& firmware, bool& flag)
{
    flag = false;
    static const QRegularExpression shape(QStringLiteral("^.{5}[A-Za-z][0-9]{4}$"));
    if (!shape.match(firmware).hasMatch()) {
        return QString();
    }
    const QString family = firmware.left(2);
    const QString code = firmware.mid(2, 3);
    const QString version = firmware.mid(5, 5);
    for (const FirmwareRange& range : kFirmwareRanges) {
        if (family == QLatin1String(range.family) && code == QLatin1String(range.code) &&
            version >= QLatin1String(range.first) && version <= QLatin1String(range.last)) {
            flag = version >= QLatin1String(range.threshold);
            return family + code + QLatin1Char('/') + QLatin1String(range.first) +
                   QLatin1Char('-') + QLatin1String(range.last);
        }
    }
    return QString();
}

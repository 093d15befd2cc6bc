// Telling devices of one type apart in the device-choice list.
#ifndef NYTWAINUI_CHOICE_DEVICE_NAME_MARKING_H
#define NYTWAINUI_CHOICE_DEVICE_NAME_MARKING_H

#include <QString>
#include <QStringList>

namespace nytwainui {

// The device type of a listed name: the name cut before its last " - " when
// the cut text still holds a " - ", else the name itself.
QString deviceType(const QString& name);

// The rows to show: every name whose type it shares with another name gets
// its own serial number in parentheses, once. serials[i] belongs to names[i].
QStringList markEqualDeviceTypes(const QStringList& names, const QStringList& serials);

} // namespace nytwainui

#endif

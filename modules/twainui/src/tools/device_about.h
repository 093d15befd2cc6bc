// The "about..." box of the settings dialog: the device's model, versions,
// serial number, counters and first start, read through private options.
#ifndef NYTWAINUI_TOOLS_DEVICE_ABOUT_H
#define NYTWAINUI_TOOLS_DEVICE_ABOUT_H

#include <sane/sane.h>

#include <QString>

#include <functional>

class QWidget;

namespace nytwainui {

// GET of one option into value.
using OptionGetter = std::function<SANE_Status(int option, void* value)>;

// Seven paragraphs; a field whose GET fails reads "Not supported". Texts
// are read into a 256-byte buffer and never past it.
QString deviceAboutText(const OptionGetter& get);

// Runs the box modally.
void showDeviceAbout(QWidget* parent, const QString& deviceName, const OptionGetter& get);

} // namespace nytwainui

#endif

// Routines of the settings dialog over the open device and a scheme that
// need nothing of the dialog's controls: the scheme applied after a reset,
// the "restore" button, the driver version and a text's MD5.
#ifndef NYTWAINUI_TOOLS_DEVICE_SCHEME_ROUTINES_H
#define NYTWAINUI_TOOLS_DEVICE_SCHEME_ROUTINES_H

#include "settings/option_device.h"

#include <QString>

namespace gb {
class sane_config_schm;
}

namespace nytwainui {

// Every value option is set to automatic first. A scheme that maps no option
// to "mode" records the driver defaults first. Then every stored value that
// names a described option is SET (texts cut to the option's size, words
// never read past what the scheme holds), and "is-custom-gamma_data" of
// exactly 1312 bytes becomes the tone-curve block. Statuses are not looked
// at.
void applySchemeAfterReset(OptionDevice& device, gb::sane_config_schm* scheme);

// Presses the first option named exactly "restore"; nothing without one.
void pressRestore(OptionDevice& device);

// The driver version; empty when the device does not answer. Read into a
// 256-byte buffer and never past it.
QString driverVersion(OptionDevice& device);

// MD5 of the text's UTF-8 as 32 lower-case hexadecimal digits.
QString md5(const QString& text);

} // namespace nytwainui

#endif

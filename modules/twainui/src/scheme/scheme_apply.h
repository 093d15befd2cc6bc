// Putting a stored scheme onto an open SANE device.
#ifndef SCHEME_APPLY_H
#define SCHEME_APPLY_H

#include "sane_ui_types.h"

namespace gb {
class sane_config_schm;
}

// The unit chosen last in the scan-area tool (0 millimetre, 1 inch, 2 pixel),
// one for the whole library. It has no lock: it is written on the thread
// that opens devices and on the settings dialog's thread, which are one in
// the system.
extern int m_customCutAreaUnit;

// Presses the device's "restore" option, then SETs every value stored in the
// scheme (NULL: only the restore). Statuses are not looked at; a stored key
// that names no option of the device is skipped. This is the routine that the
// settings dialog's apply_scheme runs as well.
void applySchemeToDevice(void* device, const SANEAPI* api, gb::sane_config_schm* scheme);

#endif

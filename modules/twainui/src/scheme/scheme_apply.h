// The scan-area unit that schemes carry, one for the whole library.
#ifndef NYTWAINUI_SCHEME_SCHEME_APPLY_H
#define NYTWAINUI_SCHEME_SCHEME_APPLY_H

#include <atomic>

// The unit chosen last in the scan-area tool (0 millimetre, 1 inch, 2 pixel).
// Device opens on the caller's thread and the settings dialog's tools on the
// UI thread both write it.
extern std::atomic<int> m_customCutAreaUnit;

#endif

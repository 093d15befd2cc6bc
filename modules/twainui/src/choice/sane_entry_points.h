// Binding a SANE backend's prefixed entry points into an SANEAPI table.
#ifndef NYTWAINUI_CHOICE_SANE_ENTRY_POINTS_H
#define NYTWAINUI_CHOICE_SANE_ENTRY_POINTS_H

#include "NyBase.h"
#include "sane_ui_types.h"

// Resolves the thirteen "sane_<backend>_<function>" names into their slots,
// in the fixed order; 0, or the lookup result of the first name that does
// not resolve. Slots 10 and 12 are left alone.
NyResult FindFunctions(NyDll library, const char* backendName, SANEAPI* api);

#endif

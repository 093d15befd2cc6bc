// Binding a loaded backend's prefixed SANE entry points into a SANEAPI table.
#ifndef NYSANE_SANE_BINDING_H
#define NYSANE_SANE_BINDING_H

#include "NyBase.h"
#include "sane_ui_types.h"

// Resolves the thirteen named entry points of the backend in a fixed order;
// the first missing one ends the binding with the lookup's result (the
// slots bound up to then stay set). 0 when all are bound.
NyResult bindEntryPoints(NyDll library, const char* backendName, SANEAPI* api);

// Whether every one of the thirteen named slots holds an entry point.
bool hasAllEntryPoints(const SANEAPI& api);

#endif

// The SANE entry points of the tavsanesim backend, under the names that
// SANE's dll loader looks up, for the backend and for programs that call it
// directly.
#ifndef TAVSANESIM_ENTRY_POINTS_H
#define TAVSANESIM_ENTRY_POINTS_H

#include <sane/sane.h>

#define TAVSANESIM_EXPORT __attribute__((visibility("default")))

extern "C" {
TAVSANESIM_EXPORT SANE_Status sane_tavsanesim_init(SANE_Int* versionCode,
                                                   SANE_Auth_Callback authorize);
TAVSANESIM_EXPORT void sane_tavsanesim_exit(void);
TAVSANESIM_EXPORT SANE_Status sane_tavsanesim_get_devices(const SANE_Device*** deviceList,
                                                          SANE_Bool localOnly);
TAVSANESIM_EXPORT SANE_Status sane_tavsanesim_open(SANE_String_Const name, SANE_Handle* handle);
TAVSANESIM_EXPORT void sane_tavsanesim_close(SANE_Handle handle);
TAVSANESIM_EXPORT const SANE_Option_Descriptor*
sane_tavsanesim_get_option_descriptor(SANE_Handle handle, SANE_Int option);
// The action is a plain integer: callers pass the private action 100, which
// the SANE_Action enumeration does not hold.
TAVSANESIM_EXPORT SANE_Status sane_tavsanesim_control_option(SANE_Handle handle, SANE_Int option,
                                                             SANE_Int action, void* value,
                                                             SANE_Int* info);
// get_parameters, start and read answer SANE_Int and strstatus takes one: the
// device's own statuses lie outside the SANE_Status enumeration.
TAVSANESIM_EXPORT SANE_Int sane_tavsanesim_get_parameters(SANE_Handle handle,
                                                          SANE_Parameters* params);
TAVSANESIM_EXPORT SANE_Int sane_tavsanesim_start(SANE_Handle handle);
TAVSANESIM_EXPORT SANE_Int sane_tavsanesim_read(SANE_Handle handle, SANE_Byte* data,
                                                SANE_Int maxLength, SANE_Int* length);
TAVSANESIM_EXPORT void sane_tavsanesim_cancel(SANE_Handle handle);
TAVSANESIM_EXPORT SANE_Status sane_tavsanesim_set_io_mode(SANE_Handle handle,
                                                          SANE_Bool nonBlocking);
TAVSANESIM_EXPORT SANE_Status sane_tavsanesim_get_select_fd(SANE_Handle handle, SANE_Int* fd);
TAVSANESIM_EXPORT SANE_String_Const sane_tavsanesim_strstatus(SANE_Int status);
}

#endif

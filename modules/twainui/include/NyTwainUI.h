// libTavTwainUI: the device settings, selection and progress dialogs behind a
// flat function interface. The functions take standard-library objects at
// their boundary; caller and library are built with the same toolchain.
// Memory returned by the library is released with twain_ui_free.
#ifndef NYTWAINUI_H
#define NYTWAINUI_H

#include "NyBase.h"
#include "sane_ui_types.h"
#include "tw_identity.h"

#include <vector>

#if defined(NYTWAINUI_BUILDING)
#define NYTWAINUI_API __attribute__((visibility("default")))
#else
#define NYTWAINUI_API
#endif

class QWidget;

extern "C" {

// The chosen entry's id, or -1.
NYTWAINUI_API int choose_scanner(const std::vector<_dev_que_ui>& devices);

// Applies the device's current scheme; returns its name, to be released with
// twain_ui_free (NULL when the library could not run).
NYTWAINUI_API char* apply_current_config(const char* deviceName, void* handle, SANEAPI* api);
NYTWAINUI_API int apply_given_config(const char* schemeText, void* handle, SANEAPI* api);
NYTWAINUI_API char* get_config_content(void);
NYTWAINUI_API void twain_ui_free(void* memory);

NYTWAINUI_API int show_messagebox_ui(void* parent, int event, void* text, int flag);
NYTWAINUI_API int show_twain_srclist_ui(const TW_IDENTITY* list, unsigned count,
                                        const char* defaultProductName, QWidget* parent,
                                        TW_IDENTITY* chosen);
NYTWAINUI_API int show_srclist_ui(const char** names, const char** paths, QWidget* parent,
                                  NyDll* dll, SANEAPI* api, char* name, unsigned nameCapacity);

// Flag bits: 1 progress dialog, 2 settings dialog, 4 message box; -1 all of
// them, and the stored callables are dropped.
NYTWAINUI_API int close_ui(int flags);
NYTWAINUI_API void pump_ui_message(void);

NYTWAINUI_API int show_setting_ui(void* handle, void* parent, SANEAPI* api, const char* deviceName,
                                  bool withScan, ui_result_func result, ui_notify_func* notify);
NYTWAINUI_API int show_progress_ui(void* parent, ui_result_func result, ui_notify_func* notify);
}

#endif

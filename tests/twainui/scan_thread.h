// Calls from the host's scan thread, which the dialogs must bear: each call
// runs on a thread of its own and is waited for.
#ifndef TWAINUI_TEST_SCAN_THREAD_H
#define TWAINUI_TEST_SCAN_THREAD_H

#include "sane_ui_types.h"

#include <thread>

// Calls the notify function the way the scan thread does.
inline void notifyFromScanThread(const ui_notify_func& notify, int event, const char* data,
                                 int code)
{
    std::thread scan([&] { notify(event, const_cast<char*>(data), code); });
    scan.join();
}

#endif

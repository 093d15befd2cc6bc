// The exported dialog functions: each brings Manager into being (Init) where
// it needs one and hands the request to it.
#include "NyTwainUI.h"

#include "abnormal/abnormal_image.h"
#include "entry/manager_thread.h"
#include "manager/manager.h"
#include "scheme/scheme_store.h"

#include <QCoreApplication>

using namespace nytwainui;

namespace {

using Relay = void (Manager::*)(int event, const void* data, int code);

// The notify function handed to the caller of a dialog; it runs on the
// caller's scan thread and hands each event to Manager's relay.
ui_notify_func notifyThrough(Relay relay)
{
    return [relay](int event, void* data, int code) {
        withManager([&](Manager* manager) {
            if (manager != nullptr) {
                (manager->*relay)(event, data, code);
            }
        });
    };
}

} // namespace

int choose_scanner(const std::vector<_dev_que_ui>& devices)
{
    Init();
    return currentManager()->showDeviceSelect(devices);
}

int show_messagebox_ui(void* parent, int event, void* text, int flag)
{
    Init();
    return currentManager()->showMessageBoxUi(parent, event, text, flag);
}

int show_twain_srclist_ui(const TW_IDENTITY* list, unsigned count, const char* defaultProductName,
                          QWidget* parent, TW_IDENTITY* chosen)
{
    Init();
    return currentManager()->showTwainSrcUi(list, count, defaultProductName, parent, chosen);
}

int show_srclist_ui(const char** names, const char** paths, QWidget* parent, NyDll* dll,
                    SANEAPI* api, char* name, unsigned nameCapacity)
{
    Init();
    return currentManager()->showSaneSrcUi(names, paths, parent, dll, api, name, nameCapacity);
}

int close_ui(int flags)
{
    Manager* manager = currentManager();
    if (manager == nullptr) {
        return NYBASE_ERR_OK;
    }
    if ((flags & 1) != 0) {
        manager->closeProgressUi();
    }
    if ((flags & 2) != 0) {
        manager->closeSettingUi();
    }
    if ((flags & 4) != 0) {
        manager->closeMessageBoxUi();
    }
    if (flags == -1) {
        manager->clear_functions();
        releaseHostManager();
    }
    return NYBASE_ERR_OK;
}

void pump_ui_message(void)
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

int show_setting_ui(void* handle, void* parent, SANEAPI* api, const char* deviceName, bool withScan,
                    ui_result_func result, ui_notify_func* notify)
{
    Init();
    const int status = currentManager()->showSettingUi(handle, parent, api, deviceName,
                                                       scanner_cfg_, withScan, std::move(result));
    if (status == NYBASE_ERR_OK && notify != nullptr) {
        *notify = notifyThrough(&Manager::relaySettingNotify);
    }
    return status;
}

int show_progress_ui(void* parent, ui_result_func result, ui_notify_func* notify)
{
    Init();
    if (notify == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    const int status = currentManager()->showProgressUi(parent, std::move(result));
    *notify = notifyThrough(&Manager::relayProgressNotify);
    return status;
}

int abnormal_image(SANE_Image* image, QWidget*)
{
    Init();
    return currentManager()->showAbnormalImgUi(image);
}

// The exported functions that apply a device's stored scheme when the device
// is opened, and hand the scheme text out.
#include "NyTwainUI.h"

#include "entry/manager_thread.h"
#include "scheme/config_dir.h"
#include "scheme/migrated_scheme_file.h"
#include "scheme/scheme_store.h"
#include "settings/ny_settingdialog.h"

#include "gb/dev_que.h"
#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include <QObject>

#include <sys/stat.h>

#include <cstring>
#include <string>

using namespace nytwainui;

// The store is given back with release() rather than deleted, because a settings dialog may still
// hold a reference taken with add_ref.
gb::scanner_cfg* scanner_cfg_ = nullptr;

namespace {

constexpr char kLegacySchemeFile[] = "scanner.schm";

// The copy is made with new[]; callers hand it back through twain_ui_free, which uses delete[].
char* newText(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

bool fileExists(const std::string& path)
{
    struct stat info
    {
    };
    // stat follows symbolic links, so a link to a regular file counts. A directory does not count.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void migrateLegacySchemes(const std::string& dir)
{
    const std::string legacy = dir + kLegacySchemeFile;
    if (!fileExists(legacy)) {
        return;
    }
    // This runs at every device open for as long as scanner.schm exists in the directory.
    gb::scanner_cfg::_update_func funcs;
    funcs.trans_value = &dev_que::trans_number;
    funcs.title_to_name = &dev_que::title_2_name;
    gb::scanner_cfg::update(legacy.c_str(), &funcs);
}

int readProductId(void* handle, const SANEAPI* api)
{
    SANE_Int id = 0;
    // The status of the get is ignored, so a failed read gives 0. With 0, schemeFileName uses the
    // whole device name and no migrated file is adopted.
    api->control_option(handle, OPT_ID_PRODUCT_ID, SANE_ACTION_GET_VALUE, &id, nullptr);
    return id;
}

} // namespace

char* apply_current_config(const char* deviceName, void* handle, SANEAPI* api)
{
    // A null handle is not checked here; it is passed on to the backend.
    if (deviceName == nullptr || api == nullptr || api->control_option == nullptr) {
        return nullptr;
    }
    Init();

    // Without a configuration directory nothing is read or written: the
    // working directory is no place for the library's files.
    const std::string dir = configDirectory();
    if (!dir.empty()) {
        NyBase_CreateDir(dir.c_str());
        migrateLegacySchemes(dir);
    }

    const int productId = readProductId(handle, api);
    // The previous device's store is released before a new one is made, so scanner_cfg_ always
    // belongs to the device opened last.
    if (scanner_cfg_ != nullptr) {
        scanner_cfg_->release();
    }
    scanner_cfg_ = new gb::scanner_cfg;
    if (!dir.empty()) {
        // Adoption runs before the load, so a migrated file that was just renamed is the one that
        // gets loaded.
        adoptMigratedSchemeFile(dir, deviceName, productId);
        scanner_cfg_->load_file((dir + schemeFileName(deviceName, productId)).c_str());
    }

    // apply_scheme is called even when no scheme exists. The returned name is then the translated
    // "default_setting" text.
    gb::sane_config_schm* scheme = scanner_cfg_->get_scheme(nullptr);
    ny_settingdialog::apply_scheme(handle, api, scheme);
    if (scheme == nullptr) {
        return newText(QObject::tr("default_setting").toStdString());
    }
    // The name is copied before release(), so it is never read from a released scheme.
    const std::string name = scheme->get_scheme_name();
    scheme->release();
    return newText(name);
}

int apply_given_config(const char* schemeText, void* handle, SANEAPI* api)
{
    // A temporary store, separate from scanner_cfg_, so applying given text leaves
    // get_config_content's result unchanged. The load's outcome is not checked, and NYBASE_ERR_OK
    // is returned in every case.
    auto* store = new gb::scanner_cfg;
    store->load_mem(schemeText, true, configDirectory().c_str());
    gb::sane_config_schm* scheme = store->get_scheme(nullptr);
    ny_settingdialog::apply_scheme(handle, api, scheme);
    if (scheme != nullptr) {
        scheme->release();
    }
    store->release();
    return NYBASE_ERR_OK;
}

char* get_config_content(void)
{
    if (scanner_cfg_ == nullptr) {
        // Before any device open, "{}" is returned, still allocated so that twain_ui_free applies
        // to it like any other result.
        return newText("{}");
    }
    return newText(scanner_cfg_->to_text(true));
}

void twain_ui_free(void* memory)
{
    // Only for text returned by these functions, which newText allocated as a char array.
    delete[] static_cast<char*>(memory);
}

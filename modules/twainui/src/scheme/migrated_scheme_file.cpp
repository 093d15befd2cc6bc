#include "scheme/migrated_scheme_file.h"

#include "scheme/config_dir.h"

#include "gb/file_io.h"
#include "gb/legacy_device_title.h"

#include <sys/stat.h>

#include <vector>

namespace nytwainui {

namespace {

bool isRegularFile(const std::string& path)
{
    struct stat info = {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

void adoptMigratedSchemeFile(const std::string& dir, const std::string& deviceName, int productId)
{
    if (productId <= 0) {
        return;
    }
    std::vector<std::string> migrated;
    for (const std::string& model :
         updater::models_of_product_id(static_cast<unsigned>(productId))) {
        const std::string path = dir + gb::safe_file_name(model) + ".cfg";
        if (isRegularFile(path)) {
            migrated.push_back(path);
        }
    }
    // Files of several vendors share the id: which one is this device's is
    // not known, so all of them stay where they are.
    if (migrated.size() != 1) {
        return;
    }
    gb::move_file_without_replacing(migrated.front(), dir + schemeFileName(deviceName, productId));
}

} // namespace nytwainui

// Hands a device the scheme file that the legacy migration wrote for it.
#ifndef NYTWAINUI_SCHEME_MIGRATED_SCHEME_FILE_H
#define NYTWAINUI_SCHEME_MIGRATED_SCHEME_FILE_H

#include <string>

namespace nytwainui {

// The migration names a device's file after the device's old title, which
// held the product id in decimal; a device open looks its file up by the
// device name and the id in hexadecimal. When the device has no file of its
// own and exactly one migrated file belongs to its product id, that file is
// renamed to the device's own name. An existing file is never replaced.
void adoptMigratedSchemeFile(const std::string& dir, const std::string& deviceName, int productId);

} // namespace nytwainui

#endif

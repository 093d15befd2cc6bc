// Where the settings library keeps its files: the home directory of the user
// running the process, then ".PelmorScan/Cfg/". The name is fixed; it does
// not follow the process name or a relocation file.
#ifndef NYTWAINUI_SCHEME_CONFIG_DIR_H
#define NYTWAINUI_SCHEME_CONFIG_DIR_H

#include "NyBase.h"

#include <string>

// 0; 3 for a NULL buffer or zero capacity; 1 when the path and its NUL do
// not fit (the buffer is not written). The directory is not created.
NyResult GetConfigPath(char* buffer, unsigned capacity);

namespace nytwainui {

// The configuration directory, empty when it cannot be built.
std::string configDirectory();

// The file name of a device's scheme file: the device name up to its first
// space, a space and the product id in lower-case hexadecimal, or the whole
// name when the id is 0; then ".cfg". The name from the backend is made one
// file-name component: '/' becomes '_'.
std::string schemeFileName(const std::string& deviceName, int productId);

} // namespace nytwainui

#endif

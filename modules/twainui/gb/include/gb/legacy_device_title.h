#pragma once

#include <string>

namespace updater {

// The product-style model name of a device title of the old single-file
// store ("<vendor>…扫描仪—<series><id>"); empty when the title is not one.
std::string scanner_chinese_name_2_model(const char* title);

} // namespace updater

#pragma once

#include <string>
#include <vector>

namespace updater {

// The product-style model name of a device title of the old single-file
// store ("<vendor>…扫描仪—<series><id>"); empty when the title is not one.
std::string scanner_chinese_name_2_model(const char* title);

// The model names that the conversion gives the old titles of a device with
// this product id, which the titles carried in decimal: one per vendor.
std::vector<std::string> models_of_product_id(unsigned product_id);

} // namespace updater

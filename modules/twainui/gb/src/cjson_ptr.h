/*
 * Owns a cJSON tree through unique_ptr and frees it with cJSON_Delete.
 */
#pragma once

#include <cjson/cJSON.h>

#include <memory>

namespace gb {

struct cjson_deleter
{
    void operator()(cJSON* node) const { cJSON_Delete(node); }
};
using cjson_ptr = std::unique_ptr<cJSON, cjson_deleter>;

} // namespace gb

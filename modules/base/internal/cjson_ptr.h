// Ownership of a cJSON tree in C++: deleted with cJSON_Delete. Whoever
// includes this links cJSON.
#ifndef NYBASE_CJSON_PTR_H
#define NYBASE_CJSON_PTR_H

#include <cjson/cJSON.h>

#include <memory>

namespace nybase {

struct CjsonDeleter
{
    void operator()(cJSON* node) const { cJSON_Delete(node); }
};
using CjsonPtr = std::unique_ptr<cJSON, CjsonDeleter>;

} // namespace nybase

#endif // NYBASE_CJSON_PTR_H

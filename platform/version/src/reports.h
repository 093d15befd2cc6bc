// The JSON documents that feedback and usage reports post.
#ifndef NYVERSION_REPORTS_H
#define NYVERSION_REPORTS_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace nyversion {

using TextField = std::pair<const char*, const char*>;

// {"event": event, <name>: <text>..., <numberName>: number when given};
// texts that are NULL are posted as empty. Empty on lack of memory.
std::string reportJson(const char* event, std::initializer_list<TextField> texts);
std::string reportJson(const char* event, std::initializer_list<TextField> texts,
                       const char* numberName, double number);

} // namespace nyversion

#endif

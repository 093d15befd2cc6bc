// Order of version texts such as "1.10.2".
#ifndef NYVERSION_VERSION_COMPARE_H
#define NYVERSION_VERSION_COMPARE_H

#include <string>

namespace nyversion {

// -1, 0 or 1 as a is older than, equal to or newer than b. Parts between
// dots compare as numbers when both are digits only (missing parts are 0),
// else as text; an empty version is older than any other.
int compareVersions(const std::string& a, const std::string& b);

} // namespace nyversion

#endif

// Names of parts inside a zip package, resolved as OFD resolves its ST_Loc
// paths: "/" starts at the package root, anything else is relative to a
// folder of the package. A path that climbs above the root is refused.
#ifndef NYIMGFMT_DOCUMENTS_PACKAGE_PATH_H
#define NYIMGFMT_DOCUMENTS_PACKAGE_PATH_H

#include <optional>
#include <string>

namespace nyimgfmt::documents {

// folder is a resolved folder name ("" for the root, else ending in '/').
// The result has no leading '/', no "." or ".." and no empty segment.
std::optional<std::string> resolvePackagePath(const std::string& folder,
                                              const std::string& location);

// The folder part of a resolved name: "Doc_0/Document.xml" gives "Doc_0/".
std::string packageFolderOf(const std::string& name);

// A folder for a BaseLoc: the resolved location with a '/' at its end.
std::optional<std::string> resolvePackageFolder(const std::string& folder,
                                                const std::string& location);

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PACKAGE_PATH_H

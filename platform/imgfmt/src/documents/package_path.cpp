/*
 * Turns OFD location strings into normalised package names. A location is refused when it is empty
 * or holds a NUL or a backslash. A relative location is walked on top of its folder's segments,
 * and the segments are joined with '/'. walk drops empty and "." segments and lets ".." remove one
 * segment, failing when none is left, so no result reaches above the root.
 */
#include "package_path.h"

#include <algorithm>
#include <vector>

namespace nyimgfmt::documents {
namespace {

// Splits on '/' and walks the segments; false when ".." leaves the root.
bool walk(const std::string& path, std::vector<std::string>* segments)
{
    // Using <= lets the segment after the last '/' be read too; after a trailing '/' it is empty
    // and skipped.
    size_t start = 0;
    while (start <= path.size()) {
        // When no '/' is left, find gives npos and min clamps it to the end.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (segments->empty()) {
                return false;
            }
            segments->pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments->push_back(segment);
        }
        start = end + 1;
    }
    return true;
}

} // namespace

std::optional<std::string> resolvePackagePath(const std::string& folder,
                                              const std::string& location)
{
    if (location.empty() || location.find('\0') != std::string::npos ||
        location.find('\\') != std::string::npos) {
        return std::nullopt;
    }
    std::vector<std::string> segments;
    // Example: folder "Doc_0/Pages/" with "../Res/a.png" gives "Doc_0/Res/a.png", while
    // "/Res/a.png" skips the folder and its empty first segment.
    if (location.front() != '/' && !walk(folder, &segments)) {
        return std::nullopt;
    }
    // A location that resolves to no segment, such as "." or "/", is refused.
    if (!walk(location, &segments) || segments.empty()) {
        return std::nullopt;
    }
    std::string resolved;
    for (const std::string& segment : segments) {
        if (!resolved.empty()) {
            resolved += '/';
        }
        resolved += segment;
    }
    return resolved;
}

std::string packageFolderOf(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::optional<std::string> resolvePackageFolder(const std::string& folder,
                                                const std::string& location)
{
    auto resolved = resolvePackagePath(folder, location);
    if (resolved) {
        *resolved += '/';
    }
    return resolved;
}

} // namespace nyimgfmt::documents

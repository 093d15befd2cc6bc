// A fresh folder under $TMPDIR for one test, removed with everything in it.
#ifndef NYTEST_TEMP_FOLDER_H
#define NYTEST_TEMP_FOLDER_H

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace nytest {

class TempFolder
{
public:
    // Throws std::runtime_error when the folder cannot be made.
    TempFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/nytest.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed for " + pattern + ": " + std::strerror(errno));
        }
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder without a trailing '/'.
    const std::string& path() const { return m_path; }
    // The folder with a trailing '/', so names can be appended.
    std::string dir() const { return m_path + '/'; }
    std::string file(const std::string& name) const { return dir() + name; }

    // The names of the folder's entries (not of their content), sorted.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_path;
};

} // namespace nytest

#endif // NYTEST_TEMP_FOLDER_H

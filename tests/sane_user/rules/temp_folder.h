// A private temporary folder for the tests that run without Qt.
#ifndef SANEUSER_TEMP_FOLDER_H
#define SANEUSER_TEMP_FOLDER_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

// Creates a uniquely named folder under TMPDIR, or /tmp when TMPDIR is unset, and removes it with
// all its contents on destruction; copying is deleted so only one object owns that removal.
class TempFolder
{
public:
    TempFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/saneuser.XXXXXX";
        // mkdtemp fills in the six X characters of the buffer in place; when it fails m_path stays
        // empty.
        if (mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

    void write(const std::string& name, const std::string& text, mode_t mode = 0644) const
    {
        // The temporary stream is flushed and closed at the end of this statement, so the file
        // exists with its text before chmod sets its mode.
        std::ofstream(file(name), std::ios::binary) << text;
        chmod(file(name).c_str(), mode);
    }

private:
    std::string m_path;
};

#endif

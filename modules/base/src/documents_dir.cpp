/*
 * Turns the text of an XDG user-dirs file into the path of the documents folder. documentsSetting
 * extracts the raw value, and documentsDirectory resolves it against the home directory. Both work
 * on strings only and read no file.
 */
#include "documents_dir.h"

namespace nybase {

std::string documentsSetting(std::string_view userDirsText)
{
    std::string_view lastLine;
    bool found = false;
    while (!userDirsText.empty()) {
        const auto end = userDirsText.find('\n');
        const std::string_view line = userDirsText.substr(0, end);
        // Any line containing DOCUMENTS counts, including a commented-out one, and later lines
        // replace earlier ones.
        if (line.find("DOCUMENTS") != std::string_view::npos) {
            lastLine = line;
            found = true;
        }
        userDirsText =
            end == std::string_view::npos ? std::string_view() : userDirsText.substr(end + 1);
    }
    if (!found) {
        return std::string();
    }
    std::string_view field = lastLine;
    const auto first = lastLine.find('=');
    if (first != std::string_view::npos) {
        field = lastLine.substr(first + 1);
        field = field.substr(0, field.find('='));
    }
    std::string setting;
    for (const char c : field) {
        if (c != '"') {
            setting += c;
        }
    }
    return setting;
}

std::string documentsDirectory(const std::string& home, std::string_view setting)
{
    if (setting.size() > 1 && setting.front() == '/') {
        return std::string(setting) + "/";
    }
    const auto slash = setting.find('/');
    // "$HOME/Docs" gives home + "Docs/". "$HOME/" has nothing after the slash and falls back to
    // "Documents/".
    if (slash != std::string_view::npos && slash + 1 < setting.size()) {
        return home + std::string(setting.substr(slash + 1)) + "/";
    }
    return home + "Documents/";
}

} // namespace nybase

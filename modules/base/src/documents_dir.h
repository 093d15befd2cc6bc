// The user's documents folder as the XDG user-dirs file names it.
#ifndef NYBASE_DOCUMENTS_DIR_H
#define NYBASE_DOCUMENTS_DIR_H

#include <string>
#include <string_view>

namespace nybase {

// The value of the last line that mentions DOCUMENTS: the text between its
// first and second '=' with every double quote removed (the whole line when
// it has no '='); empty when no line mentions it.
std::string documentsSetting(std::string_view userDirsText);

// The documents directory, with a trailing '/', for a home directory that
// ends in '/'. An absolute setting stands as it is; otherwise the part after
// its first '/' is a folder below the home directory, and "Documents" is the
// fallback.
std::string documentsDirectory(const std::string& home, std::string_view setting);

} // namespace nybase

#endif // NYBASE_DOCUMENTS_DIR_H

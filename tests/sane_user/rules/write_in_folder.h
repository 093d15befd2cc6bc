// Writes the files that the discovery and source tests lay out in a folder.
#ifndef SANEUSER_WRITE_IN_FOLDER_H
#define SANEUSER_WRITE_IN_FOLDER_H

#include "temp_folder.h"

#include <fstream>
#include <string>

#include <sys/stat.h>

// Writes text to the file name (relative, its folders made already) of the
// folder and gives the file mode.
inline void writeInFolder(const nytest::TempFolder& folder, const std::string& name,
                          const std::string& text, mode_t mode = 0644)
{
    const std::string path = folder.file(name);
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
}

#endif // SANEUSER_WRITE_IN_FOLDER_H

// Opening files for reading and turning file-system errors into result codes.
#ifndef NYIMGFMT_FILE_ACCESS_H
#define NYIMGFMT_FILE_ACCESS_H

#include "NyImgFmt.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace nyimgfmt {

// 9 for a missing file or folder, 4 for denied access, 2 for memory, a
// NYIMGFMT_ERR_* code for the rest; isWrite picks the code of other errors.
NyResult resultFromErrno(int error, bool isWrite);

// Opens a regular file for reading; anything else is refused.
NyResult openRegularFile(const std::string& path, int* fd);

// Up to `size` leading bytes of a file; *got receives how many were read.
NyResult readFileHead(const std::string& path, uint8_t* head, size_t size, size_t* got);

// Lower-case suffix of a file name without its dot; empty when there is none.
std::string lowerCaseSuffix(const std::string& fileName);

} // namespace nyimgfmt

#endif // NYIMGFMT_FILE_ACCESS_H

// The file a reader works on. Codecs that decode row by row read it where
// they need it, straight into the image's rows where they can, so a page
// never sits in memory twice; codecs whose libraries parse a whole document
// at once take all of its bytes.
#ifndef NYIMGFMT_INPUT_FILE_H
#define NYIMGFMT_INPUT_FILE_H

#include "NyImgFmt.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nyimgfmt {

// A whole file in memory.
struct FileBytes
{
    std::string path;
    std::vector<uint8_t> data;
};
using FileBytesPtr = std::shared_ptr<const FileBytes>;

class InputFile;
using InputFilePtr = std::shared_ptr<const InputFile>;

class InputFile
{
public:
    // A regular file, open for the life of the object.
    static NyResult open(const std::string& path, InputFilePtr* file);
    // Bytes already in memory: an image inside a document, a test's data.
    static InputFilePtr inMemory(FileBytesPtr bytes);

    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& path() const { return m_path; }
    // The size when the file was opened.
    uint64_t size() const { return m_size; }
    // Bytes in memory rather than a file on disk, which document libraries
    // read by path, page by page.
    bool inMemory() const { return m_memory != nullptr; }
    // The open file, for a library that reads it on its own; -1 in memory.
    int descriptor() const { return m_fd; }

    // Up to size bytes from offset on; fewer only at the end of the file.
    // Returns how many were read, or -1 on an I/O error. Safe from several
    // threads at once.
    int64_t readAt(uint64_t offset, void* data, size_t size) const;
    // Exactly size bytes at offset: false when the file ends before or
    // cannot be read.
    bool readExactly(uint64_t offset, void* data, size_t size) const;

    // All of the file's bytes, read now unless they are in memory already.
    NyResult wholeFile(FileBytesPtr* bytes) const;

private:
    InputFile() = default;

    std::string m_path;
    uint64_t m_size = 0;
    int m_fd = -1;
    FileBytesPtr m_memory;
};

} // namespace nyimgfmt

#endif // NYIMGFMT_INPUT_FILE_H

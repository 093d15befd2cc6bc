// A file that takes the place of its target only when it is complete: the
// bytes go to a temporary file in the target's folder, which commit() checks,
// flushes to the disk and renames over the target. A file that is dropped
// before commit() is removed, and the target stays as it was. Encoders stream
// into it and seek back (TIFF), so it does not hold the whole file in memory
// as the base library's writer of whole files would.
#ifndef NYIMGFMT_OUTPUT_FILE_H
#define NYIMGFMT_OUTPUT_FILE_H

#include "NyImgFmt.h"
#include "byte_sink.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nyimgfmt {

class OutputFile final : public ByteSink
{
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    NyResult open(const std::string& target);
    const std::string& targetPath() const { return m_target; }

    // Buffered; the first failure is kept and reported by commit().
    void write(const void* data, size_t size) override;
    // Random access for encoders that go back (TIFF); they flush first.
    bool seek(int64_t offset, int whence, int64_t* position);
    int64_t read(void* data, size_t size);
    int64_t size();

    bool failed() const { return m_error != 0; }
    NyResult commit();
    void discard();

private:
    bool writeAll(const uint8_t* data, size_t size);
    bool flush();
    void fail(int error);

    int m_fd = -1;
    int m_error = 0;
    std::string m_target;
    std::string m_temporary;
    std::vector<uint8_t> m_buffer;
};

} // namespace nyimgfmt

#endif // NYIMGFMT_OUTPUT_FILE_H

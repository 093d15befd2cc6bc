// An anonymous scratch file that keeps the encoded pages of a document until
// the document is written, so that a long scan does not hold them in memory.
#ifndef NYIMGFMT_DOCUMENTS_SPOOL_FILE_H
#define NYIMGFMT_DOCUMENTS_SPOOL_FILE_H

#include "NyBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nyimgfmt::documents {

struct SpoolRange
{
    uint64_t offset = 0;
    uint64_t size = 0;
};

class SpoolFile
{
public:
    SpoolFile() = default;
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    // The file lives in folder (which ends in '/') and has no name.
    NyResult open(const std::string& folder);
    NyResult append(const std::vector<uint8_t>& bytes, SpoolRange& range);
    NyResult read(const SpoolRange& range, std::vector<uint8_t>& bytes) const;
    // Up to size bytes of the range from position on; -1 on a read error.
    int64_t readPart(const SpoolRange& range, uint64_t position, void* data, size_t size) const;

private:
    int m_fd = -1;
    uint64_t m_size = 0;
};

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_SPOOL_FILE_H

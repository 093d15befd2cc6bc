// Zip packages through libzip: a reader that reads the entries it is asked
// for and bounds what it inflates, and a writer that streams the archive into an output file.
#ifndef NYIMGFMT_DOCUMENTS_ZIP_PACKAGE_H
#define NYIMGFMT_DOCUMENTS_ZIP_PACKAGE_H

#include "codec.h"
#include "input_file.h"
#include "spool_file.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct zip zip_t;

namespace nyimgfmt {
class OutputFile;
}

namespace nyimgfmt::documents {

class ZipPackageReader
{
public:
    ZipPackageReader() = default;
    ~ZipPackageReader();
    ZipPackageReader(const ZipPackageReader&) = delete;
    ZipPackageReader& operator=(const ZipPackageReader&) = delete;

    // A file on disk is read where an entry lies; bytes in memory stay
    // alive with the reader.
    NyResult open(InputFilePtr file);
    // The inflated entry of that exact name into any byte container;
    // NYIMGFMT_ERR_TOOLARGE beyond limit bytes, 11 for a missing or damaged
    // entry.
    template <typename Bytes>
    NyResult read(const std::string& name, uint64_t limit, Bytes* bytes) const
    {
        bytes->clear();
        return readChunks(name, limit, [bytes](const uint8_t* data, size_t size) {
            bytes->insert(bytes->end(), data, data + size);
        });
    }

    NyResult readChunks(const std::string& name, uint64_t limit,
                        const std::function<void(const uint8_t*, size_t)>& sink) const;

private:
    FileBytesPtr m_bytes;
    zip_t* m_archive = nullptr;
};

class ZipPackageWriter
{
public:
    ZipPackageWriter();
    ~ZipPackageWriter();
    ZipPackageWriter(const ZipPackageWriter&) = delete;
    ZipPackageWriter& operator=(const ZipPackageWriter&) = delete;

    // The archive goes to out, an open output file, when finish() runs.
    NyResult begin(OutputFile& out);
    // Deflated text parts.
    NyResult addText(const std::string& name, std::string text);
    // Stored bytes kept in a spool file (images, compressed already).
    NyResult addSpooled(const std::string& name, std::shared_ptr<SpoolFile> spool,
                        const SpoolRange& range);
    NyResult finish();

private:
    struct Sink;
    NyResult addSource(const std::string& name, void* source, bool deflate);

    std::unique_ptr<Sink> m_sink;
    zip_t* m_archive = nullptr;
    std::deque<std::string> m_texts; // libzip reads them when finishing
};

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_ZIP_PACKAGE_H

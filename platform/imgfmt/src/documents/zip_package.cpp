/*
 * Reads and writes zip packages through libzip. The reader opens an archive either from bytes
 * already in memory or from the file's path, then streams one named entry at a time to a caller's
 * sink while enforcing a byte limit. The writer hands libzip a function source backed by Sink, so
 * every byte libzip writes goes to the caller's OutputFile. Entries are only registered as
 * sources; libzip pulls their bytes when finish() calls zip_close. The kept texts and the spooled
 * entries must therefore stay alive until then, and calls must go begin, then addText/addSpooled,
 * then finish.
 */
#include "zip_package.h"

#include "output_file.h"

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace nyimgfmt::documents {
namespace {

// Per-entry state of a stored entry's source: the spool, the range within it, how far reading has
// got, and the error libzip asks for. Once zip_source_function accepts it, the source owns it and
// deletes it on ZIP_SOURCE_FREE.
struct SpooledEntry
{
    std::shared_ptr<SpoolFile> spool;
    SpoolRange range;
    uint64_t position = 0;
    zip_error_t error{};
};

// Fills libzip's stat record with nothing but a size and returns the number of bytes written.
// ZIP_SOURCE_GET_ARGS yields null, with the error set, when the buffer is too small for a
// zip_stat_t.
zip_int64_t reportStat(uint64_t size, void* data, zip_uint64_t length, zip_error_t* error)
{
    auto* status = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, error);
    if (status == nullptr) {
        return -1;
    }
    zip_stat_init(status);
    status->size = size;
    status->valid |= ZIP_STAT_SIZE;
    return sizeof(zip_stat_t);
}

// libzip drives this while zip_close writes the archive. Only the commands listed for
// ZIP_SOURCE_SUPPORTS are handled; any other sets ZIP_ER_OPNOTSUPP.
zip_int64_t spooledEntryCallback(void* userdata, void* data, zip_uint64_t length,
                                 zip_source_cmd_t command)
{
    auto* entry = static_cast<SpooledEntry*>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Each open starts again at the first byte of the range, so a reopened source reads the
        // same bytes.
        entry->position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // The count read is added to position, and a count of zero tells libzip the entry has
        // ended. A negative count becomes a read error with EIO as the system error.
        const int64_t count = entry->spool->readPart(entry->range, entry->position, data, length);
        if (count < 0) {
            zip_error_set(&entry->error, ZIP_ER_READ, EIO);
            return -1;
        }
        entry->position += static_cast<uint64_t>(count);
        return count;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT:
        return reportStat(entry->range.size, data, length, &entry->error);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&entry->error, data, length);
    // FREE is the source's last command: the entry and its share of the spool are released here.
    case ZIP_SOURCE_FREE:
        zip_error_fini(&entry->error);
        delete entry;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&entry->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

// The archive's own source: writes go to the output file, which starts
// empty, so reading the "existing" archive finds nothing.
struct ZipPackageWriter::Sink
{
    // Set by begin; the output file is not owned and must outlive the writer.
    OutputFile* out = nullptr;
    // Initialised in begin and finalised in the writer's destructor.
    zip_error_t error{};

    // Records the zip error with EIO as the system error and returns -1, libzip's failure value.
    zip_int64_t fail(int zipError)
    {
        zip_error_set(&error, zipError, EIO);
        return -1;
    }

    // Returns the new position on success. A failed seek becomes ZIP_ER_SEEK and -1.
    zip_int64_t seek(int64_t offset, int whence)
    {
        int64_t position = 0;
        return out->seek(offset, whence, &position) ? position : fail(ZIP_ER_SEEK);
    }

    // The reading commands return 0, so the archive being replaced reads as empty; STAT reports
    // size 0. The write-transaction commands are no-ops because bytes go straight into the output
    // file, with no temporary file to commit or roll back.
    zip_int64_t handle(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_READ:
        case ZIP_SOURCE_SEEK:
        case ZIP_SOURCE_TELL:
        case ZIP_SOURCE_BEGIN_WRITE:
        case ZIP_SOURCE_COMMIT_WRITE:
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_REMOVE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_STAT:
            return reportStat(0, data, length, &error);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error, data, length);
        case ZIP_SOURCE_WRITE:
            // Write reports nothing itself, so failure is read back through failed(). Success
            // claims the whole length.
            out->write(data, length);
            return out->failed() ? fail(ZIP_ER_WRITE) : static_cast<zip_int64_t>(length);
        case ZIP_SOURCE_TELL_WRITE:
            // TELL_WRITE is answered by a zero-length relative seek, which yields the current
            // position.
            return seek(0, SEEK_CUR);
        case ZIP_SOURCE_SEEK_WRITE: {
            auto* arguments = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &error);
            // SEEK_WRITE wants 0 on success, not the new position.
            return arguments == nullptr                             ? -1
                   : seek(arguments->offset, arguments->whence) < 0 ? -1
                                                                    : 0;
        }
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE,
                ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
                ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
        default:
            zip_error_set(&error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    // Static trampoline for libzip: userdata is the Sink pointer passed in begin.
    static zip_int64_t callback(void* userdata, void* data, zip_uint64_t length,
                                zip_source_cmd_t command)
    {
        return static_cast<Sink*>(userdata)->handle(data, length, command);
    }
};

// zip_discard frees the archive and its source without writing anything.
ZipPackageReader::~ZipPackageReader()
{
    if (m_archive != nullptr) {
        zip_discard(m_archive);
    }
}

// In-memory files are read whole and served from a buffer source; anything else is opened by path.
// zip_open_from_source takes the source only when it succeeds, so a failed open frees it here. Out
// of memory maps to its own code, and every other failure to NYBASE_ERR_FILEERROR.
NyResult ZipPackageReader::open(InputFilePtr file)
{
    FileBytesPtr bytes;
    if (file->inMemory()) {
        if (const NyResult read = file->wholeFile(&bytes)) {
            return read;
        }
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        bytes ? zip_source_buffer_create(bytes->data.data(), bytes->data.size(), 0, &error)
              : zip_source_file_create(file->path().c_str(), 0, -1, &error);
    zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (archive == nullptr && source != nullptr) {
        zip_source_free(source);
    }
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        return code == ZIP_ER_MEMORY ? NYBASE_ERR_OUTOFMEMORY : NYBASE_ERR_FILEERROR;
    }
    // The buffer source was created with freep 0, so libzip never frees these bytes. Keeping them
    // in m_bytes keeps them alive as long as the archive.
    m_bytes = std::move(bytes);
    m_archive = archive;
    return NYBASE_ERR_OK;
}

// Finds the entry by exact, case-sensitive name and rejects a declared size above limit. It then
// inflates in 64 KiB chunks, counting the bytes that actually come out. With limit 100000 and an
// entry inflating to 131072 bytes, the sink gets the first 65536 bytes; the second chunk brings
// the total to 131072 and the call returns NYIMGFMT_ERR_TOOLARGE. An empty entry returns OK
// without calling the sink.
NyResult ZipPackageReader::readChunks(const std::string& name, uint64_t limit,
                                      const std::function<void(const uint8_t*, size_t)>& sink) const
{
    // No archive means open was never called or failed.
    if (m_archive == nullptr) {
        return NYIMGFMT_ERR_STATE;
    }
    const zip_int64_t index = zip_name_locate(m_archive, name.c_str(), 0);
    zip_stat_t status;
    if (index < 0 || zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &status) != 0) {
        return NYBASE_ERR_FILEERROR;
    }
    // The header size is only used when libzip marks it valid.
    if ((status.valid & ZIP_STAT_SIZE) != 0 && status.size > limit) {
        return NYIMGFMT_ERR_TOOLARGE;
    }
    // The entry is closed on every path, also when the sink throws (out of memory).
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(
        zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0), &zip_fclose);
    if (!entry) {
        return NYBASE_ERR_FILEERROR;
    }
    // The header's size may lie: read no more than the limit allows.
    uint64_t total = 0;
    uint8_t chunk[1 << 16];
    for (;;) {
        const zip_int64_t count = zip_fread(entry.get(), chunk, sizeof chunk);
        if (count < 0) {
            return NYBASE_ERR_FILEERROR;
        }
        if (count == 0) {
            return NYBASE_ERR_OK;
        }
        total += static_cast<uint64_t>(count);
        // The check comes before the sink call, so the sink never receives more than limit bytes
        // in total.
        if (total > limit) {
            return NYIMGFMT_ERR_TOOLARGE;
        }
        sink(chunk, static_cast<size_t>(count));
    }
}

// Sink lives on the heap, and its address is handed to libzip as the callback's userdata.
ZipPackageWriter::ZipPackageWriter() : m_sink(std::make_unique<Sink>()) {}

// The archive is discarded before the sink's error is finalised, because freeing the archive's
// source still calls back into Sink.
ZipPackageWriter::~ZipPackageWriter()
{
    if (m_archive != nullptr) {
        zip_discard(m_archive);
    }
    zip_error_fini(&m_sink->error);
}

// ZIP_CREATE | ZIP_TRUNCATE makes libzip start a new archive on the sink. If the open fails, the
// source is freed here since libzip did not take it. Every failure reports NYIMGFMT_ERR_FORMAT.
NyResult ZipPackageWriter::begin(OutputFile& out)
{
    m_sink->out = &out;
    zip_error_init(&m_sink->error);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(Sink::callback, m_sink.get(), &error);
    m_archive = source != nullptr ? zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error)
                                  : nullptr;
    if (m_archive == nullptr && source != nullptr) {
        zip_source_free(source);
    }
    zip_error_fini(&error);
    return m_archive != nullptr ? NYBASE_ERR_OK : NYIMGFMT_ERR_FORMAT;
}

// A null source means creating it failed, which both callers report as out of memory.
// ZIP_FL_OVERWRITE replaces an entry of the same name. Once zip_file_add succeeds the archive owns
// the source; before that, this function must free it.
NyResult ZipPackageWriter::addSource(const std::string& name, void* source, bool deflate)
{
    auto* zipSource = static_cast<zip_source_t*>(source);
    if (zipSource == nullptr) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    const zip_int64_t index =
        zip_file_add(m_archive, name.c_str(), zipSource, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(zipSource);
        return NYIMGFMT_ERR_FORMAT;
    }
    const zip_int32_t method = deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
    if (zip_set_file_compression(m_archive, static_cast<zip_uint64_t>(index), method, 0) != 0) {
        return NYIMGFMT_ERR_FORMAT;
    }
    return NYBASE_ERR_OK;
}

// zip_source_buffer does not copy, and libzip reads the bytes at zip_close. The text is therefore
// kept in a deque, whose push_back leaves references to earlier elements valid. Text parts are
// deflated.
NyResult ZipPackageWriter::addText(const std::string& name, std::string text)
{
    if (m_archive == nullptr) {
        return NYIMGFMT_ERR_STATE;
    }
    m_texts.push_back(std::move(text));
    const std::string& kept = m_texts.back();
    return addSource(name, zip_source_buffer(m_archive, kept.data(), kept.size(), 0), true);
}

// The entry is freed here only if no source was made. Once the source exists, any later failure
// frees it through ZIP_SOURCE_FREE. Spooled parts are stored without compression.
NyResult ZipPackageWriter::addSpooled(const std::string& name, std::shared_ptr<SpoolFile> spool,
                                      const SpoolRange& range)
{
    if (m_archive == nullptr) {
        return NYIMGFMT_ERR_STATE;
    }
    auto* entry = new SpooledEntry{std::move(spool), range, 0, {}};
    zip_error_init(&entry->error);
    zip_source_t* source = zip_source_function(m_archive, spooledEntryCallback, entry);
    if (source == nullptr) {
        zip_error_fini(&entry->error);
        delete entry;
        return NYBASE_ERR_OUTOFMEMORY;
    }
    return addSource(name, source, false);
}

// zip_close is where every entry is read and written through Sink. A failed output file is
// reported as a write error, and anything else as a format error. On failure m_archive stays set
// so the destructor discards it; on success libzip has freed it, so the pointer is cleared.
NyResult ZipPackageWriter::finish()
{
    if (m_archive == nullptr) {
        return NYIMGFMT_ERR_STATE;
    }
    if (zip_close(m_archive) != 0) {
        return m_sink->out->failed() ? NYIMGFMT_ERR_WRITE : NYIMGFMT_ERR_FORMAT;
    }
    m_archive = nullptr;
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt::documents

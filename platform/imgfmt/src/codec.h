// What every file format of the library provides, and how the dispatch finds
// it.
//
// A format registers by giving one FormatCodec (usually from a function
// `const FormatCodec& xxxCodec()` declared in its own header) and adding that
// function to the table in format_table.cpp. The dispatch then picks it by
// suffix, by the first bytes of a file, or by its type number. A format fills
// what it supports and leaves the other members null: a reader, a writer of
// one image, a writer of several pages, or any mix.
#ifndef NYIMGFMT_CODEC_H
#define NYIMGFMT_CODEC_H

#include "NyImgFmt.h"
#include "image_holder.h"
#include "input_file.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nyimgfmt {

class OutputFile;

// How many leading bytes a content test is given (fewer for shorter files).
constexpr size_t kSniffBytes = 64;

// Resolution of a page whose file stores none.
constexpr NyUInt kDefaultDpi = 96;

// Facts of one page, known without decoding its pixels.
struct PageFacts
{
    NyUInt width = 0;
    NyUInt height = 0;
    NyUInt type = 0; // NYBASE_IMGTYPE_* that a decode without a request gives
    NyUInt xDpi = kDefaultDpi;
    NyUInt yDpi = kDefaultDpi;
};

// What the caller wants of a decoded page (0 = the page's own). A codec may
// honour it to spare a conversion; the dispatch converts whatever differs.
struct PageRequest
{
    NyUInt type = 0;
    NyUInt origin = 0;
    // Above 0: the page may come smaller, as small as the codec can make it
    // cheaply while its longer side keeps at least this many pixels. Its
    // resolution stays the page's.
    NyUInt reducedSide = 0;
};

// One open file. The dispatch serialises the calls on one reader but stop(),
// so a reader needs no lock of its own for the rest; different readers run
// concurrently.
class PageReader
{
public:
    virtual ~PageReader() = default;
    virtual NyUInt pageCount() const = 0;
    // page < pageCount() is checked by the dispatch.
    virtual NyResult measure(NyUInt page, PageFacts* facts) = 0;
    // A new image of the page with its resolution set.
    virtual NyResult decode(NyUInt page, const PageRequest& request, ImageHolder* image) = 0;
    // From any thread, unlike the rest: ends at once a decode that runs on
    // another, which returns NYIMGFMT_ERR_STOPPED, as every later call does.
    // Readers whose decoding takes bounded time let it end on its own.
    virtual void stop() {}
};

// A page of a multi-page file encoded ahead, on any thread, for a writer of
// its format.
class EncodedPage
{
public:
    virtual ~EncodedPage() = default;
};

// Writer of one multi-page file. Pages go to a temporary file that close()
// completes and renames over the target; dropping the writer without close()
// leaves the target as it was.
class PageWriter
{
public:
    virtual ~PageWriter() = default;
    virtual NyResult addPage(NyImage image, const NyImgFmtSaveInfo& info) = 0;
    // A page that the format's encodePage made; a writer without an encoder
    // of its own refuses it.
    virtual NyResult addEncodedPage(const EncodedPage& /*page*/)
    {
        return NYIMGFMT_ERR_UNSUPPORTED;
    }
    virtual NyResult close() = 0;
};

struct FormatCodec
{
    NyUInt type;                 // NYIMGFMT_TYPE_*
    const char* const* suffixes; // lower case, without the dot, ending with nullptr
    // True when the first bytes (at most kSniffBytes) are this format's.
    bool (*matchesContent)(const uint8_t* head, size_t size);
    NyResult (*openReader)(InputFilePtr file, std::unique_ptr<PageReader>* reader);
    // One image (its region of interest) into an open output; suffix is the
    // target's lower-case suffix, for formats whose suffix picks a variant.
    NyResult (*writeImage)(NyImage image, const NyImgFmtSaveInfo& info, const std::string& suffix,
                           OutputFile& out);
    NyResult (*openWriter)(const std::string& path, std::unique_ptr<PageWriter>* writer);
    // Encodes a page for openWriter's writer without one; safe on any thread.
    NyResult (*encodePage)(NyImage image, const NyImgFmtSaveInfo& info,
                           std::unique_ptr<EncodedPage>* page);
};

// The reader of a format whose library parses all of a file at once: the
// whole file is read first and kept for the reader's life.
template <NyResult (*OpenWhole)(FileBytesPtr, std::unique_ptr<PageReader>*)>
NyResult openWholeFileReader(InputFilePtr file, std::unique_ptr<PageReader>* reader)
{
    FileBytesPtr bytes;
    if (const NyResult read = file->wholeFile(&bytes))
        return read;
    return OpenWhole(std::move(bytes), reader);
}

} // namespace nyimgfmt

#endif // NYIMGFMT_CODEC_H

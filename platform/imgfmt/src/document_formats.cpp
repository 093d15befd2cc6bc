/*
 * Registers PDF and OFD as formats whose reading, writing and page encoding are forwarded to
 * codecs from documentCodecs(). Each call looks up that table anew, and a null table makes the
 * call return NYIMGFMT_ERR_UNSUPPORTED. The templates pick the pdf or ofd member through a pointer
 * to member, so one body serves both formats. Neither format writes a single image, and only PDF
 * forwards a page encoder.
 */
#include "document_formats.h"

#include <cstring>

namespace nyimgfmt {
namespace {

bool isPdfContent(const uint8_t* head, size_t size)
{
    static const char kMarker[] = "%PDF-";
    const size_t markerSize = sizeof kMarker - 1;
    // The marker may sit at any offset within the sniffed bytes, not only at the start; with 64
    // bytes and a 5-byte marker, offsets 0 to 59 are tried.
    for (size_t offset = 0; offset + markerSize <= size; ++offset) {
        if (std::memcmp(head + offset, kMarker, markerSize) == 0) {
            return true;
        }
    }
    return false;
}

bool isZipContent(const uint8_t* head, size_t size)
{
    static const uint8_t kLocalHeader[] = {'P', 'K', 3, 4};
    // Matches any file that starts with a ZIP local file header, tested only at offset 0.
    return size >= sizeof kLocalHeader && std::memcmp(head, kLocalHeader, sizeof kLocalHeader) == 0;
}

using CodecOf = const FormatCodec* DocumentCodecs::*;

template <CodecOf codecOf>
NyResult openReader(InputFilePtr file, std::unique_ptr<PageReader>* reader)
{
    const DocumentCodecs* codecs = documentCodecs();
    if (codecs == nullptr) {
        return NYIMGFMT_ERR_UNSUPPORTED;
    }
    return (codecs->*codecOf)->openReader(std::move(file), reader);
}

template <CodecOf codecOf>
NyResult openWriter(const std::string& path, std::unique_ptr<PageWriter>* writer)
{
    const DocumentCodecs* codecs = documentCodecs();
    if (codecs == nullptr) {
        return NYIMGFMT_ERR_UNSUPPORTED;
    }
    return (codecs->*codecOf)->openWriter(path, writer);
}

template <CodecOf codecOf>
NyResult encodePage(NyImage image, const NyImgFmtSaveInfo& info, std::unique_ptr<EncodedPage>* page)
{
    const DocumentCodecs* codecs = documentCodecs();
    // The delegate codec may have no encoder of its own, and that case is refused instead of
    // called.
    if (codecs == nullptr || (codecs->*codecOf)->encodePage == nullptr) {
        return NYIMGFMT_ERR_UNSUPPORTED;
    }
    return (codecs->*codecOf)->encodePage(image, info, page);
}

const char* const kPdfSuffixes[] = {"pdf", nullptr};
const char* const kOfdSuffixes[] = {"ofd", nullptr};

} // namespace

const FormatCodec& pdfCodec()
{
    static const FormatCodec codec{NYIMGFMT_TYPE_PDF,
                                   kPdfSuffixes,
                                   isPdfContent,
                                   openReader<&DocumentCodecs::pdf>,
                                   nullptr,
                                   openWriter<&DocumentCodecs::pdf>,
                                   encodePage<&DocumentCodecs::pdf>};
    return codec;
}

const FormatCodec& ofdCodec()
{
    static const FormatCodec codec{NYIMGFMT_TYPE_OFD,
                                   kOfdSuffixes,
                                   isZipContent,
                                   openReader<&DocumentCodecs::ofd>,
                                   nullptr,
                                   openWriter<&DocumentCodecs::ofd>,
                                   nullptr};
    return codec;
}

} // namespace nyimgfmt

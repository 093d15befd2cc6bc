// The document codecs linked into the binary that holds this part: the
// plugin, and the static forms that tests and the image-processing library
// use.
#include "document_formats.h"
#include "ofd_reader.h"
#include "ofd_writer.h"
#include "pdf_reader.h"
#include "pdf_writer.h"

namespace nyimgfmt {
namespace {

NyResult openPdfWriter(const std::string& path, std::unique_ptr<PageWriter>* writer)
{
    return documents::PdfWriter::open(path, writer);
}

NyResult openOfdWriter(const std::string& path, std::unique_ptr<PageWriter>* writer)
{
    return documents::OfdWriter::open(path, writer);
}

} // namespace

const DocumentCodecs* documentCodecs()
{
    // Opening, writing and, for PDF, encoding a page ahead are asked of these;
    // the table's own entries answer the rest.
    static const FormatCodec pdf{NYIMGFMT_TYPE_PDF,
                                 pdfCodec().suffixes,
                                 nullptr,
                                 documents::PdfReader::open,
                                 nullptr,
                                 openPdfWriter,
                                 documents::PdfWriter::encodePage};
    static const FormatCodec ofd{
        NYIMGFMT_TYPE_OFD, ofdCodec().suffixes, nullptr, documents::OfdReader::open,
        nullptr,           openOfdWriter,       nullptr};
    static const DocumentCodecs linked{&pdf, &ofd};
    return &linked;
}

} // namespace nyimgfmt

#include "document_codecs.h"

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

const char* const kPdfSuffixes[] = {"pdf", nullptr};
const char* const kOfdSuffixes[] = {"ofd", nullptr};

} // namespace

const FormatCodec& pdfCodec()
{
    static const FormatCodec codec{NYIMGFMT_TYPE_PDF,
                                   kPdfSuffixes,
                                   documents::isPdfContent,
                                   openWholeFileReader<documents::PdfReader::open>,
                                   nullptr,
                                   openPdfWriter};
    return codec;
}

const FormatCodec& ofdCodec()
{
    static const FormatCodec codec{NYIMGFMT_TYPE_OFD,
                                   kOfdSuffixes,
                                   documents::isZipContent,
                                   openWholeFileReader<documents::OfdReader::open>,
                                   nullptr,
                                   openOfdWriter};
    return codec;
}

} // namespace nyimgfmt

// Image-only PDF documents: one page per image, the page as large as the
// image at its resolution, gray and colour pages in DCT (JPEG), bilevel pages
// in CCITT Group 4. Encoded pages wait in a spool file beside the target
// until close() has qpdf write the document.
#ifndef NYIMGFMT_DOCUMENTS_PDF_WRITER_H
#define NYIMGFMT_DOCUMENTS_PDF_WRITER_H

#include "codec.h"
#include "output_file.h"
#include "spool_file.h"

#include <memory>

class QPDF;

namespace nyimgfmt::documents {

class PdfWriter final : public PageWriter
{
public:
    static NyResult open(const std::string& path, std::unique_ptr<PageWriter>* writer);
    // Safe on any thread: pages are encoded side by side, then added in
    // order.
    static NyResult encodePage(NyImage image, const NyImgFmtSaveInfo& info,
                               std::unique_ptr<EncodedPage>* page);
    ~PdfWriter() override;

    NyResult addPage(NyImage image, const NyImgFmtSaveInfo& info) override;
    NyResult addEncodedPage(const EncodedPage& page) override;
    // Without a page nothing is written and NYIMGFMT_ERR_STATE is returned.
    NyResult close() override;

private:
    PdfWriter();
    NyResult writeDocument();

    OutputFile m_file;
    std::shared_ptr<SpoolFile> m_spool;
    std::unique_ptr<QPDF> m_pdf;
    unsigned m_pageCount = 0;
};

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PDF_WRITER_H

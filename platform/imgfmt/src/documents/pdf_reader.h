// Pages of any PDF, rendered by poppler. qpdf checks the page tree when the
// file is opened and, before a page is drawn, how deep its drawing nests;
// it looks into a page's resources to find whether the page is one image,
// whose resolution and type the rendering then keeps. A file
// on disk is read where a page needs it, so a page of a long document costs
// that page, not the document.
#ifndef NYIMGFMT_DOCUMENTS_PDF_READER_H
#define NYIMGFMT_DOCUMENTS_PDF_READER_H

#include "codec.h"
#include "input_file.h"
#include "pdf_page_plan.h"
#include "pdf_page_tree.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class QPDF;
namespace poppler {
class document;
}

namespace nyimgfmt::documents {

class PdfReader final : public PageReader
{
public:
    static NyResult open(InputFilePtr file, std::unique_ptr<PageReader>* reader);
    ~PdfReader() override;

    NyUInt pageCount() const override;
    NyResult measure(NyUInt page, PageFacts* facts) override;
    NyResult decode(NyUInt page, const PageRequest& request, ImageHolder* image) override;

private:
    PdfReader();
    NyResult readStructure();
    NyResult plan(NyUInt page, RenderPlan* plan);
    std::optional<PageImage> soleImageOf(NyUInt page);

    InputFilePtr m_file;
    FileBytesPtr m_bytes; // only for a file in memory
    std::unique_ptr<poppler::document> m_document;
    std::unique_ptr<QPDF> m_structure; // null when qpdf cannot read the file
    std::vector<PageLeaf> m_structurePages;
    NyUInt m_pageCount = 0;
    std::map<NyUInt, RenderPlan> m_plans;
    std::set<NyUInt> m_tooDeepPages;
};

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PDF_READER_H

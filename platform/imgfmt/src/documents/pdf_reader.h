// Pages of any PDF, drawn by poppler in a renderer process of the reader's
// own (pdf_renderer.h), which bounds what drawing a page costs. qpdf checks
// the page tree when the file is opened and, before a page is drawn, how deep
// its drawing nests, which refuses the commonest crafted pages at once; it
// looks into a page's resources to find whether the page is one image, whose
// resolution and type the rendering then keeps. A file on disk is read where
// a page needs it, so a page of a long document costs that page, not the
// document.
#ifndef NYIMGFMT_DOCUMENTS_PDF_READER_H
#define NYIMGFMT_DOCUMENTS_PDF_READER_H

#include "codec.h"
#include "input_file.h"
#include "pdf_page_plan.h"
#include "pdf_page_tree.h"
#include "pdf_renderer.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class QPDF;

namespace nyimgfmt::documents {

class PdfReader final : public PageReader
{
public:
    static NyResult open(InputFilePtr file, std::unique_ptr<PageReader>* reader);
    ~PdfReader() override;

    NyUInt pageCount() const override;
    NyResult measure(NyUInt page, PageFacts* facts) override;
    NyResult decode(NyUInt page, const PageRequest& request, ImageHolder* image) override;
    void stop() override;

private:
    PdfReader();
    NyResult readStructure();
    NyResult plan(NyUInt page, RenderPlan* plan);
    // The result, remembered when it finds the page damaged.
    NyResult refused(NyUInt page, NyResult result);
    std::optional<PageImage> soleImageOf(NyUInt page);

    InputFilePtr m_file;
    FileBytesPtr m_bytes; // only for a file in memory
    std::unique_ptr<PdfRenderer> m_renderer;
    std::unique_ptr<QPDF> m_structure; // null when qpdf cannot read the file
    std::vector<PageLeaf> m_structurePages;
    NyUInt m_pageCount = 0;
    std::map<NyUInt, RenderPlan> m_plans;
    // Pages found damaged, by the look at them or past a bound of drawing:
    // not drawn again for nothing.
    std::set<NyUInt> m_damagedPages;
};

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PDF_READER_H

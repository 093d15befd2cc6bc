// Pages of any PDF, read and drawn in a renderer process of the reader's own
// (pdf_renderer.h), which bounds what reading the document and drawing a
// page cost: qpdf checks the page tree there, and finds whether a page is
// one image, whose resolution and type the rendering then keeps; poppler
// draws. The library hands the renderer the file's descriptor and takes only
// its checked answers.
#ifndef NYIMGFMT_DOCUMENTS_PDF_READER_H
#define NYIMGFMT_DOCUMENTS_PDF_READER_H

#include "codec.h"
#include "input_file.h"
#include "pdf_page_plan.h"
#include "pdf_renderer.h"

#include <map>
#include <memory>
#include <set>

namespace nyimgfmt::documents {

class PdfReader final : public PageReader
{
public:
    static NyResult open(InputFilePtr file, std::unique_ptr<PageReader>* reader);

    NyUInt pageCount() const override;
    NyResult measure(NyUInt page, PageFacts* facts) override;
    NyResult decode(NyUInt page, const PageRequest& request, ImageHolder* image) override;
    void stop() override;

private:
    explicit PdfReader(UniqueFd document);
    NyResult plan(NyUInt page, Deadline deadline, RenderPlan* plan);
    // The result, remembered when it finds the page damaged.
    NyResult refused(NyUInt page, NyResult result);

    PdfRenderer m_renderer;
    NyUInt m_pageCount = 0;
    std::map<NyUInt, RenderPlan> m_plans;
    // Pages that ended their renderer: not drawn again for nothing.
    std::set<NyUInt> m_damagedPages;
};

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PDF_READER_H

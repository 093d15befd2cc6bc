// What qpdf reads of a document for its renderer: the page tree, checked
// before anything walks it, and whether a page shows one image, whose
// resolution and type the library then renders the page at.
#ifndef NYIMGFMT_RENDERER_PDF_STRUCTURE_H
#define NYIMGFMT_RENDERER_PDF_STRUCTURE_H

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nyimgfmt::renderer {

struct ImageFacts
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t type = 0; // NYBASE_IMGTYPE_BINARY, _GRAY or _RGB
};

class PdfStructure
{
public:
    enum class Read
    {
        Done,
        Damaged,    // a page tree no real document has, or no memory left for it
        Unreadable, // qpdf cannot read it; poppler may
    };

    static Read read(const std::string& path, std::unique_ptr<PdfStructure>* structure);

    size_t pageCount() const { return m_pages.size(); }
    std::optional<ImageFacts> soleImage(size_t page) const;

private:
    PdfStructure() = default;

    QPDF m_document;
    std::vector<QPDFObjectHandle> m_pages;
};

} // namespace nyimgfmt::renderer

#endif // NYIMGFMT_RENDERER_PDF_STRUCTURE_H

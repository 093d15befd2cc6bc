// How deep drawing a PDF page saves the graphics state, found before the page
// is drawn. The renderer keeps every saved state, some 5 KB each, and sets no
// bound of its own: a page of a few hundred kilobytes that saves the state
// hundreds of thousands of times takes gigabytes. The forms a page draws, the
// tiling patterns, Type 3 glyphs and soft masks it draws with, and its
// annotations' appearances add their nesting to where they are drawn.
// Each content is read once, as it streams, so the look costs little time and
// no memory to speak of.
#ifndef NYIMGFMT_DOCUMENTS_PDF_PAGE_NESTING_H
#define NYIMGFMT_DOCUMENTS_PDF_PAGE_NESTING_H

#include "NyBase.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <cstddef>

namespace nyimgfmt::documents {

// Real documents nest the state a few dozen levels; this many cost the
// renderer some 54 MB, far from the gigabytes of a crafted page.
constexpr size_t kMaxGraphicsStateNesting = 10000;

// resources: those the page draws with (see PageLeaf). NYBASE_ERR_FILEERROR
// for a page that nests deeper than kMaxGraphicsStateNesting, whose forms,
// patterns, glyphs or masks draw themselves, or whose drawing cannot be
// looked into.
NyResult checkPageNesting(const QPDFObjectHandle& page, const QPDFObjectHandle& resources);

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PDF_PAGE_NESTING_H

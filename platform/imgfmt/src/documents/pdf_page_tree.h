// The pages of a PDF in the order its page tree lists them, found without
// recursion. Real documents nest their tree a few levels deep; a crafted one
// can nest it tens of thousands of levels, which the recursive walks of the
// PDF libraries follow until the stack runs out. Such a tree, and one that
// reaches one of its own nodes again, is damaged data.
#ifndef NYIMGFMT_DOCUMENTS_PDF_PAGE_TREE_H
#define NYIMGFMT_DOCUMENTS_PDF_PAGE_TREE_H

#include "NyBase.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <cstddef>
#include <vector>

class QPDF;

namespace nyimgfmt::documents {

// Levels of /Pages nodes, the root being the first.
constexpr size_t kMaxPageTreeDepth = 1000;

struct PageLeaf
{
    QPDFObjectHandle page;
    // Those the page draws with: its own, or those of the nearest node above
    // it that has some, as the renderer finds them on its own walk.
    QPDFObjectHandle resources;
};

// The leaves of the document's page tree; NYBASE_ERR_FILEERROR for a tree
// deeper than kMaxPageTreeDepth, one with a loop, or one with no pages.
NyResult pageTreeLeaves(QPDF& document, std::vector<PageLeaf>* leaves);

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PDF_PAGE_TREE_H

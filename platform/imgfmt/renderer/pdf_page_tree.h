// The pages of a PDF in the order its page tree lists them, found without
// recursion. Real documents nest their tree a few levels deep; a crafted one
// can nest it tens of thousands of levels, which the recursive walks of the
// PDF libraries follow until the stack runs out. Such a tree, and one that
// reaches one of its own nodes again, is damaged data.
#ifndef NYIMGFMT_RENDERER_PDF_PAGE_TREE_H
#define NYIMGFMT_RENDERER_PDF_PAGE_TREE_H

#include <qpdf/QPDFObjectHandle.hh>

#include <cstddef>
#include <vector>

class QPDF;

namespace nyimgfmt::renderer {

// Levels of /Pages nodes, the root being the first.
constexpr size_t kMaxPageTreeDepth = 1000;

// The pages of the document's page tree; false for a tree deeper than
// kMaxPageTreeDepth, one with a loop, or one with no pages.
bool pageTreeLeaves(QPDF& document, std::vector<QPDFObjectHandle>* leaves);

} // namespace nyimgfmt::renderer

#endif // NYIMGFMT_RENDERER_PDF_PAGE_TREE_H

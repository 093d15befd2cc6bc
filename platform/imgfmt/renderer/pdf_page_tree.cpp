/*
 * Collects a PDF's page-tree leaves, in document order, with an explicit stack of pending nodes
 * instead of recursion. A node whose /Kids is an array is walked into, and anything else, a
 * non-dictionary included, counts as a page. The walk fails on a tree that is too deep, on an
 * indirect node with kids met twice, or when it finds nothing; on failure *leaves is left
 * untouched.
 */
#include "pdf_page_tree.h"

#include <qpdf/QPDF.hh>

#include <set>
#include <utility>

namespace nyimgfmt::renderer {

bool pageTreeLeaves(QPDF& document, std::vector<QPDFObjectHandle>* leaves)
{
    struct Pending
    {
        QPDFObjectHandle node;
        size_t depth;
    };
    std::vector<QPDFObjectHandle> found;
    std::set<QPDFObjGen> walkedNodes;
    std::vector<Pending> pending{{document.getRoot().getKey("/Pages"), 1}};
    while (!pending.empty()) {
        Pending next = std::move(pending.back());
        pending.pop_back();
        QPDFObjectHandle kids =
            next.node.isDictionary() ? next.node.getKey("/Kids") : QPDFObjectHandle::newNull();
        if (!kids.isArray()) {
            found.push_back(next.node);
            continue;
        }
        // The root has depth 1, so only a node with kids at depth 1001 or more fails; leaves there
        // still count.
        if (next.depth > kMaxPageTreeDepth) {
            return false;
        }
        // Only nodes with kids are recorded, and only indirect ones, since only those carry an
        // object number.
        if (next.node.isIndirect() && !walkedNodes.insert(next.node.getObjGen()).second) {
            return false;
        }
        // Pushed last to first, so that the first kid is walked first.
        for (int kid = kids.getArrayNItems(); kid-- > 0;) {
            pending.push_back({kids.getArrayItem(kid), next.depth + 1});
        }
    }
    if (found.empty()) {
        return false;
    }
    *leaves = std::move(found);
    return true;
}

} // namespace nyimgfmt::renderer

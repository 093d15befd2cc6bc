/*
 * Walks the page tree depth first with an explicit stack, so a deep tree costs heap memory rather
 * than call stack. Each entry carries its depth and the resources inherited from above. A node
 * without a /Kids array is a leaf, returned with its own /Resources or the nearest inherited ones.
 * The output is written only on success.
 */
#include "pdf_page_tree.h"

#include <qpdf/QPDF.hh>

#include <set>
#include <utility>

namespace nyimgfmt::documents {

NyResult pageTreeLeaves(QPDF& document, std::vector<PageLeaf>* leaves)
{
    struct Pending
    {
        QPDFObjectHandle node;
        size_t depth;
        QPDFObjectHandle inheritedResources;
    };
    std::vector<PageLeaf> found;
    std::set<QPDFObjGen> walkedNodes;
    std::vector<Pending> pending{
        {document.getRoot().getKey("/Pages"), 1, QPDFObjectHandle::newNull()}};
    while (!pending.empty()) {
        Pending next = std::move(pending.back());
        pending.pop_back();
        const bool isDictionary = next.node.isDictionary();
        QPDFObjectHandle kids =
            isDictionary ? next.node.getKey("/Kids") : QPDFObjectHandle::newNull();
        QPDFObjectHandle resources =
            isDictionary ? next.node.getKey("/Resources") : QPDFObjectHandle::newNull();
        // A node's own /Resources replace the inherited ones only when they form a dictionary.
        if (!resources.isDictionary()) {
            resources = next.inheritedResources;
        }
        // Anything without a /Kids array, even a value that is not a dictionary, counts as a page.
        if (!kids.isArray()) {
            found.push_back({next.node, resources});
            continue;
        }
        if (next.depth > kMaxPageTreeDepth) {
            return NYBASE_ERR_FILEERROR;
        }
        // Reaching an indirect node with kids a second time fails, whether through a loop or a
        // node listed twice.
        if (next.node.isIndirect() && !walkedNodes.insert(next.node.getObjGen()).second) {
            return NYBASE_ERR_FILEERROR;
        }
        // Pushed last to first, so that the first kid is walked first.
        for (int kid = kids.getArrayNItems(); kid-- > 0;) {
            pending.push_back({kids.getArrayItem(kid), next.depth + 1, resources});
        }
    }
    // A tree without leaves returns an error and leaves *leaves untouched.
    if (found.empty()) {
        return NYBASE_ERR_FILEERROR;
    }
    *leaves = std::move(found);
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt::documents

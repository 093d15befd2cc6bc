// What drawing a PDF page may draw, as nodes for the look at how deep the
// drawing nests: the page's content, its annotations' appearances, and every
// form, tiling pattern, Type 3 font and soft mask that the resources of any
// of them hold, with what their own resources hold. Each resources
// dictionary is resolved once and each stream is one node however many
// contents hold it (a glyph two at most), so a crafted file cannot make the
// look quadratic.
#ifndef NYIMGFMT_DOCUMENTS_PDF_DRAWING_GRAPH_H
#define NYIMGFMT_DOCUMENTS_PDF_DRAWING_GRAPH_H

#include "pdf_content_lexer.h"

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <array>
#include <cstddef>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace nyimgfmt::documents {

constexpr size_t kNoNode = std::numeric_limits<size_t>::max();

// Of each kind of named resource, the table of names a resources dictionary
// gives (an index into the graph's tables; the first names nothing).
using ResourceNames = std::array<size_t, kNamedResourceKinds>;

// A content read on its own, or, without streams, one that stands for the
// nodes it draws where it is drawn: a Type 3 font for its glyphs, a graphics
// state for its soft mask and font, or a name that a content uses but its
// own resources do not hold. The renderer looks such a name up in the
// resources of the contents that drew it, so anything of that name in the
// resources around the page may be the one drawn.
struct DrawingNode
{
    std::vector<QPDFObjectHandle> streams; // the page's follow each other as one
    QPDFObjectHandle resources;            // where its own names are, if anywhere
    ResourceNames names{};
    // Glyphs take the names of their font's resources; kNoNode for a node
    // with names of its own, if any.
    size_t namesFrom = kNoNode;
    std::set<size_t> drawn;
    QPDFObjectHandle glyphs; // a font's CharProcs, until it is first drawn
    enum class Walk
    {
        NotYet,
        Going,
        Done,
    } walk = Walk::NotYet;
    size_t depth = 0; // the deepest its drawing nests, from where it is drawn
};

class DrawingGraph
{
public:
    static constexpr size_t kPage = 0;

    // resources: those the page draws with (see PageLeaf).
    DrawingGraph(const QPDFObjectHandle& page, const QPDFObjectHandle& resources);

    DrawingNode& node(size_t node) { return m_nodes[node]; }
    const std::vector<size_t>& appearances() const { return m_appearances; }
    // What a node without streams draws where it is drawn.
    const std::set<size_t>& standsFor(size_t node);
    const ResourceNames& namesOf(size_t node) const;
    // The node that using `name` draws, looked up in `names` and then around
    // them; kNoNode for one that draws no content.
    size_t drawnBy(const ResourceNames& names, NamedResource kind, const std::string& name);

private:
    using NameTable = std::map<std::string, size_t>;

    ResourceNames namesIn(const QPDFObjectHandle& resources);
    size_t tableOf(NamedResource kind, QPDFObjectHandle dictionary);
    size_t resourceNode(NamedResource kind, const QPDFObjectHandle& resource);
    size_t contentNode(QPDFObjectHandle stream);
    size_t fontNode(QPDFObjectHandle font);
    size_t glyphsNode(QPDFObjectHandle charProcs, size_t font);
    size_t glyphNode(QPDFObjectHandle stream, size_t glyphs);
    size_t graphicsStateNode(QPDFObjectHandle state);
    size_t aroundNode(NamedResource kind, const std::string& name);
    size_t keyedNode(std::map<QPDFObjGen, size_t>* known, const QPDFObjectHandle& object,
                     bool* isNew);
    // The nodes of glyphs: with the names of the first font to draw them,
    // and with names looked up around them for any other.
    struct SharedNodes
    {
        size_t first = kNoNode;
        size_t others = kNoNode;
    };
    size_t nodeWithNamesOf(std::map<QPDFObjGen, SharedNodes>* known, const QPDFObjectHandle& object,
                           size_t from, bool* isNew);
    size_t newNode(size_t namesFrom = kNoNode);

    std::vector<DrawingNode> m_nodes;
    std::vector<size_t> m_appearances;
    std::vector<NameTable> m_tables{NameTable()};
    // Resolved once each, as a whole and by kind, when they are objects of
    // their own.
    std::map<QPDFObjGen, ResourceNames> m_namesInResources;
    std::map<std::pair<NamedResource, QPDFObjGen>, size_t> m_tableOfDictionary;
    std::map<QPDFObjGen, size_t> m_contentNodes;
    std::map<QPDFObjGen, size_t> m_fontNodes;
    std::map<QPDFObjGen, SharedNodes> m_glyphsNodes;
    std::map<QPDFObjGen, SharedNodes> m_glyphNodes;
    // Of each kind, by name: everything of that name, and the node for it.
    std::array<std::map<std::string, std::set<size_t>>, kNamedResourceKinds> m_byName;
    std::array<std::map<std::string, size_t>, kNamedResourceKinds> m_aroundNodes;
};

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PDF_DRAWING_GRAPH_H

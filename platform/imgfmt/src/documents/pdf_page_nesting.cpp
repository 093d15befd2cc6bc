#include "pdf_page_nesting.h"

#include "pdf_content_lexer.h"
#include "pdf_drawing_graph.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace nyimgfmt::documents {
namespace {

// The offset of what a content draws with its graphics state (a pattern, a
// font, a soft mask): the state may reach anywhere its drawing goes, the
// forms it draws included, so one level below the deepest of that.
constexpr size_t kBelowAll = kNoNode;

// A node drawn by another, `offset` levels below where that one is drawn.
struct Edge
{
    size_t node;
    size_t offset;
};

class DepthCounter final : public ContentOperators
{
public:
    DepthCounter(DrawingGraph& graph, const ResourceNames& names) : m_graph(graph), m_names(names)
    {}

    bool save() override
    {
        m_deepest = std::max(m_deepest, ++m_depth);
        return !refused();
    }

    bool restore() override
    {
        // A restore with nothing saved is ignored by the renderer.
        if (m_depth > 0) {
            --m_depth;
        }
        return true;
    }

    bool use(NamedResource kind, const std::string& name) override
    {
        if (name.empty()) {
            m_unreadable = true;
            return false;
        }
        const size_t drawn = m_graph.drawnBy(m_names, kind, name);
        if (drawn == kNoNode) {
            return true;
        }
        if (kind != NamedResource::XObject) {
            m_withTheState.insert(drawn);
            return true;
        }
        // The renderer saves the state around each form it draws.
        m_deepest = std::max(m_deepest, m_depth + 1);
        size_t& offset = m_forms[drawn];
        offset = std::max(offset, m_depth + 1);
        return !refused();
    }

    bool refused() const { return m_unreadable || m_deepest > kMaxGraphicsStateNesting; }
    size_t deepest() const { return m_deepest; }

    // The forms first, so that what draws with the state comes below them.
    std::vector<Edge> edges() const
    {
        std::vector<Edge> edges;
        edges.reserve(m_forms.size() + m_withTheState.size());
        for (const auto& [node, offset] : m_forms) {
            edges.push_back({node, offset});
        }
        for (const size_t node : m_withTheState) {
            edges.push_back({node, kBelowAll});
        }
        return edges;
    }

private:
    DrawingGraph& m_graph;
    const ResourceNames m_names; // a copy: the graph grows as names are looked up
    size_t m_depth = 0;
    size_t m_deepest = 0;
    bool m_unreadable = false;
    std::map<size_t, size_t> m_forms; // deepest offset of each form drawn
    std::set<size_t> m_withTheState;
};

class NestingCheck
{
public:
    NestingCheck(const QPDFObjectHandle& page, const QPDFObjectHandle& resources)
        : m_graph(page, resources)
    {}

    NyResult run();

private:
    // False for a content too deep, or using a name that cannot be read.
    bool read(size_t node, size_t* deepest, std::vector<Edge>* edges);

    DrawingGraph m_graph;
};

bool NestingCheck::read(size_t node, size_t* deepest, std::vector<Edge>* edges)
{
    if (m_graph.node(node).streams.empty()) {
        for (const size_t drawn : m_graph.standsFor(node)) {
            edges->push_back({drawn, 0});
        }
        *deepest = 0;
        return true;
    }
    // Reading may add nodes, so nothing refers into the graph meanwhile.
    const std::vector<QPDFObjectHandle> streams = m_graph.node(node).streams;
    DepthCounter counter(m_graph, m_graph.namesOf(node));
    ContentLexer lexer(counter);
    for (QPDFObjectHandle stream : streams) {
        try {
            stream.pipeStreamData(&lexer, 0, qpdf_dl_all, true, false);
        } catch (const ContentLexer::Stopped&) {
        }
        if (counter.refused()) {
            return false;
        }
    }
    *deepest = counter.deepest();
    *edges = counter.edges();
    if (node == DrawingGraph::kPage) {
        // Annotations are drawn after the page's content, at most as deep
        // as it went.
        for (const size_t appearance : m_graph.appearances()) {
            edges->push_back({appearance, *deepest + 1});
        }
    }
    return true;
}

// Depth first, each node read once; a node met again while its own drawing
// is being followed draws itself.
NyResult NestingCheck::run()
{
    struct Frame
    {
        size_t node;
        std::vector<Edge> edges;
        size_t next;
        size_t deepest;
        size_t formsDeepest; // kNoNode until the first edge below all
    };
    std::vector<Frame> frames;
    const auto enter = [this, &frames](size_t node) {
        Frame frame{node, {}, 0, 0, kNoNode};
        if (!read(node, &frame.deepest, &frame.edges)) {
            return false;
        }
        m_graph.node(node).walk = DrawingNode::Walk::Going;
        frames.push_back(std::move(frame));
        return true;
    };
    if (!enter(DrawingGraph::kPage)) {
        return NYBASE_ERR_FILEERROR;
    }
    while (!frames.empty()) {
        Frame& top = frames.back();
        if (top.next == top.edges.size()) {
            m_graph.node(top.node).depth = top.deepest;
            m_graph.node(top.node).walk = DrawingNode::Walk::Done;
            frames.pop_back();
            continue;
        }
        const Edge edge = top.edges[top.next];
        const DrawingNode& drawn = m_graph.node(edge.node);
        if (drawn.walk == DrawingNode::Walk::Going) {
            return NYBASE_ERR_FILEERROR;
        }
        if (drawn.walk == DrawingNode::Walk::NotYet) {
            if (!enter(edge.node)) {
                return NYBASE_ERR_FILEERROR;
            }
            continue;
        }
        size_t offset = edge.offset;
        if (offset == kBelowAll) {
            if (top.formsDeepest == kNoNode) {
                top.formsDeepest = top.deepest;
            }
            offset = top.formsDeepest + 1;
        }
        top.deepest = std::max(top.deepest, offset + drawn.depth);
        ++top.next;
        if (top.deepest > kMaxGraphicsStateNesting) {
            return NYBASE_ERR_FILEERROR;
        }
    }
    return NYBASE_ERR_OK;
}

} // namespace

NyResult checkPageNesting(const QPDFObjectHandle& page, const QPDFObjectHandle& resources)
{
    try {
        return NestingCheck(page, resources).run();
    } catch (const std::exception&) {
        return NYBASE_ERR_FILEERROR;
    }
}

} // namespace nyimgfmt::documents

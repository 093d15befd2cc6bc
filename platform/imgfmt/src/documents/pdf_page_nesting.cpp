#include "pdf_page_nesting.h"

#include "pdf_content_lexer.h"

#include <qpdf/QPDFObjGen.hh>

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace nyimgfmt::documents {
namespace {

constexpr size_t kNone = std::numeric_limits<size_t>::max();
constexpr size_t kPageNode = 0;
constexpr size_t kNoNames = 0;

// The XObjects a resources dictionary names: each a form's node, or kNone
// for one that is not a form.
using XObjectNames = std::map<std::string, size_t>;

// What the page draws: its own content, a form or an appearance; or a name
// that a content draws but its own resources do not hold. The renderer looks
// such a name up in the resources of the contents that drew it, so any form
// of that name in the resources around the page may be the one drawn.
struct Node
{
    std::vector<QPDFObjectHandle> streams; // none for a name
    size_t names = kNoNames;
    std::set<size_t> forms; // for a name: the forms of that name
    enum class Walk
    {
        NotYet,
        Going,
        Done,
    } walk = Walk::NotYet;
    size_t depth = 0; // the deepest its drawing nests, from where it is drawn
};

// A node drawn by another, `offset` levels below where that one is drawn.
struct Edge
{
    size_t node;
    size_t offset;
};

class NestingCheck
{
public:
    NyResult run(QPDFObjectHandle page, const QPDFObjectHandle& resources);

private:
    class DepthCounter;

    size_t namesOf(QPDFObjectHandle resources);
    size_t contentNode(const QPDFObjectHandle& stream);
    size_t nameNode(const std::string& name);
    // False for a content too deep, or drawing a name that cannot be read.
    bool read(size_t node, size_t* deepest, std::vector<Edge>* edges);
    NyResult walk();

    std::vector<Node> m_nodes;
    std::map<QPDFObjGen, size_t> m_streamNodes;
    std::vector<XObjectNames> m_names{XObjectNames()}; // the first names nothing
    std::map<QPDFObjGen, size_t> m_namesOfDictionary;
    std::map<std::string, std::set<size_t>> m_formsByName;
    std::map<std::string, size_t> m_nameNodes;
    std::vector<size_t> m_appearances;
};

class NestingCheck::DepthCounter final : public ContentOperators
{
public:
    DepthCounter(NestingCheck& check, const XObjectNames& names) : m_check(check), m_names(names) {}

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

    bool invoke(const std::string& name) override
    {
        if (name.empty()) {
            m_unreadable = true;
            return false;
        }
        const auto own = m_names.find(name);
        const size_t drawn = own != m_names.end() ? own->second : m_check.nameNode(name);
        if (drawn == kNone) {
            return true;
        }
        // The renderer saves the state around each form it draws.
        m_deepest = std::max(m_deepest, m_depth + 1);
        size_t& offset = m_edges[drawn];
        offset = std::max(offset, m_depth + 1);
        return !refused();
    }

    bool refused() const { return m_unreadable || m_deepest > kMaxGraphicsStateNesting; }
    size_t deepest() const { return m_deepest; }

    std::vector<Edge> edges() const
    {
        std::vector<Edge> edges;
        edges.reserve(m_edges.size());
        for (const auto& [node, offset] : m_edges) {
            edges.push_back({node, offset});
        }
        return edges;
    }

private:
    NestingCheck& m_check;
    const XObjectNames& m_names;
    size_t m_depth = 0;
    size_t m_deepest = 0;
    bool m_unreadable = false;
    std::map<size_t, size_t> m_edges; // deepest offset of each node drawn
};

bool isForm(QPDFObjectHandle xobject)
{
    if (!xobject.isStream()) {
        return false;
    }
    QPDFObjectHandle subtype = xobject.getDict().getKey("/Subtype");
    return subtype.isName() && subtype.getName() == "/Form";
}

// The streams drawn for an annotation: every state of its normal appearance.
std::vector<QPDFObjectHandle> appearanceStreams(QPDFObjectHandle annotation)
{
    QPDFObjectHandle appearances =
        annotation.isDictionary() ? annotation.getKey("/AP") : QPDFObjectHandle::newNull();
    QPDFObjectHandle normal =
        appearances.isDictionary() ? appearances.getKey("/N") : QPDFObjectHandle::newNull();
    if (normal.isStream()) {
        return {normal};
    }
    std::vector<QPDFObjectHandle> streams;
    if (normal.isDictionary()) {
        for (auto& [state, appearance] : normal.getDictAsMap()) {
            if (appearance.isStream()) {
                streams.push_back(appearance);
            }
        }
    }
    return streams;
}

NyResult NestingCheck::run(QPDFObjectHandle page, const QPDFObjectHandle& resources)
{
    m_nodes.emplace_back();
    QPDFObjectHandle contents = page.getKey("/Contents");
    std::vector<QPDFObjectHandle> parts =
        contents.isArray() ? contents.getArrayAsVector() : std::vector<QPDFObjectHandle>{contents};
    for (QPDFObjectHandle& part : parts) {
        if (part.isStream()) {
            m_nodes[kPageNode].streams.push_back(part);
        }
    }
    const size_t pageNames = namesOf(resources);
    m_nodes[kPageNode].names = pageNames;
    QPDFObjectHandle annotations = page.getKey("/Annots");
    if (annotations.isArray()) {
        for (QPDFObjectHandle& annotation : annotations.getArrayAsVector()) {
            for (QPDFObjectHandle& stream : appearanceStreams(annotation)) {
                m_appearances.push_back(contentNode(stream));
            }
        }
    }
    // Every form that any of these resources names, and the names of each.
    for (size_t node = kPageNode + 1; node < m_nodes.size(); ++node) {
        const size_t names = namesOf(m_nodes[node].streams.front().getDict().getKey("/Resources"));
        m_nodes[node].names = names;
    }
    return walk();
}

size_t NestingCheck::namesOf(QPDFObjectHandle resources)
{
    QPDFObjectHandle xobjects =
        resources.isDictionary() ? resources.getKey("/XObject") : QPDFObjectHandle::newNull();
    if (!xobjects.isDictionary()) {
        return kNoNames;
    }
    if (xobjects.isIndirect()) {
        const auto known = m_namesOfDictionary.find(xobjects.getObjGen());
        if (known != m_namesOfDictionary.end()) {
            return known->second;
        }
    }
    XObjectNames names;
    for (auto& [name, xobject] : xobjects.getDictAsMap()) {
        if (xobject.isNull()) {
            continue;
        }
        const size_t form = isForm(xobject) ? contentNode(xobject) : kNone;
        names.emplace(name, form);
        if (form != kNone) {
            m_formsByName[name].insert(form);
        }
    }
    m_names.push_back(std::move(names));
    if (xobjects.isIndirect()) {
        m_namesOfDictionary.emplace(xobjects.getObjGen(), m_names.size() - 1);
    }
    return m_names.size() - 1;
}

size_t NestingCheck::contentNode(const QPDFObjectHandle& stream)
{
    if (stream.isIndirect()) {
        const auto known = m_streamNodes.find(stream.getObjGen());
        if (known != m_streamNodes.end()) {
            return known->second;
        }
        m_streamNodes.emplace(stream.getObjGen(), m_nodes.size());
    }
    m_nodes.emplace_back();
    m_nodes.back().streams.push_back(stream);
    return m_nodes.size() - 1;
}

size_t NestingCheck::nameNode(const std::string& name)
{
    const auto forms = m_formsByName.find(name);
    if (forms == m_formsByName.end()) {
        return kNone;
    }
    const auto known = m_nameNodes.find(name);
    if (known != m_nameNodes.end()) {
        return known->second;
    }
    m_nodes.emplace_back();
    m_nodes.back().forms = forms->second;
    m_nameNodes.emplace(name, m_nodes.size() - 1);
    return m_nodes.size() - 1;
}

bool NestingCheck::read(size_t node, size_t* deepest, std::vector<Edge>* edges)
{
    if (m_nodes[node].streams.empty()) {
        for (const size_t form : m_nodes[node].forms) {
            edges->push_back({form, 0});
        }
        *deepest = 0;
        return true;
    }
    // Reading may add nodes, so nothing refers into m_nodes meanwhile.
    const std::vector<QPDFObjectHandle> streams = m_nodes[node].streams;
    DepthCounter counter(*this, m_names[m_nodes[node].names]);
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
    if (node == kPageNode) {
        // Annotations are drawn after the page's content, at most as deep
        // as it went.
        for (const size_t appearance : m_appearances) {
            edges->push_back({appearance, *deepest + 1});
        }
    }
    return true;
}

// Depth first, each node read once; a node met again while its own drawing
// is being followed draws itself.
NyResult NestingCheck::walk()
{
    struct Frame
    {
        size_t node;
        std::vector<Edge> edges;
        size_t next;
        size_t deepest;
    };
    std::vector<Frame> frames;
    const auto enter = [this, &frames](size_t node) {
        Frame frame{node, {}, 0, 0};
        if (!read(node, &frame.deepest, &frame.edges)) {
            return false;
        }
        m_nodes[node].walk = Node::Walk::Going;
        frames.push_back(std::move(frame));
        return true;
    };
    if (!enter(kPageNode)) {
        return NYBASE_ERR_FILEERROR;
    }
    while (!frames.empty()) {
        Frame& top = frames.back();
        if (top.next == top.edges.size()) {
            m_nodes[top.node].depth = top.deepest;
            m_nodes[top.node].walk = Node::Walk::Done;
            frames.pop_back();
            continue;
        }
        const Edge edge = top.edges[top.next];
        const Node& drawn = m_nodes[edge.node];
        if (drawn.walk == Node::Walk::Going) {
            return NYBASE_ERR_FILEERROR;
        }
        if (drawn.walk == Node::Walk::NotYet) {
            if (!enter(edge.node)) {
                return NYBASE_ERR_FILEERROR;
            }
            continue;
        }
        top.deepest = std::max(top.deepest, edge.offset + drawn.depth);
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
        return NestingCheck().run(page, resources);
    } catch (const std::exception&) {
        return NYBASE_ERR_FILEERROR;
    }
}

} // namespace nyimgfmt::documents

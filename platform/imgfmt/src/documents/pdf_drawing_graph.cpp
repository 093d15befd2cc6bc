/*
 * Builds, for one page, the graph of contents that drawing it may reach. Node 0 holds the page's
 * content streams, and each annotation appearance becomes a node. Resolving every node's resources
 * then adds a node for each form, tiling pattern, Type 3 font and graphics state they name.
 * Indirect objects are keyed by object and generation, so each maps to one node, and each indirect
 * resources dictionary maps to one set of tables. Type 3 glyphs are added only when standsFor is
 * first asked about their font. Nodes are referred to by index into m_nodes, because adding nodes
 * can move them.
 */
#include "pdf_drawing_graph.h"

#include <utility>

namespace nyimgfmt::documents {
namespace {

// Index of the empty table that m_tables starts with, so a dictionary missing for some kind
// resolves no names of that kind.
constexpr size_t kNoNames = 0;

// Indexed by the value of NamedResource through namesIn, so this order must follow that enum's
// values.
const char* const kResourceKeys[kNamedResourceKinds] = {"/XObject", "/Pattern", "/Font",
                                                        "/ExtGState"};

size_t indexOf(NamedResource kind)
{
    return static_cast<size_t>(kind);
}

bool hasName(QPDFObjectHandle dictionary, const char* key, const char* name)
{
    QPDFObjectHandle value = dictionary.getKey(key);
    return value.isName() && value.getName() == name;
}

bool isForm(QPDFObjectHandle xobject)
{
    return xobject.isStream() && hasName(xobject.getDict(), "/Subtype", "/Form");
}

bool isTilingPattern(QPDFObjectHandle pattern)
{
    if (!pattern.isStream()) {
        return false;
    }
    QPDFObjectHandle type = pattern.getDict().getKey("/PatternType");
    // Only PatternType 1 patterns are streams with content of their own; any other type maps to
    // kNoNode.
    return type.isInteger() && type.getIntValue() == 1;
}

bool isType3Font(QPDFObjectHandle font)
{
    return font.isDictionary() && hasName(font, "/Subtype", "/Type3");
}

// The streams drawn for an annotation: every state of its normal appearance.
std::vector<QPDFObjectHandle> appearanceStreams(QPDFObjectHandle annotation)
{
    QPDFObjectHandle appearances =
        annotation.isDictionary() ? annotation.getKey("/AP") : QPDFObjectHandle::newNull();
    QPDFObjectHandle normal =
        appearances.isDictionary() ? appearances.getKey("/N") : QPDFObjectHandle::newNull();
    // A single stream serves every state; otherwise /N maps each state name to its stream, and
    // entries that are not streams are dropped.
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

} // namespace

DrawingGraph::DrawingGraph(const QPDFObjectHandle& page, const QPDFObjectHandle& resources)
{
    // Created first so that its index is kPage.
    newNode(); // kPage
    QPDFObjectHandle pageObject = page;
    QPDFObjectHandle contents = pageObject.getKey("/Contents");
    // /Contents may be one stream or an array of them; anything that is not a stream is skipped.
    std::vector<QPDFObjectHandle> parts =
        contents.isArray() ? contents.getArrayAsVector() : std::vector<QPDFObjectHandle>{contents};
    for (QPDFObjectHandle& part : parts) {
        if (part.isStream()) {
            m_nodes[kPage].streams.push_back(part);
        }
    }
    // The resources passed in, which may be inherited from the page tree, are used instead of the
    // page's own /Resources key.
    m_nodes[kPage].resources = resources;
    QPDFObjectHandle annotations = pageObject.getKey("/Annots");
    if (annotations.isArray()) {
        for (QPDFObjectHandle& annotation : annotations.getArrayAsVector()) {
            for (QPDFObjectHandle& stream : appearanceStreams(annotation)) {
                // An appearance shared by several annotations, or also drawn as a form, stays one
                // node through contentNode's keying.
                m_appearances.push_back(contentNode(stream));
            }
        }
    }
    // What all these resources hold, and what the resources of that hold.
    for (size_t node = kPage; node < m_nodes.size(); ++node) {
        // The loop bound is read again on each pass because namesIn adds nodes for what the
        // resources hold, so those nodes are resolved in the same loop. The result goes through a
        // local because namesIn may reallocate m_nodes.
        const ResourceNames names = namesIn(m_nodes[node].resources);
        m_nodes[node].names = names;
    }
}

const ResourceNames& DrawingGraph::namesOf(size_t node) const
{
    // Follows namesFrom to the node that owns names: a glyph leads to its glyphs node, and that
    // node leads to the font.
    while (m_nodes[node].namesFrom != kNoNode) {
        node = m_nodes[node].namesFrom;
    }
    return m_nodes[node].names;
}

size_t DrawingGraph::drawnBy(const ResourceNames& names, NamedResource kind,
                             const std::string& name)
{
    // Table 0 is empty, so a node without resources of this kind always looks around. A name found
    // with kNoNode, such as an image, still hides any content of that name elsewhere.
    const NameTable& own = m_tables[names[indexOf(kind)]];
    const auto found = own.find(name);
    return found != own.end() ? found->second : aroundNode(kind, name);
}

ResourceNames DrawingGraph::namesIn(const QPDFObjectHandle& resources)
{
    ResourceNames names{};
    QPDFObjectHandle dictionary = resources;
    if (!dictionary.isDictionary()) {
        return names;
    }
    // Only indirect dictionaries are cached by object; a direct dictionary is resolved every time
    // it is met.
    if (dictionary.isIndirect()) {
        const auto known = m_namesInResources.find(dictionary.getObjGen());
        if (known != m_namesInResources.end()) {
            return known->second;
        }
    }
    for (size_t kind = 0; kind < kNamedResourceKinds; ++kind) {
        names[kind] =
            tableOf(static_cast<NamedResource>(kind), dictionary.getKey(kResourceKeys[kind]));
    }
    if (dictionary.isIndirect()) {
        m_namesInResources.emplace(dictionary.getObjGen(), names);
    }
    return names;
}

size_t DrawingGraph::tableOf(NamedResource kind, QPDFObjectHandle dictionary)
{
    if (!dictionary.isDictionary()) {
        return kNoNames;
    }
    // The kind is part of the key because one dictionary may be given under several kinds.
    const auto key = std::make_pair(kind, dictionary.getObjGen());
    if (dictionary.isIndirect()) {
        const auto known = m_tableOfDictionary.find(key);
        if (known != m_tableOfDictionary.end()) {
            return known->second;
        }
    }
    NameTable table;
    for (auto& [name, resource] : dictionary.getDictAsMap()) {
        // A null entry counts as absent, so its name is looked up around instead.
        if (resource.isNull()) {
            continue;
        }
        const size_t node = resourceNode(kind, resource);
        table.emplace(name, node);
        if (node != kNoNode) {
            // Every content node seen under a name, in any table, is what aroundNode later stands
            // for under that name.
            m_byName[indexOf(kind)][name].insert(node);
        }
    }
    m_tables.push_back(std::move(table));
    if (dictionary.isIndirect()) {
        m_tableOfDictionary.emplace(key, m_tables.size() - 1);
    }
    return m_tables.size() - 1;
}

size_t DrawingGraph::resourceNode(NamedResource kind, const QPDFObjectHandle& resource)
{
    switch (kind) {
    case NamedResource::XObject:
        // Images and other non-form XObjects draw no content and map to kNoNode.
        return isForm(resource) ? contentNode(resource) : kNoNode;
    case NamedResource::Pattern:
        return isTilingPattern(resource) ? contentNode(resource) : kNoNode;
    case NamedResource::Font:
        return isType3Font(resource) ? fontNode(resource) : kNoNode;
    case NamedResource::GraphicsState:
        // Every graphics state dictionary is examined, since both its soft mask and its font may
        // draw.
        return graphicsStateNode(resource);
    }
    return kNoNode;
}

size_t DrawingGraph::keyedNode(std::map<QPDFObjGen, size_t>* known, const QPDFObjectHandle& object,
                               bool* isNew)
{
    // A direct object cannot be reached from elsewhere, so it always gets its own node.
    if (object.isIndirect()) {
        const auto found = known->find(object.getObjGen());
        if (found != known->end()) {
            *isNew = false;
            return found->second;
        }
        // m_nodes.size() is the index that newNode is about to return.
        known->emplace(object.getObjGen(), m_nodes.size());
    }
    *isNew = true;
    return newNode();
}

// A form, a tiling pattern, a soft mask's group or an appearance: drawn with
// the resources of its own stream.
size_t DrawingGraph::contentNode(QPDFObjectHandle stream)
{
    bool isNew = false;
    const size_t node = keyedNode(&m_contentNodes, stream, &isNew);
    if (isNew) {
        m_nodes[node].streams.push_back(stream);
        // A stream without /Resources gets a null here, which namesIn turns into all empty tables.
        m_nodes[node].resources = stream.getDict().getKey("/Resources");
    }
    return node;
}

// Glyphs are drawn with the font's resources or, without them, with those
// of what shows the text. They are looked at once the font is drawn, so the
// glyphs of fonts that are never used are not even loaded.
size_t DrawingGraph::fontNode(QPDFObjectHandle font)
{
    bool isNew = false;
    const size_t node = keyedNode(&m_fontNodes, font, &isNew);
    if (isNew) {
        m_nodes[node].resources = font.getKey("/Resources");
        m_nodes[node].glyphs = font.getKey("/CharProcs");
    }
    return node;
}

const std::set<size_t>& DrawingGraph::standsFor(size_t node)
{
    if (m_nodes[node].glyphs.isInitialized()) {
        const QPDFObjectHandle charProcs = m_nodes[node].glyphs;
        // Cleared before glyphsNode runs, so the CharProcs are read once however often standsFor
        // is called.
        m_nodes[node].glyphs = QPDFObjectHandle();
        const size_t glyphs = glyphsNode(charProcs, node);
        if (glyphs != kNoNode) {
            // m_nodes is indexed again here rather than held in a reference, because glyphsNode
            // adds nodes.
            m_nodes[node].drawn.insert(glyphs);
        }
    }
    return m_nodes[node].drawn;
}

size_t DrawingGraph::glyphsNode(QPDFObjectHandle charProcs, size_t font)
{
    if (!charProcs.isDictionary()) {
        return kNoNode;
    }
    bool isNew = false;
    // The glyphs node takes its names from the font, so glyph names resolve in the font's
    // resources.
    const size_t node = nodeWithNamesOf(&m_glyphsNodes, charProcs, font, &isNew);
    if (isNew) {
        for (auto& [glyphName, procedure] : charProcs.getDictAsMap()) {
            // Each glyph takes its names through this node and so, in the end, from the font.
            const size_t glyph = glyphNode(procedure, node);
            if (glyph != kNoNode) {
                m_nodes[node].drawn.insert(glyph);
            }
        }
    }
    return node;
}

size_t DrawingGraph::glyphNode(QPDFObjectHandle stream, size_t glyphs)
{
    if (!stream.isStream()) {
        return kNoNode;
    }
    bool isNew = false;
    const size_t node = nodeWithNamesOf(&m_glyphNodes, stream, glyphs, &isNew);
    if (isNew) {
        m_nodes[node].streams.push_back(stream);
    }
    return node;
}

// Fonts with other resources may share glyphs: the first to draw them gives
// them its names, and all others share one more node that looks every name
// up around it. So each is read twice at most.
size_t DrawingGraph::nodeWithNamesOf(std::map<QPDFObjGen, SharedNodes>* known,
                                     const QPDFObjectHandle& object, size_t from, bool* isNew)
{
    *isNew = true;
    if (!object.isIndirect()) {
        return newNode(from);
    }
    SharedNodes& shared = (*known)[object.getObjGen()];
    if (shared.first == kNoNode) {
        shared.first = newNode(from);
        return shared.first;
    }
    // Example: glyphs first drawn by font 5 get first with namesFrom 5. Font 5 drawing them again
    // reuses that node, while font 9 gets others.
    if (m_nodes[shared.first].namesFrom == from) {
        *isNew = false;
        return shared.first;
    }
    if (shared.others == kNoNode) {
        // others has no names of its own, so namesOf gives it the empty tables and every name it
        // uses goes to aroundNode.
        shared.others = newNode();
        return shared.others;
    }
    *isNew = false;
    return shared.others;
}

size_t DrawingGraph::newNode(size_t namesFrom)
{
    m_nodes.emplace_back();
    m_nodes.back().namesFrom = namesFrom;
    return m_nodes.size() - 1;
}

// Setting a graphics state draws its soft mask's group, and its font then
// draws with the state.
size_t DrawingGraph::graphicsStateNode(QPDFObjectHandle state)
{
    if (!state.isDictionary()) {
        return kNoNode;
    }
    std::set<size_t> drawn;
    QPDFObjectHandle mask = state.getKey("/SMask");
    QPDFObjectHandle group = mask.isDictionary() ? mask.getKey("/G") : QPDFObjectHandle::newNull();
    if (group.isStream()) {
        drawn.insert(contentNode(group));
    }
    QPDFObjectHandle font = state.getKey("/Font");
    // A graphics state's /Font is an array whose first item is the font.
    if (font.isArray() && font.getArrayNItems() > 0 && isType3Font(font.getArrayItem(0))) {
        drawn.insert(fontNode(font.getArrayItem(0)));
    }
    // No drawn node gives kNoNode, and one drawn node is returned as is. A mask group together
    // with a Type 3 font needs a new streamless node that draws both.
    if (drawn.size() < 2) {
        return drawn.empty() ? kNoNode : *drawn.begin();
    }
    const size_t node = newNode();
    m_nodes[node].drawn = std::move(drawn);
    return node;
}

size_t DrawingGraph::aroundNode(NamedResource kind, const std::string& name)
{
    const auto& byName = m_byName[indexOf(kind)];
    const auto all = byName.find(name);
    // A name that no table holds as content draws nothing.
    if (all == byName.end()) {
        return kNoNode;
    }
    auto& aroundNodes = m_aroundNodes[indexOf(kind)];
    const auto known = aroundNodes.find(name);
    if (known != aroundNodes.end()) {
        return known->second;
    }
    // One node per kind and name, standing for every content of that name, is reused on later
    // calls.
    const size_t node = newNode();
    m_nodes[node].drawn = all->second;
    aroundNodes.emplace(name, node);
    return node;
}

} // namespace nyimgfmt::documents

/*
 * Wraps libxml2 for writing and reading XML parts. XmlBuilder streams elements through a text
 * writer into a memory buffer; the first failure is latched in m_failed, after which every call
 * does nothing and text returns false, so callers check once at the end. XmlDocument parses bytes
 * with network access and entity expansion off and refuses parts with a DOCTYPE or no root. The
 * free functions match elements by local name alone and give attribute and text values trimmed of
 * blanks.
 */
#include "xml_text.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlwriter.h>

#include <climits>
#include <mutex>

namespace nyimgfmt::documents {
namespace {

const xmlChar* xmlText(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

void initialiseLibxml()
{
    // xmlInitParser runs once per process, however many threads build or parse at the same time.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

std::string trimmed(const std::string& text)
{
    const char* const blanks = " \t\r\n";
    // For two spaces, "a b" and a newline, first is 2 and last is 4, giving "a b"; text of blanks
    // alone returns empty before last is sought.
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

void ignoreXmlMessage(void*, const char*, ...) {}

// libxml2 reports some faults (bad encodings) through the thread's generic
// error function whatever the parser options; keep them off standard error
// while a part is parsed.
class QuietLibxml
{
public:
    // The thread's current handler and its context are saved, replaced by one that drops every
    // message, and put back when the parse's scope ends.
    QuietLibxml() : m_function(xmlGenericError), m_context(xmlGenericErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, ignoreXmlMessage);
    }
    ~QuietLibxml() { xmlSetGenericErrorFunc(m_context, m_function); }
    QuietLibxml(const QuietLibxml&) = delete;
    QuietLibxml& operator=(const QuietLibxml&) = delete;

private:
    xmlGenericErrorFunc m_function;
    void* m_context;
};

void collect(const xmlNode* parent, const char* localName, std::vector<const xmlNode*>* found)
{
    // Depth first in document order: a match is added before its own descendants, which are still
    // searched, so nested matches appear too.
    for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (hasName(node, localName)) {
            found->push_back(node);
        }
        if (node->type == XML_ELEMENT_NODE) {
            collect(node, localName, found);
        }
    }
}

} // namespace

XmlBuilder::XmlBuilder(const char* prefix, const char* namespaceUri)
    : m_prefix(prefix), m_namespace(namespaceUri)
{
    initialiseLibxml();
    m_buffer = xmlBufferCreate();
    // Without a buffer or a writer the builder starts out failed, so every later call is skipped
    // and text returns false.
    m_writer = m_buffer != nullptr ? xmlNewTextWriterMemory(m_buffer, 0) : nullptr;
    if (m_writer == nullptr) {
        m_failed = true;
        return;
    }
    xmlTextWriterSetIndent(m_writer, 1);
    check(xmlTextWriterStartDocument(m_writer, nullptr, "UTF-8", nullptr));
}

XmlBuilder::~XmlBuilder()
{
    if (m_writer != nullptr) {
        xmlFreeTextWriter(m_writer);
    }
    if (m_buffer != nullptr) {
        xmlBufferFree(m_buffer);
    }
}

void XmlBuilder::check(int result)
{
    if (result < 0) {
        m_failed = true;
    }
}

void XmlBuilder::start(const char* name)
{
    if (m_failed) {
        return;
    }
    // The namespace is declared once, on the root element.
    const char* uri = m_rootStarted ? nullptr : m_namespace.c_str();
    m_rootStarted = true;
    check(xmlTextWriterStartElementNS(m_writer, xmlText(m_prefix.c_str()), xmlText(name),
                                      uri != nullptr ? xmlText(uri) : nullptr));
}

void XmlBuilder::attribute(const char* name, const std::string& value)
{
    if (!m_failed) {
        check(xmlTextWriterWriteAttribute(m_writer, xmlText(name), xmlText(value.c_str())));
    }
}

void XmlBuilder::end()
{
    if (!m_failed) {
        check(xmlTextWriterEndElement(m_writer));
    }
}

void XmlBuilder::content(const std::string& text)
{
    if (!m_failed) {
        check(xmlTextWriterWriteString(m_writer, xmlText(text.c_str())));
    }
}

void XmlBuilder::element(const char* name, const std::string& text)
{
    start(name);
    content(text);
    end();
}

bool XmlBuilder::text(std::string* document)
{
    if (!m_failed) {
        check(xmlTextWriterEndDocument(m_writer));
    }
    // Checked again because ending the document may itself have failed.
    if (m_failed) {
        return false;
    }
    xmlFreeTextWriter(m_writer);
    m_writer = nullptr;
    // The bytes are copied out; the buffer stays with the builder until its destructor frees it.
    document->assign(reinterpret_cast<const char*>(xmlBufferContent(m_buffer)),
                     static_cast<size_t>(xmlBufferLength(m_buffer)));
    return true;
}

XmlDocument::~XmlDocument()
{
    if (m_document != nullptr) {
        xmlFreeDoc(m_document);
    }
}

NyResult XmlDocument::parse(const std::vector<uint8_t>& bytes)
{
    initialiseLibxml();
    // xmlReadMemory takes an int length, so larger input is refused rather than cut short.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        return NYBASE_ERR_FILEERROR;
    }
    // No XML_PARSE_NOENT, DTDLOAD or HUGE: entities stay unexpanded, nothing
    // outside the part is fetched, and libxml2 keeps its size limits.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    const QuietLibxml quiet;
    xmlDoc* document = xmlReadMemory(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<int>(bytes.size()), "part.xml", nullptr, options);
    if (document == nullptr) {
        return NYBASE_ERR_FILEERROR;
    }
    // intSubset is set when the part declares a DOCTYPE, which is refused outright, as is a part
    // without a root element.
    if (document->intSubset != nullptr || xmlDocGetRootElement(document) == nullptr) {
        xmlFreeDoc(document);
        return NYBASE_ERR_FILEERROR;
    }
    m_document = document;
    return NYBASE_ERR_OK;
}

const xmlNode* XmlDocument::root() const
{
    return m_document != nullptr ? xmlDocGetRootElement(m_document) : nullptr;
}

bool hasName(const xmlNode* node, const char* localName)
{
    // node->name holds the local name without its prefix, so an element of that name matches in
    // any namespace.
    return node != nullptr && node->type == XML_ELEMENT_NODE &&
           xmlStrcmp(node->name, xmlText(localName)) == 0;
}

const xmlNode* firstChild(const xmlNode* parent, const char* localName)
{
    if (parent == nullptr) {
        return nullptr;
    }
    // Only direct children are searched, unlike descendants.
    for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (hasName(node, localName)) {
            return node;
        }
    }
    return nullptr;
}

std::vector<const xmlNode*> children(const xmlNode* parent, const char* localName)
{
    std::vector<const xmlNode*> found;
    if (parent == nullptr) {
        return found;
    }
    for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (hasName(node, localName)) {
            found.push_back(node);
        }
    }
    return found;
}

std::vector<const xmlNode*> descendants(const xmlNode* parent, const char* localName)
{
    std::vector<const xmlNode*> found;
    if (parent != nullptr) {
        collect(parent, localName, &found);
    }
    return found;
}

std::string textOf(const xmlNode* node)
{
    if (node == nullptr) {
        return std::string();
    }
    std::string text;
    // Only direct text and CDATA children count: for an element holding " x", a child element with
    // "y", then "z ", the text is " xz ", trimmed to "xz".
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
            child->content != nullptr) {
            text += reinterpret_cast<const char*>(child->content);
        }
    }
    return trimmed(text);
}

std::string attributeOf(const xmlNode* node, const char* name)
{
    if (node == nullptr) {
        return std::string();
    }
    // Only attributes without a namespace are found; libxml2 allocates the copy, which is freed
    // once the trimmed text is taken.
    xmlChar* value = xmlGetNoNsProp(node, xmlText(name));
    if (value == nullptr) {
        return std::string();
    }
    std::string text = trimmed(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

} // namespace nyimgfmt::documents

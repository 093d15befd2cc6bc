// The XML of OFD parts: written through libxml2's text writer, read through
// its parser with the network, DTDs and entity expansion left out.
#ifndef NYIMGFMT_DOCUMENTS_XML_TEXT_H
#define NYIMGFMT_DOCUMENTS_XML_TEXT_H

#include "NyBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _xmlTextWriter xmlTextWriter;
typedef struct _xmlBuffer xmlBuffer;
typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

namespace nyimgfmt::documents {

// Builds one UTF-8 document; elements get the prefix and namespace given to
// the constructor. Failures are kept and reported by text().
class XmlBuilder
{
public:
    XmlBuilder(const char* prefix, const char* namespaceUri);
    ~XmlBuilder();
    XmlBuilder(const XmlBuilder&) = delete;
    XmlBuilder& operator=(const XmlBuilder&) = delete;

    void start(const char* name);
    void attribute(const char* name, const std::string& value);
    void end();
    // Text inside the element started last, after its attributes.
    void content(const std::string& text);
    // An element that holds only text.
    void element(const char* name, const std::string& text);
    // The finished document; false when libxml2 failed on the way.
    bool text(std::string* document);

private:
    void check(int result);

    std::string m_prefix;
    std::string m_namespace;
    bool m_rootStarted = false;
    bool m_failed = false;
    xmlBuffer* m_buffer = nullptr;
    xmlTextWriter* m_writer = nullptr;
};

class XmlDocument
{
public:
    XmlDocument() = default;
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // 11 (damaged data) when the bytes are not a well-formed document, or
    // bring a document type declaration.
    NyResult parse(const std::vector<uint8_t>& bytes);
    const xmlNode* root() const;

private:
    xmlDoc* m_document = nullptr;
};

// Element lookups by local name, whatever the prefix.
const xmlNode* firstChild(const xmlNode* parent, const char* localName);
std::vector<const xmlNode*> children(const xmlNode* parent, const char* localName);
// Every element of that name below parent, in document order.
std::vector<const xmlNode*> descendants(const xmlNode* parent, const char* localName);
bool hasName(const xmlNode* node, const char* localName);
// Text content with the surrounding white space removed.
std::string textOf(const xmlNode* node);
std::string attributeOf(const xmlNode* node, const char* name);

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_XML_TEXT_H

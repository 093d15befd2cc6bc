// The XML parts of an OFD document of page images (GB/T 33190): the entry
// point, the document root, its resources and one content part per page,
// each page showing one image at the page's physical size, and over it, for
// searchable documents, invisible text at the places of the recognised words.
#ifndef NYIMGFMT_DOCUMENTS_OFD_PARTS_H
#define NYIMGFMT_DOCUMENTS_OFD_PARTS_H

#include <string>
#include <vector>

namespace nyimgfmt::documents {

constexpr char kOfdNamespace[] = "http://www.ofdspec.org/2016";
constexpr char kOfdEntryName[] = "OFD.xml";
constexpr char kOfdDocumentFolder[] = "Doc_0/";

// A word over the page image, in millimetres from the page's top left.
struct OfdText
{
    std::string text; // UTF-8
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

struct OfdPage
{
    std::string mediaFile; // name inside the resource folder, "Image_0.jpg"
    double widthMm = 0;
    double heightMm = 0;
    std::vector<OfdText> texts;
};

// Unit IDs of page k (from 0): the page, its layer, its image object and
// the image's multimedia resource. The largest of a document is 4 * pages.
struct OfdPageIds
{
    unsigned page;
    unsigned layer;
    unsigned imageObject;
    unsigned media;
};
OfdPageIds ofdPageIds(unsigned index);

// The IDs after the pages' own: the one font of the text objects, then the
// text objects in page order. firstText of a page without text is unused.
struct OfdTextIds
{
    unsigned font = 0; // 0 when no page carries text
    std::vector<unsigned> firstText;
    unsigned maxUnit = 0; // the largest ID of the document
};
OfdTextIds ofdTextIds(const std::vector<OfdPage>& pages);

// Package names of the parts written for a document.
std::string ofdDocumentName();
std::string ofdDocumentResName();
std::string ofdPageContentName(unsigned index);
std::string ofdMediaName(const OfdPage& page);

// Each gives false when libxml2 fails.
bool buildOfdEntry(const std::string& docId, const std::string& creationDate, std::string* xml);
bool buildOfdDocument(const std::vector<OfdPage>& pages, std::string* xml);
bool buildOfdDocumentRes(const std::vector<OfdPage>& pages, std::string* xml);
bool buildOfdPageContent(const OfdPage& page, unsigned index, const OfdTextIds& textIds,
                         std::string* xml);

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_OFD_PARTS_H

#include "ofd_parts.h"

#include "decimal_text.h"
#include "xml_text.h"

namespace nyimgfmt::documents {
namespace {

constexpr char kPrefix[] = "ofd";
constexpr char kResourceFolder[] = "Res";

std::string boxText(double width, double height)
{
    return "0 0 " + decimalText(width) + " " + decimalText(height);
}

} // namespace

OfdPageIds ofdPageIds(unsigned index)
{
    const unsigned base = 4 * index;
    return OfdPageIds{base + 1, base + 2, base + 3, base + 4};
}

std::string ofdDocumentName()
{
    return std::string(kOfdDocumentFolder) + "Document.xml";
}

std::string ofdDocumentResName()
{
    return std::string(kOfdDocumentFolder) + "DocumentRes.xml";
}

std::string ofdPageContentName(unsigned index)
{
    return std::string(kOfdDocumentFolder) + "Pages/Page_" + std::to_string(index) + "/Content.xml";
}

std::string ofdMediaName(const OfdPage& page)
{
    return std::string(kOfdDocumentFolder) + kResourceFolder + "/" + page.mediaFile;
}

bool buildOfdEntry(const std::string& docId, const std::string& creationDate, std::string* xml)
{
    XmlBuilder builder(kPrefix, kOfdNamespace);
    builder.start("OFD");
    builder.attribute("Version", "1.0");
    builder.attribute("DocType", "OFD");
    builder.start("DocBody");
    builder.start("DocInfo");
    builder.element("DocID", docId);
    builder.element("CreationDate", creationDate);
    builder.element("Creator", "PelmorScan");
    builder.end();
    builder.element("DocRoot", ofdDocumentName());
    builder.end();
    builder.end();
    return builder.text(xml);
}

bool buildOfdDocument(const std::vector<OfdPage>& pages, std::string* xml)
{
    XmlBuilder builder(kPrefix, kOfdNamespace);
    builder.start("Document");
    builder.start("CommonData");
    builder.element("MaxUnitID", std::to_string(4 * pages.size()));
    if (!pages.empty()) {
        builder.start("PageArea");
        builder.element("PhysicalBox", boxText(pages.front().widthMm, pages.front().heightMm));
        builder.end();
    }
    builder.element("DocumentRes", "DocumentRes.xml");
    builder.end();
    builder.start("Pages");
    for (unsigned index = 0; index < pages.size(); ++index) {
        builder.start("Page");
        builder.attribute("ID", std::to_string(ofdPageIds(index).page));
        builder.attribute("BaseLoc", "Pages/Page_" + std::to_string(index) + "/Content.xml");
        builder.end();
    }
    builder.end();
    builder.end();
    return builder.text(xml);
}

bool buildOfdDocumentRes(const std::vector<OfdPage>& pages, std::string* xml)
{
    XmlBuilder builder(kPrefix, kOfdNamespace);
    builder.start("Res");
    builder.attribute("BaseLoc", kResourceFolder);
    builder.start("MultiMedias");
    for (unsigned index = 0; index < pages.size(); ++index) {
        builder.start("MultiMedia");
        builder.attribute("ID", std::to_string(ofdPageIds(index).media));
        builder.attribute("Type", "Image");
        builder.element("MediaFile", pages[index].mediaFile);
        builder.end();
    }
    builder.end();
    builder.end();
    return builder.text(xml);
}

bool buildOfdPageContent(const OfdPage& page, unsigned index, std::string* xml)
{
    const OfdPageIds ids = ofdPageIds(index);
    const std::string box = boxText(page.widthMm, page.heightMm);
    XmlBuilder builder(kPrefix, kOfdNamespace);
    builder.start("Page");
    builder.start("Area");
    builder.element("PhysicalBox", box);
    builder.end();
    builder.start("Content");
    builder.start("Layer");
    builder.attribute("ID", std::to_string(ids.layer));
    // The image is drawn into the unit square, which the CTM stretches over
    // the page.
    builder.start("ImageObject");
    builder.attribute("ID", std::to_string(ids.imageObject));
    builder.attribute("ResourceID", std::to_string(ids.media));
    builder.attribute("Boundary", box);
    builder.attribute("CTM",
                      decimalText(page.widthMm) + " 0 0 " + decimalText(page.heightMm) + " 0 0");
    builder.end();
    builder.end();
    builder.end();
    builder.end();
    return builder.text(xml);
}

} // namespace nyimgfmt::documents

/*
 * Builds the XML text of each OFD part with XmlBuilder and gives the package names the parts are
 * stored under. Unit IDs come from two functions that must agree across parts. ofdPageIds gives
 * each page four IDs starting at 4*index+1. ofdTextIds numbers the font and the text objects after
 * all page IDs. buildOfdDocument, buildOfdDocumentRes and buildOfdPageContent must therefore be
 * called with the same page list for the IDs they write to match.
 */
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

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é" is two bytes and counts
// once.
size_t characterCount(const std::string& utf8)
{
    size_t count = 0;
    for (const char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// A word in its box at a size of the box's height, with the characters
// spread evenly over its width; filled fully transparent, so that readers
// find and copy it while the page image stays what is seen.
void addTextObject(XmlBuilder& builder, const OfdText& text, unsigned id, unsigned font)
{
    builder.start("TextObject");
    builder.attribute("ID", std::to_string(id));
    builder.attribute("Boundary", decimalText(text.x) + " " + decimalText(text.y) + " " +
                                      decimalText(text.width) + " " + decimalText(text.height));
    builder.attribute("Font", std::to_string(font));
    builder.attribute("Size", decimalText(text.height));
    builder.start("FillColor");
    builder.attribute("Value", "0 0 0");
    builder.attribute("Alpha", "0");
    builder.end();
    builder.start("TextCode");
    builder.attribute("X", "0");
    // The baseline sits 0.8 of the box height below the box's top.
    builder.attribute("Y", decimalText(text.height * 0.8));
    const size_t characters = characterCount(text.text);
    // DeltaX holds the gaps between characters, one fewer than the characters. A word of 3
    // characters 30 mm wide gives an advance of 10 and DeltaX "10 10". A single character needs no
    // DeltaX.
    if (characters > 1) {
        const std::string advance = decimalText(text.width / static_cast<double>(characters));
        std::string deltas = advance;
        for (size_t i = 2; i < characters; ++i) {
            deltas += " " + advance;
        }
        builder.attribute("DeltaX", deltas);
    }
    builder.content(text.text);
    builder.end();
    builder.end();
}

} // namespace

OfdPageIds ofdPageIds(unsigned index)
{
    // Page 1 gets IDs 5, 6, 7 and 8.
    const unsigned base = 4 * index;
    return OfdPageIds{base + 1, base + 2, base + 3, base + 4};
}

OfdTextIds ofdTextIds(const std::vector<OfdPage>& pages)
{
    OfdTextIds ids;
    // Example: with two pages, the first with 3 words and the second with none, next starts at 9.
    // The font takes 9, page 0's text IDs are 10 to 12, page 1's firstText is 13 and unused, and
    // maxUnit is 12.
    unsigned next = 4 * static_cast<unsigned>(pages.size()) + 1;
    for (const OfdPage& page : pages) {
        // One font serves the whole document. It takes the next free ID when the first page with
        // text is met.
        if (!page.texts.empty() && ids.font == 0) {
            ids.font = next++;
        }
        ids.firstText.push_back(next);
        next += static_cast<unsigned>(page.texts.size());
    }
    ids.maxUnit = next - 1;
    return ids;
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
    // MaxUnitID must cover every ID written in any part, so it comes from the same numbering that
    // the page contents use.
    builder.element("MaxUnitID", std::to_string(ofdTextIds(pages).maxUnit));
    if (!pages.empty()) {
        builder.start("PageArea");
        // The document-wide page area takes the first page's size; each page's content part gives
        // its own size.
        builder.element("PhysicalBox", boxText(pages.front().widthMm, pages.front().heightMm));
        builder.end();
    }
    // Relative to the document folder, like each page's BaseLoc.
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
    // The media file names below are relative to this folder, which ofdMediaName also uses.
    builder.attribute("BaseLoc", kResourceFolder);
    const unsigned font = ofdTextIds(pages).font;
    if (font != 0) {
        // Any face will do: the text is never drawn.
        builder.start("Fonts");
        builder.start("Font");
        builder.attribute("ID", std::to_string(font));
        builder.attribute("FontName", "SimSun");
        builder.attribute("FamilyName", "SimSun");
        builder.end();
        builder.end();
    }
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

bool buildOfdPageContent(const OfdPage& page, unsigned index, const OfdTextIds& textIds,
                         std::string* xml)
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
    // A page index outside textIds gives 0, so textIds must come from the same page list.
    unsigned id = index < textIds.firstText.size() ? textIds.firstText[index] : 0;
    for (const OfdText& text : page.texts) {
        addTextObject(builder, text, id++, textIds.font);
    }
    builder.end();
    builder.end();
    builder.end();
    return builder.text(xml);
}

} // namespace nyimgfmt::documents

// OFD documents written page by page: the zip container and its XML as the
// standard lays them out, and the pages read back.
#include "document_checks.h"
#include "documents/ofd_parts.h"
#include "documents/xml_text.h"
#include "documents/zip_package.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <libxml/tree.h>

using namespace imgfmt_test;
using namespace nyimgfmt::documents;

namespace {

// One page for SetUp to write, with what the package and the reader must show for it. physicalBox
// is the page size in millimetres, width / dpi * 25.4 by height / dpi * 25.4. For example, 300 x
// 200 px at 300 dpi gives 25.4 x 16.9333, and 100 px at 254 dpi gives 10.
struct OfdPageCase
{
    NyUInt type;
    NyUInt width;
    NyUInt height;
    NyUInt dpi;
    const char* mediaFile;
    const char* physicalBox;
    // The image type the reader must give back for this page, checked against infoOf in the reader
    // test.
    NyUInt readType;
};

// Used both to write the package and to rebuild each page's reference encoding, so the exact-match
// check in the reader test holds only while both use this one value.
constexpr NyUInt kJpegQuality = 90;

// 2480 x 3508 pixels at 300 dpi is A4; the others are cut to keep it quick.
const OfdPageCase kPages[] = {
    {NYBASE_IMGTYPE_RGB, 248, 351, 30, "Image_0.jpg", "0 0 209.9733 297.18", NYBASE_IMGTYPE_RGB},
    {NYBASE_IMGTYPE_BINARY, 300, 200, 300, "Image_1.png", "0 0 25.4 16.9333",
     NYBASE_IMGTYPE_BINARY},
    {NYBASE_IMGTYPE_GRAY, 100, 100, 254, "Image_2.jpg", "0 0 10 10", NYBASE_IMGTYPE_GRAY},
};

// Opens the package as a zip and reads one entry, capped at 1 << 24 bytes (16 MiB). Any failure to
// open, find or read the entry gives an empty vector, so the parse in part() fails and reports the
// entry's name.
std::vector<uint8_t> entryOf(const std::string& package, const std::string& name)
{
    nyimgfmt::InputFilePtr file;
    ZipPackageReader reader;
    std::vector<uint8_t> entry;
    if (nyimgfmt::InputFile::open(package, &file) != 0 || reader.open(file) != 0 ||
        reader.read(name, 1 << 24, &entry) != 0) {
        entry.clear();
    }
    return entry;
}

class OfdDocumentTest : public ::testing::Test
{
protected:
    // Writes one picture per row of kPages into m_path, in kPages order. m_pictures keeps the
    // pictures alive for the whole test, because `pages` holds only their raw handles and the
    // reader test compares against them.
    void SetUp() override
    {
        std::vector<NyImage> pages;
        for (const OfdPageCase& page : kPages) {
            m_pictures.push_back(
                makePicture(page.type, page.width, page.height, NYBASE_IMGORIGIN_TOP, page.dpi));
            pages.push_back(m_pictures.back().get());
        }
        const NyImgFmtSaveInfo info{kJpegQuality, NYIMGFMT_TIFF_LZW, kJpegQuality};
        // An ASSERT in SetUp skips the test body, so no test runs against a package that failed to
        // write.
        ASSERT_EQ(writePages(m_path, 0, pages, &info), 0u);
    }

    // The returned root belongs to the caller's document and lives only as long as it. If the
    // entry is missing or malformed, the failure names the entry and the root may be null.
    const xmlNode* part(const std::string& name, XmlDocument* document) const
    {
        EXPECT_EQ(document->parse(entryOf(m_path, name)), 0u) << name;
        return document->root();
    }

    nytest::TempFolder m_dir;
    // Relies on m_dir being declared, and so built, before m_path.
    std::string m_path = m_dir.file("scan.ofd");
    std::vector<Image> m_pictures;
};

TEST_F(OfdDocumentTest, ZipAndXmlToolsAcceptThePackage)
{
    int status = -1;
    // unzip -t checks every entry's CRC without extracting anything.
    const std::string listing = runProgram({"unzip", "-t", m_path}, &status);
    EXPECT_EQ(status, 0) << listing;
    const std::string extracted = m_dir.file("unpacked");
    runProgram({"unzip", "-q", m_path, "-d", extracted}, &status);
    ASSERT_EQ(status, 0);
    std::vector<std::string> parts = {"OFD.xml", "Doc_0/Document.xml", "Doc_0/DocumentRes.xml"};
    for (size_t index = 0; index < std::size(kPages); ++index) {
        parts.push_back("Doc_0/Pages/Page_" + std::to_string(index) + "/Content.xml");
        // The media files sit under Doc_0/Res, matching the BaseLoc that DocumentRes.xml declares.
        EXPECT_FALSE(readBytes(extracted + "/Doc_0/Res/" + kPages[index].mediaFile).empty());
    }
    for (const std::string& name : parts) {
        std::string part = extracted;
        part.append("/").append(name);
        // --noout checks only that each part is well-formed XML; no schema is applied.
        const std::string report = runProgram({"xmllint", "--noout", part}, &status);
        EXPECT_EQ(status, 0) << name << report;
    }
}

TEST_F(OfdDocumentTest, EntryPointLeadsToTheDocumentRoot)
{
    XmlDocument document;
    const xmlNode* root = part("OFD.xml", &document);
    ASSERT_TRUE(hasName(root, "OFD"));
    ASSERT_NE(root->ns, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(root->ns->href), kOfdNamespace);
    EXPECT_STREQ(reinterpret_cast<const char*>(root->ns->prefix), "ofd");
    EXPECT_EQ(attributeOf(root, "Version"), "1.0");
    EXPECT_EQ(attributeOf(root, "DocType"), "OFD");
    const xmlNode* body = firstChild(root, "DocBody");
    const std::string id = textOf(firstChild(firstChild(body, "DocInfo"), "DocID"));
    // The DocID must be exactly 32 hexadecimal digits in either case.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos) << id;
    EXPECT_EQ(textOf(firstChild(firstChild(body, "DocInfo"), "CreationDate")).size(), 10u);
    EXPECT_EQ(textOf(firstChild(body, "DocRoot")), "Doc_0/Document.xml");
}

TEST_F(OfdDocumentTest, DocumentListsPagesAndResourcesWithUniqueIds)
{
    XmlDocument document;
    const xmlNode* root = part("Doc_0/Document.xml", &document);
    const xmlNode* common = firstChild(root, "CommonData");
    // Each page adds four IDs: the page, its media, its layer and its image object. Three pages
    // therefore give a MaxUnitID of 12, the same IDs collected below.
    EXPECT_EQ(textOf(firstChild(common, "MaxUnitID")), std::to_string(4 * std::size(kPages)));
    // The document's default page area is the first page's box.
    EXPECT_EQ(textOf(firstChild(firstChild(common, "PageArea"), "PhysicalBox")),
              kPages[0].physicalBox);
    EXPECT_EQ(textOf(firstChild(common, "DocumentRes")), "DocumentRes.xml");
    const auto pages = children(firstChild(root, "Pages"), "Page");
    ASSERT_EQ(pages.size(), std::size(kPages));

    XmlDocument resources;
    const xmlNode* res = part("Doc_0/DocumentRes.xml", &resources);
    EXPECT_EQ(attributeOf(res, "BaseLoc"), "Res");
    const auto media = children(firstChild(res, "MultiMedias"), "MultiMedia");
    ASSERT_EQ(media.size(), std::size(kPages));

    std::vector<std::string> ids;
    for (size_t index = 0; index < pages.size(); ++index) {
        const std::string content = "Pages/Page_" + std::to_string(index) + "/Content.xml";
        EXPECT_EQ(attributeOf(pages[index], "BaseLoc"), content);
        EXPECT_EQ(attributeOf(media[index], "Type"), "Image");
        EXPECT_EQ(textOf(firstChild(media[index], "MediaFile")), kPages[index].mediaFile);

        XmlDocument page;
        const xmlNode* pageRoot = part("Doc_0/" + content, &page);
        EXPECT_EQ(textOf(firstChild(firstChild(pageRoot, "Area"), "PhysicalBox")),
                  kPages[index].physicalBox);
        const xmlNode* layer = firstChild(firstChild(pageRoot, "Content"), "Layer");
        const xmlNode* image = firstChild(layer, "ImageObject");
        ASSERT_NE(image, nullptr);
        // ResourceID links the page's image object to its entry in DocumentRes.xml.
        EXPECT_EQ(attributeOf(image, "ResourceID"), attributeOf(media[index], "ID"));
        EXPECT_EQ(attributeOf(image, "Boundary"), kPages[index].physicalBox);
        ids.insert(ids.end(), {attributeOf(pages[index], "ID"), attributeOf(media[index], "ID"),
                               attributeOf(layer, "ID"), attributeOf(image, "ID")});
    }
    // After sorting, any duplicate ID sits next to its twin, so adjacent_find finds a repeat among
    // the 12 IDs.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "IDs repeat";
}

TEST_F(OfdDocumentTest, ReaderGivesThePagesBackAtTheirResolution)
{
    NyResult result = 1;
    const std::vector<Image> pages = readAllPages(m_path, &result);
    ASSERT_EQ(result, 0u);
    ASSERT_EQ(pages.size(), std::size(kPages));
    for (size_t index = 0; index < pages.size(); ++index) {
        const OfdPageCase& page = kPages[index];
        const NyImageInfo info = infoOf(pages[index].get());
        EXPECT_EQ(info.type, page.readType) << "page " << index;
        EXPECT_EQ(info.width, page.width) << "page " << index;
        EXPECT_EQ(info.height, page.height) << "page " << index;
        NyUInt xDpi = 0;
        NyUInt yDpi = 0;
        NyBase_GetImageDpi(pages[index].get(), &xDpi, &yDpi);
        EXPECT_EQ(xDpi, page.dpi) << "page " << index;
        EXPECT_EQ(yDpi, page.dpi) << "page " << index;
        // The image files are the pages' own JPEG or PNG encodings.
        const Image reference =
            documentReference(m_pictures[index].get(), page.readType, kJpegQuality, m_dir.path());
        EXPECT_EQ(maxPixelDifference(pages[index].get(), reference.get()), 0) << "page " << index;
    }
    NyUInt type = 0;
    // Format detection must recognise the written file as OFD from the file itself.
    ASSERT_EQ(NyImgFmt_GetImgFmtType(m_path.c_str(), &type), 0u);
    EXPECT_EQ(type, NYIMGFMT_TYPE_OFD);
}

} // namespace

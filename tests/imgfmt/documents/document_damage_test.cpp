// Damaged and hostile documents: every one gives a result, none crashes,
// hangs, reads outside its package or inflates without bound.
#include "document_checks.h"
#include "documents/ofd_parts.h"
#include "documents/zip_package.h"
#include "output_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

using namespace imgfmt_test;
using namespace nyimgfmt::documents;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The package is finished before the output is committed. An ASSERT that fails in this void helper
// returns from the helper alone, not from the calling test.
void writePackage(const std::string& path, const Entries& entries)
{
    nyimgfmt::OutputFile out;
    ASSERT_EQ(out.open(path), 0u);
    ZipPackageWriter package;
    ASSERT_EQ(package.begin(out), 0u);
    for (const auto& [name, content] : entries) {
        ASSERT_EQ(package.addText(name, content), 0u);
    }
    ASSERT_EQ(package.finish(), 0u);
    ASSERT_EQ(out.commit(), 0u);
}

std::string xmlPart(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body;
}

// The document root is inserted as given, so hostile cases can point it anywhere, above the
// package included.
std::string entryPart(const std::string& docRoot)
{
    return xmlPart("<ofd:OFD xmlns:ofd=\"http://www.ofdspec.org/2016\" Version=\"1.0\" "
                   "DocType=\"OFD\"><ofd:DocBody><ofd:DocInfo><ofd:DocID>0</ofd:DocID>"
                   "</ofd:DocInfo><ofd:DocRoot>" +
                   docRoot + "</ofd:DocRoot></ofd:DocBody></ofd:OFD>");
}

// A one-page package in another producer's layout: default namespace, the
// resources named from the root, the image in a folder of its own.
Entries foreignPackage(const std::string& mediaFile, const std::string& image)
{
    // The entry order matters: tests index entries[1] as Doc/Doc.xml and entries[2] as the
    // resources part. The image is always stored as Doc/Media/page.png, so a mediaFile other than
    // "page.png" names some other path.
    const std::string ns = "xmlns=\"http://www.ofdspec.org/2016\"";
    return {
        {"OFD.xml", xmlPart("<OFD " + ns +
                            " Version=\"1.0\" DocType=\"OFD\"><DocBody><DocInfo><DocID>1</DocID>"
                            "</DocInfo><DocRoot>/Doc/Doc.xml</DocRoot></DocBody></OFD>")},
        {"Doc/Doc.xml",
         xmlPart("<Document " + ns +
                 "><CommonData><MaxUnitID>9</MaxUnitID><PageArea><PhysicalBox>0 0 50.8 25.4"
                 "</PhysicalBox></PageArea><PublicRes>/Doc/Public.xml</PublicRes></CommonData>"
                 "<Pages><Page ID=\"1\" BaseLoc=\"Pages/P1/Content.xml\"/></Pages></Document>")},
        {"Doc/Public.xml", xmlPart("<Res " + ns +
                                   " BaseLoc=\"Media\"><MultiMedias><MultiMedia ID=\"7\" "
                                   "Type=\"Image\"><MediaFile>" +
                                   mediaFile + "</MediaFile></MultiMedia></MultiMedias></Res>")},
        {"Doc/Pages/P1/Content.xml",
         xmlPart("<Page " + ns +
                 "><Content><Layer ID=\"2\"><PageBlock ID=\"3\"><ImageObject ID=\"4\" "
                 "ResourceID=\"7\" Boundary=\"0 0 50.8 25.4\" CTM=\"50.8 0 0 25.4 0 0\"/>"
                 "</PageBlock></Layer></Content></Page>")},
        {"Doc/Media/page.png", image},
    };
}

// The fixed name means each call overwrites the previous PNG in the folder; the bytes are returned
// as a string for the package entries.
std::string pngOf(NyImage picture, const nytest::TempFolder& dir)
{
    const std::string path = dir.file("picture.png");
    NyImgFmt_SaveImage(picture, 0, nullptr, path.c_str());
    const std::vector<uint8_t> bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(OfdPackage, ReadsAnotherProducersLayout)
{
    nytest::TempFolder dir;
    // The picture is made at 96 dpi, so the expected 100 must come from the page box: 50.8 mm is 2
    // inches, and 200 pixels over 2 inches is 100.
    Image picture = makePicture(NYBASE_IMGTYPE_RGB, 200, 100, NYBASE_IMGORIGIN_TOP, 96);
    const std::string path = dir.file("foreign.ofd");
    writePackage(path, foreignPackage("page.png", pngOf(picture.get(), dir)));
    NyResult result = 1;
    const std::vector<Image> pages = readAllPages(path, &result);
    ASSERT_EQ(result, 0u);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(maxPixelDifference(pages[0].get(), picture.get()), 0);
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    NyBase_GetImageDpi(pages[0].get(), &xDpi, &yDpi);
    EXPECT_EQ(xDpi, 100u); // 200 pixels over 50.8 mm
    EXPECT_EQ(yDpi, 100u);
}

// A resource part named again and again is read once: 2000 times a 1 MB
// part would keep the reader busy for many seconds.
TEST(OfdPackage, ResourcesNamedManyTimesAreReadOnce)
{
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_GRAY, 50, 25, NYBASE_IMGORIGIN_TOP, 96);
    Entries entries = foreignPackage("page.png", pngOf(picture.get(), dir));
    // entries[1] is Doc/Doc.xml; the 2000 extra references are inserted ahead of its existing one.
    std::string document = entries[1].second;
    std::string repeated;
    for (int index = 0; index < 2000; ++index) {
        repeated += "<PublicRes>/Doc/Public.xml</PublicRes>";
    }
    document.insert(document.find("<PublicRes>"), repeated);
    entries[1].second = document;
    std::string resources = entries[2].second;
    // A mebibyte of spaces makes every read of Public.xml costly, so rereading it once per
    // reference would overrun the time bound below.
    resources.insert(resources.find("<MultiMedias>"), std::string(1 << 20, ' '));
    entries[2].second = resources;
    const std::string path = dir.file("repeated.ofd");
    writePackage(path, entries);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(readEverything(path).result, 0u);
    // The whole read, every page included, must finish within three seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

struct HostilePackage
{
    // Also used as the test name, after the name generator below turns it into an identifier.
    const char* what;
    Entries entries;
    // The exact result code the read must give.
    NyResult expected;
};

class HostileOfd : public ::testing::TestWithParam<HostilePackage>
{
};

TEST_P(HostileOfd, IsRefusedWithItsReason)
{
    nytest::TempFolder dir;
    const std::string path = dir.file("hostile.ofd");
    writePackage(path, GetParam().entries);
    EXPECT_EQ(readEverything(path).result, GetParam().expected) << GetParam().what;
}

// Works on a copy: it replaces the content of the named entry, or appends a new entry when no name
// matches.
Entries withEntry(Entries entries, const std::string& name, const std::string& content)
{
    for (auto& entry : entries) {
        if (entry.first == name) {
            entry.second = content;
            return entries;
        }
    }
    entries.emplace_back(name, content);
    return entries;
}

Entries foreign(const std::string& mediaFile)
{
    // The image bytes are the text "not read", so any case that gets as far as the image finds
    // something that is not a picture.
    return foreignPackage(mediaFile, "not read");
}

// A page whose blocks nest far deeper than any real page's.
std::string deeplyNestedPage(int levels)
{
    // All opening tags are written before any closing one, so the nesting depth equals levels.
    std::string blocks;
    for (int level = 0; level < levels; ++level) {
        blocks += "<PageBlock>";
    }
    for (int level = 0; level < levels; ++level) {
        blocks += "</PageBlock>";
    }
    return xmlPart("<Page><Content><Layer ID=\"2\">" + blocks + "</Layer></Content></Page>");
}

// Each case starts from the foreign layout or a bare package and changes one part, so the expected
// code belongs to that one change.
INSTANTIATE_TEST_SUITE_P(
    Packages, HostileOfd,
    ::testing::Values(
        HostilePackage{"document root above the package",
                       {{"OFD.xml", entryPart("../../etc/passwd")}},
                       NYBASE_ERR_FILEERROR},
        HostilePackage{"image above the package", foreign("../../../../etc/passwd"),
                       NYBASE_ERR_FILEERROR},
        HostilePackage{"no entry point", {{"Doc_0/Document.xml", "<x/>"}}, NYBASE_ERR_FILEERROR},
        HostilePackage{"document type declaration with entities",
                       withEntry(foreign("page.png"), "OFD.xml",
                                 xmlPart("<!DOCTYPE OFD [<!ENTITY a \"aaaaaaaa\">"
                                         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                                         "<OFD><DocBody><DocRoot>&b;</DocRoot></DocBody></OFD>")),
                       NYBASE_ERR_FILEERROR},
        HostilePackage{
            "part that inflates beyond the limit",
            withEntry(foreign("page.png"), "Doc/Doc.xml",
                      xmlPart("<Document>" + std::string(20 << 20, ' ') + "</Document>")),
            NYIMGFMT_ERR_TOOLARGE},
        HostilePackage{"text that is not in its declared encoding",
                       withEntry(foreign("page.png"), "Doc/Doc.xml",
                                 "<?xml version=\"1.0\" encoding=\"GB18030\"?>"
                                 "<Document>\xff\xff\xff\xff</Document>"),
                       NYBASE_ERR_FILEERROR},
        HostilePackage{"malformed XML",
                       withEntry(foreign("page.png"), "Doc/Doc.xml", "<Document><Pages>"),
                       NYBASE_ERR_FILEERROR},
        HostilePackage{"image that is not an image", foreign("page.png"), NYIMGFMT_ERR_UNSUPPORTED},
        HostilePackage{"image that is a document",
                       withEntry(foreign("page.png"), "Doc/Media/page.png", "%PDF-1.4\n"),
                       NYIMGFMT_ERR_UNSUPPORTED},
        HostilePackage{
            "page content nested sixty thousand levels deep",
            withEntry(foreign("page.png"), "Doc/Pages/P1/Content.xml", deeplyNestedPage(60000)),
            NYBASE_ERR_FILEERROR},
        HostilePackage{"document without pages",
                       withEntry(foreign("page.png"), "Doc/Doc.xml",
                                 xmlPart("<Document><CommonData/><Pages/></Document>")),
                       NYBASE_ERR_FILEERROR}),
    [](const ::testing::TestParamInfo<HostilePackage>& info) {
        // gtest names accept only letters, digits and underscores: "no entry point" becomes
        // no_entry_point.
        std::string name;
        for (const char c : std::string(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

struct DamageCase
{
    const char* name;
    std::vector<NyUInt> pageTypes;
};

// gtest prints the parameter of a failing case through operator<<; without it the struct would be
// shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const DamageCase& c)
{
    return out << c.name;
}

std::ostream& operator<<(std::ostream& out, const HostilePackage& c)
{
    return out << c.what;
}

class DamagedDocument : public ::testing::TestWithParam<DamageCase>
{
protected:
    void SetUp() override
    {
        // The case name is also the file suffix, and writePages is given format 0.
        m_path = m_dir.file(std::string("document.") + GetParam().name);
        std::vector<Image> pages;
        std::vector<NyImage> handles;
        for (const NyUInt type : GetParam().pageTypes) {
            // pages owns the images while handles only borrows them, so pages must stay alive
            // until writePages returns.
            pages.push_back(makePicture(type, 64, 48, NYBASE_IMGORIGIN_TOP, 100));
            handles.push_back(pages.back().get());
        }
        ASSERT_EQ(writePages(m_path, 0, handles), 0u);
        m_bytes = readBytes(m_path);
    }

    nytest::TempFolder m_dir;
    std::string m_path;
    std::vector<uint8_t> m_bytes;
};

TEST_P(DamagedDocument, TruncatedCopiesGiveAResult)
{
    const std::string damaged = m_dir.file(std::string("cut.") + GetParam().name);
    // About 97 evenly spaced cuts, whatever the file size: a 9700-byte file is cut every 100
    // bytes, and a file under 97 bytes is cut at every length.
    const size_t step = std::max<size_t>(1, m_bytes.size() / 97);
    for (size_t length = 0; length < m_bytes.size(); length += step) {
        writeBytes(damaged, std::vector<uint8_t>(m_bytes.data(), m_bytes.data() + length));
        // Every cut is read, so a crash or a hang shows at any length.
        const NyResult result = readEverything(damaged).result;
        // Only very short cuts must fail; longer ones may still hold whole pages and only have to
        // give a result.
        if (length < 16) {
            EXPECT_NE(result, 0u) << "cut at " << length;
        }
    }
}

// Each read ends in an error the library lists, or in pages of the size
// their facts give.
TEST_P(DamagedDocument, CorruptedBytesGiveAResult)
{
    const std::string damaged = m_dir.file(std::string("flipped.") + GetParam().name);
    // A fixed seed makes the damaged bytes the same in every run, so a failing round can be
    // repeated.
    std::mt19937 random(20261214);
    for (int round = 0; round < 150; ++round) {
        std::vector<uint8_t> bytes = m_bytes;
        // The number of flipped bits cycles from 1 to 8: round 0 flips one, round 7 eight, and
        // round 8 one again.
        const int flips = 1 + round % 8;
        for (int flip = 0; flip < flips; ++flip) {
            bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
        }
        writeBytes(damaged, bytes);
        const ReadOutcome outcome = readEverything(damaged);
        EXPECT_TRUE(outcome.result == 0 || isDocumentedReadError(outcome.result))
            << "round " << round << ": result " << outcome.result;
        EXPECT_EQ(outcome.misfit, "") << "round " << round;
    }
}

// Each document mixes two page types; the case name gives both the file suffix and the test name.
INSTANTIATE_TEST_SUITE_P(
    Documents, DamagedDocument,
    ::testing::Values(DamageCase{"pdf", {NYBASE_IMGTYPE_RGB, NYBASE_IMGTYPE_BINARY}},
                      DamageCase{"ofd", {NYBASE_IMGTYPE_GRAY, NYBASE_IMGTYPE_BINARY}},
                      DamageCase{"gif", {NYBASE_IMGTYPE_RGB, NYBASE_IMGTYPE_GRAY}}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

} // namespace

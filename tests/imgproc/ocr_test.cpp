/*
 * Tests the OCR manager of the image-processing library against real renderings. The two sample
 * pages are rendered once per suite into a shared folder, loaded as images, and fed either one at
 * a time or through the manager's queue. The results are checked with outside tools: pdftotext,
 * pdffonts, pdfimages and pdfinfo for PDF, and unzip and xmllint for OFD. The call order is create
 * a manager, queue pages with NyImgProc_AddToImageOCRList, then write a range of the queue;
 * NyImgProc_ImageOCRToFile writes a single image without the queue.
 */
#include "NyImgFmt.h"
#include "NyImgProc.h"
#include "image_fixtures.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using imgfmt_test::Image;
using imgfmt_test::loadFirstPage;
using imgfmt_test::runProgram;

constexpr char kLatinFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char kChineseFont[] = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

// Runs an outside program and returns what it printed. A status other than expectedStatus fails
// the test but still returns the output, and the failure message names the program and its last
// argument.
std::string run(const std::vector<std::string>& argv, int expectedStatus = 0)
{
    int status = -1;
    const std::string output = runProgram(argv, &status);
    EXPECT_EQ(status, expectedStatus) << argv.front() << " " << argv.back();
    return output;
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Owns one OCR manager for the length of a test scope. Creation is checked with EXPECT, so a
// failed creation leaves the handle null and lets the test go on.
struct Manager
{
    explicit Manager(NyUInt mode = NYIMGPROC_OCR_UPRIGHT)
    {
        EXPECT_EQ(NyImgProc_CreateOCRMgr(mode, &handle), 0u);
    }
    ~Manager() { NyImgProc_DestroyOCRMgr(handle); }
    NyOCRMgr handle = nullptr;
};

// Pages rendered with known text by ImageMagick at 300 dpi, as the scanner
// would deliver them: grey, a few lines of print.
class Ocr : public testing::Test
{
protected:
    // The pages are rendered once for the whole suite, and every test reads them from s_folder
    // rather than rendering its own.
    static void SetUpTestSuite()
    {
        s_folder = new nytest::TempFolder;
        renderPage("first.png", {{kLatinFont, "Quarterly report of the harbour office"},
                                 {kLatinFont, "Invoice number 48213 paid in full"},
                                 {kChineseFont, "扫描文档管理"}});
        renderPage("second.png", {{kLatinFont, "Minutes of the garden committee"},
                                  {kLatinFont, "Tomatoes planted along the northern fence"}});
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }

    // Each line is drawn at x 80, starting at y 150 and stepping 120 down. Three lines land at
    // 150, 270 and 390, all inside the 520-pixel height. The grey colorspace and the 300 ppi
    // density match what a scan would carry.
    static void renderPage(const std::string& name,
                           const std::vector<std::pair<const char*, const char*>>& lines)
    {
        std::vector<std::string> argv = {"convert", "-size", "1240x520",   "xc:white",
                                         "-fill",   "black", "-pointsize", "40"};
        int y = 150;
        for (const auto& [font, text] : lines) {
            argv.insert(argv.end(), {"-font", font, "-annotate", "+80+" + std::to_string(y), text});
            y += 120;
        }
        argv.insert(argv.end(), {"-colorspace", "Gray", "-units", "PixelsPerInch", "-density",
                                 "300", s_folder->file(name)});
        run(argv);
    }

    // loaded starts at 1, so a loader that never writes its result fails the check instead of
    // passing on 0.
    static Image page(const std::string& name)
    {
        NyResult loaded = 1;
        Image image = loadFirstPage(s_folder->file(name), 0, 0, &loaded);
        EXPECT_EQ(loaded, 0u) << name;
        return image;
    }

    // A new folder for each test, so checks on its entries see only that test's output.
    nytest::TempFolder m_out;
    static nytest::TempFolder* s_folder;
};

nytest::TempFolder* Ocr::s_folder = nullptr;

TEST_F(Ocr, PdfCarriesTheWordsInATextLayerOverOneImagePerPage)
{
    Manager manager;
    const Image first = page("first.png");
    const Image second = page("second.png");
    ASSERT_EQ(NyImgProc_AddToImageOCRList(manager.handle, first.get()), 0u);
    ASSERT_EQ(NyImgProc_AddToImageOCRList(manager.handle, second.get()), 0u);
    const std::string target = m_out.file("report.pdf");
    // Type 0 lets the target's extension choose the format, as the .pdf, .ofd and .txt cases in
    // these tests show. With two pages queued, the range 0, 0 puts both in the output.
    ASSERT_EQ(NyImgProc_ImageListOCRToFile(manager.handle, 0, target.c_str(), 0, 0), 0u);

    const std::string text = run({"pdftotext", target, "-"});
    for (const char* word : {"Quarterly", "harbour", "48213", "garden", "Tomatoes"}) {
        EXPECT_NE(text.find(word), std::string::npos) << word << " in:\n" << text;
    }
    // The text layer uses a font named GlyphLessFont, so the words can be searched but draw
    // nothing over the image.
    EXPECT_NE(run({"pdffonts", target}).find("GlyphLessFont"), std::string::npos);
    // pdfimages -list: two header lines, then one line per image.
    const std::string images = run({"pdfimages", "-list", target});
    // Two header lines plus one line for each of the two page images makes four newlines.
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2 + 2) << images;
    EXPECT_TRUE(std::regex_search(run({"pdfinfo", target}), std::regex("Pages:\\s+2\\n")));
    // No temporary files may remain beside the result.
    EXPECT_EQ(m_out.entries(), std::vector<std::string>{"report.pdf"}) << "nothing left behind";
}

TEST_F(Ocr, OfdPassesTheReferenceToolsAndHoldsTransparentWords)
{
    Manager manager;
    const Image first = page("first.png");
    const std::string target = m_out.file("scan.ofd");
    ASSERT_EQ(NyImgProc_ImageOCRToFile(manager.handle, first.get(), 0, target.c_str()), 0u);

    // OFD is a zip package, so unzip -t checks it before it is extracted.
    run({"unzip", "-tq", target});
    const std::string parts = m_out.file("parts");
    run({"unzip", "-q", target, "-d", parts});
    for (const char* part : {"OFD.xml", "Doc_0/Document.xml", "Doc_0/DocumentRes.xml",
                             "Doc_0/Pages/Page_0/Content.xml"}) {
        run({"xmllint", "--noout", parts + "/" + part});
    }
    const std::string content = readText(parts + "/Doc_0/Pages/Page_0/Content.xml");
    for (const char* word : {"Quarterly", "Invoice", "48213", "扫描"}) {
        EXPECT_NE(content.find(word), std::string::npos) << word << " in:\n" << content;
    }
    // A fill Alpha of 0 is what keeps the recognised words invisible over the image.
    EXPECT_NE(content.find("Alpha=\"0\""), std::string::npos);

    // Every ID of the document is its own, and the largest is MaxUnitID.
    const std::string document = readText(parts + "/Doc_0/Document.xml");
    // The leading space stops attributes that merely end in ID from matching.
    const std::regex id(" ID=\"([0-9]+)\"");
    std::set<unsigned long> ids;
    size_t count = 0;
    for (const std::string& xml : {document, readText(parts + "/Doc_0/DocumentRes.xml"), content}) {
        for (auto match = std::sregex_iterator(xml.begin(), xml.end(), id);
             match != std::sregex_iterator(); ++match, ++count) {
            ids.insert(std::stoul((*match)[1]));
        }
    }
    // The set only grows on new values, so its size equals the match count only when no ID
    // repeats.
    EXPECT_EQ(ids.size(), count);
    std::smatch maxUnit;
    ASSERT_TRUE(std::regex_search(document, maxUnit, std::regex("<ofd:MaxUnitID>([0-9]+)<")));
    // The set is ordered, so rbegin is the largest ID found in all three parts.
    EXPECT_EQ(std::stoul(maxUnit[1]), *ids.rbegin());
    EXPECT_NE(readText(parts + "/Doc_0/DocumentRes.xml").find("<ofd:Font "), std::string::npos);

    // The image-file library still reads the page image back.
    NyImgFmtReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(target.c_str(), 0, &reader), 0u);
    NyUInt pages = 0;
    NyImgFmt_GetImagePageCount(reader, &pages);
    NyImgFmt_CloseImageReader(reader);
    EXPECT_EQ(pages, 1u);
}

TEST_F(Ocr, ARangeOfTheQueueAndTheOrientingMode)
{
    const Image first = page("first.png");
    const Image second = page("second.png");
    {
        Manager manager;
        NyImgProc_AddToImageOCRList(manager.handle, first.get());
        NyImgProc_AddToImageOCRList(manager.handle, second.get());
        const std::string target = m_out.file("second.pdf");
        // With both pages queued, the range 1, 1 must give the second page alone: "garden" appears
        // and "harbour" does not.
        ASSERT_EQ(NyImgProc_ImageListOCRToFile(manager.handle, 0, target.c_str(), 1, 1), 0u);
        const std::string text = run({"pdftotext", target, "-"});
        EXPECT_NE(text.find("garden"), std::string::npos) << text;
        EXPECT_EQ(text.find("harbour"), std::string::npos) << text;
    }
    {
        // The orienting mode with an explicit PDF type must still recognise the upright second
        // page.
        Manager manager(NYIMGPROC_OCR_ORIENT);
        const std::string target = m_out.file("oriented.pdf");
        ASSERT_EQ(NyImgProc_ImageOCRToFile(manager.handle, second.get(), NYIMGFMT_TYPE_PDF,
                                           target.c_str()),
                  0u);
        EXPECT_NE(run({"pdftotext", target, "-"}).find("Tomatoes"), std::string::npos);
    }
}

TEST_F(Ocr, FailuresWriteNothingAndKeepTheOldFile)
{
    Manager manager;
    const Image first = page("first.png");
    const std::string target = m_out.file("kept.pdf");
    // A file already at the target, which every failing call below must leave as "old".
    std::ofstream(target) << "old";

    EXPECT_EQ(NyImgProc_ImageListOCRToFile(manager.handle, 0, target.c_str(), 0, 0),
              NYIMGPROC_ERR_OCR)
        << "nothing queued";
    NyImgProc_AddToImageOCRList(manager.handle, first.get());
    // One page is queued and the range starts at 3, past the end of the queue.
    EXPECT_EQ(NyImgProc_ImageListOCRToFile(manager.handle, 0, target.c_str(), 3, 0),
              NYIMGPROC_ERR_OCR)
        << "a range past the queue";
    EXPECT_EQ(NyImgProc_ImageOCRToFile(manager.handle, first.get(), 0, m_out.file("a.txt").c_str()),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(
        NyImgProc_ImageOCRToFile(manager.handle, first.get(), NYIMGFMT_TYPE_TIFF, target.c_str()),
        NYBASE_ERR_INVALIDARG);
    // The parent folder does not exist, so writing must fail with some error.
    EXPECT_NE(NyImgProc_ImageOCRToFile(manager.handle, first.get(), 0,
                                       m_out.file("missing/folder.ofd").c_str()),
              0u);
    EXPECT_EQ(readText(target), "old");
    EXPECT_EQ(m_out.entries(), std::vector<std::string>{"kept.pdf"});

    EXPECT_EQ(NyImgProc_AddToImageOCRList(nullptr, first.get()), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgProc_AddToImageOCRList(manager.handle, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgProc_ImageListOCRToFile(manager.handle, 0, nullptr, 0, 0),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgProc_CreateOCRMgr(2, &manager.handle), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgProc_DestroyOCRMgr(nullptr), NYBASE_ERR_INVALIDARG);
}

TEST_F(Ocr, MissingLanguageDataIsAnInitFailureNotACrash)
{
    const nytest::TempFolder empty;
    // The variable is copied before setenv, because setenv may invalidate the pointer getenv
    // returned.
    const char* before = std::getenv("TESSDATA_PREFIX");
    const std::string saved = before != nullptr ? before : "";
    ::setenv("TESSDATA_PREFIX", empty.path().c_str(), 1);
    // The handle holds its own address as a marker, so the later check can tell whether the
    // failing call wrote to it.
    NyOCRMgr manager = reinterpret_cast<NyOCRMgr>(&manager);
    const NyResult created = NyImgProc_CreateOCRMgr(0, &manager);
    if (before != nullptr) {
        ::setenv("TESSDATA_PREFIX", saved.c_str(), 1);
    } else {
        ::unsetenv("TESSDATA_PREFIX");
    }
    EXPECT_EQ(created, NYIMGPROC_ERR_OCRINIT);
    EXPECT_EQ(manager, reinterpret_cast<NyOCRMgr>(&manager)) << "no handle on failure";
}

} // namespace

// Drawing a PDF page is bounded where poppler draws it, whatever the page's
// content says: pages whose cost no look at the content tells are damaged
// files once drawing them passes the renderer's heap bound or its deadline,
// the pages around them still draw, a damaged page is not drawn again, and
// a reader stopped or closed while a page draws leaves no renderer working.
#include "document_checks.h"
#include "documents/pdf_renderer.h"
#include "documents/render_protocol.h"
#include "memory_watch.h"
#include "pdf_files.h"
#include "pdf_renderers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

using namespace imgfmt_test;
using nyimgfmt::documents::PdfRenderer;

namespace {

using nytest::repeated;

using Clock = std::chrono::steady_clock;

const std::string kSquare = "0 0 1 rg 18 18 36 36 re f\n";

// Saves that a second reader of the content takes for data: each restore
// sits in an array, which poppler drops as an operand while it keeps the
// save. A million of them took poppler 5 GB.
std::string savesInArrays(size_t count)
{
    return repeated("q [Q] ", count) + '\n' + kSquare;
}

// One-inch pages drawn by these contents; objects 3, 4 are the first page
// and its content, and so on.
std::string pdfOfPages(const std::vector<std::string>& contents)
{
    std::string kids;
    for (size_t page = 0; page < contents.size(); ++page) {
        kids += std::to_string(3 + 2 * page) + " 0 R ";
    }
    std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(contents.size()) + " >>",
    };
    for (size_t page = 0; page < contents.size(); ++page) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 72 72] /Contents " +
                          std::to_string(4 + 2 * page) + " 0 R >>");
        objects.push_back(nytest::streamObject("", contents[page]));
    }
    return nytest::pdfOfObjects(objects);
}

std::string writePdf(const nytest::TempFolder& dir, const std::string& name, const std::string& pdf)
{
    std::string path = dir.file(name);
    writeBytes(path, std::vector<uint8_t>(pdf.begin(), pdf.end()));
    return path;
}

long long millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class PageDrawingBounds : public ::testing::Test
{
protected:
    void TearDown() override { PdfRenderer::setCallDeadline(PdfRenderer::kCallDeadline); }
};

// The letter page of the bound: what a renderer may take for it stays well
// under 400 MiB.
TEST_F(PageDrawingBounds, ALetterPageMayTakeWellUnder400MiB)
{
    const uint64_t letterAt200Dpi = 1700ull * 2200;
    EXPECT_LT(nyimgfmt::documents::render::heapLimit(letterAt200Dpi), 300ull << 20);
}

// With a deadline far off, only the heap bound can end these pages.
TEST_F(PageDrawingBounds, PagesThatWouldTakeGigabytesAreDamagedInBoundedMemory)
{
    PdfRenderer::setCallDeadline(std::chrono::hours(1));
    nytest::TempFolder dir;
    for (const auto& [name, content] :
         {std::pair{"saves", repeated("q\n", 1000000) + kSquare},
          std::pair{"saves hidden in arrays", savesInArrays(1000000)}}) {
        SCOPED_TRACE(name);
        const std::string path = writePdf(dir, "costly.pdf", pdfOfPages({content}));
        NyResult result = NYBASE_ERR_OK;
        const MemorySeen memory = watchMemory([&] {
            NyImage image = nullptr;
            result = NyImgFmt_LoadImage(path.c_str(), 0, nullptr, 0, 0, &image);
            NyBase_DestroyImage(image);
        });
        EXPECT_EQ(result, NYBASE_ERR_FILEERROR);
        EXPECT_GT(memory.rendererKiB, 0) << "the renderer was never seen";
        EXPECT_LT(memory.rendererKiB, 400 * 1024);
        EXPECT_LT(memory.ownGrowthKiB, 64 * 1024);
    }
    const std::string path = writePdf(dir, "hidden.pdf", pdfOfPages({savesInArrays(1000000)}));
    // Reduced, as thumbnails read it.
    NyImage reduced = nullptr;
    EXPECT_EQ(NyImgFmt_LoadReducedImage(path.c_str(), 0, 50, nullptr, 0, 0, &reduced),
              NYBASE_ERR_FILEERROR);
    EXPECT_EQ(reduced, nullptr);
    EXPECT_TRUE(nytest::noPdfRendererLeft());
}

TEST_F(PageDrawingBounds, APageDrawingPastTheDeadlineIsDamaged)
{
    nytest::TempFolder dir;
    const std::string path = writePdf(dir, "bomb.pdf", nytest::pdfWithFormBomb(10, 8));
    PdfRenderer::setCallDeadline(std::chrono::milliseconds(1500));
    const auto start = Clock::now();
    NyImage image = nullptr;
    EXPECT_EQ(NyImgFmt_LoadImage(path.c_str(), 0, nullptr, 0, 0, &image), NYBASE_ERR_FILEERROR);
    EXPECT_EQ(image, nullptr);
    EXPECT_LT(millisecondsSince(start), 6000);
    EXPECT_TRUE(nytest::noPdfRendererLeft());
}

// A renderer that went over its bound is replaced: the pages after it draw.
TEST_F(PageDrawingBounds, ADamagedPageAmongGoodOnesCostsOnlyItself)
{
    nytest::TempFolder dir;
    const std::string path =
        writePdf(dir, "mixed.pdf", pdfOfPages({kSquare, savesInArrays(1000000), kSquare, kSquare}));
    NyImgFmtReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, &reader), NYBASE_ERR_OK);
    const std::vector<NyResult> expected{NYBASE_ERR_OK, NYBASE_ERR_FILEERROR, NYBASE_ERR_OK,
                                         NYBASE_ERR_OK};
    for (NyUInt page = 0; page < expected.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        NyImage image = nullptr;
        EXPECT_EQ(
            NyImgFmt_LoadImageFromReader(reader, page, nullptr, 0, NYBASE_IMGORIGIN_TOP, &image),
            expected[page]);
        Image held(image);
        if (expected[page] == NYBASE_ERR_OK) {
            ASSERT_NE(image, nullptr);
            NyImagePixel middle{};
            ASSERT_EQ(NyBase_GetImagePixel(image, 100, 100, &middle), NYBASE_ERR_OK);
            EXPECT_GT(middle.b, 192);
            EXPECT_LT(middle.r, 64);
        }
    }
    // Asked again, as a page and for its size, the damaged page is not
    // drawn again.
    const uint64_t drawsBefore = PdfRenderer::drawsSent();
    NyImage image = nullptr;
    EXPECT_EQ(NyImgFmt_LoadImageFromReader(reader, 1, nullptr, 0, 0, &image), NYBASE_ERR_FILEERROR);
    NyImgFmtLoadInfo info{};
    EXPECT_EQ(NyImgFmt_LoadImageFromReader(reader, 1, &info, 0, 0, nullptr), NYBASE_ERR_FILEERROR);
    EXPECT_EQ(PdfRenderer::drawsSent(), drawsBefore);
    NyImgFmt_CloseImageReader(reader);
    EXPECT_TRUE(nytest::noPdfRendererLeft());
}

// A page past the deadline while drawing is remembered as well: asked again
// it costs no second deadline.
TEST_F(PageDrawingBounds, APagePastTheDeadlineIsNotDrawnAgain)
{
    nytest::TempFolder dir;
    const std::string path = writePdf(dir, "bomb.pdf", nytest::pdfWithFormBomb(10, 8));
    PdfRenderer::setCallDeadline(std::chrono::milliseconds(1000));
    NyImgFmtReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, &reader), NYBASE_ERR_OK);
    const uint64_t drawsBefore = PdfRenderer::drawsSent();
    for (int time = 0; time < 3; ++time) {
        NyImage image = nullptr;
        EXPECT_EQ(NyImgFmt_LoadImageFromReader(reader, 0, nullptr, 0, 0, &image),
                  NYBASE_ERR_FILEERROR);
    }
    EXPECT_EQ(PdfRenderer::drawsSent(), drawsBefore + 1);
    NyImgFmt_CloseImageReader(reader);
}

// Stopped while a page that would draw for minutes is drawn: the load
// returns at once, and with the reader closed nothing is left.
TEST_F(PageDrawingBounds, AStoppedReaderEndsItsDrawingAtOnce)
{
    nytest::TempFolder dir;
    const std::string path = writePdf(dir, "bomb.pdf", nytest::pdfWithFormBomb(10, 8));
    NyImgFmtReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, &reader), NYBASE_ERR_OK);
    auto load = std::async(std::launch::async, [reader] {
        NyImage image = nullptr;
        const NyResult result = NyImgFmt_LoadImageFromReader(reader, 0, nullptr, 0, 0, &image);
        NyBase_DestroyImage(image);
        return result;
    });
    EXPECT_EQ(load.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    EXPECT_EQ(nytest::pdfRenderers().size(), 1u);
    const auto stopped = Clock::now();
    EXPECT_EQ(NyImgFmt_StopImageReader(reader), NYBASE_ERR_OK);
    ASSERT_EQ(load.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_EQ(load.get(), NYIMGFMT_ERR_STOPPED);
    EXPECT_LT(millisecondsSince(stopped), 1000);
    EXPECT_TRUE(nytest::noPdfRendererLeft());
    // Later loads start no renderer, nor take one kept for others.
    const std::set<pid_t> renderers = nytest::pdfRendererProcesses();
    for (int time = 0; time < 2; ++time) {
        NyImage image = nullptr;
        EXPECT_EQ(NyImgFmt_LoadImageFromReader(reader, 0, nullptr, 0, 0, &image),
                  NYIMGFMT_ERR_STOPPED);
    }
    EXPECT_EQ(nytest::pdfRendererProcesses(), renderers);
    EXPECT_EQ(NyImgFmt_CloseImageReader(reader), NYBASE_ERR_OK);
}

TEST_F(PageDrawingBounds, AClosedReaderLeavesNoRendererHoldingItsDocument)
{
    nytest::TempFolder dir;
    const std::string path = writePdf(dir, "square.pdf", pdfOfPages({kSquare, kSquare}));
    NyImgFmtReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, &reader), NYBASE_ERR_OK);
    NyImage image = nullptr;
    ASSERT_EQ(NyImgFmt_LoadImageFromReader(reader, 1, nullptr, 0, 0, &image), NYBASE_ERR_OK);
    NyBase_DestroyImage(image);
    EXPECT_EQ(nytest::pdfRenderers().size(), 1u);
    NyImgFmt_CloseImageReader(reader);
    EXPECT_TRUE(nytest::noPdfRendererLeft());
}

} // namespace

// Drawing a PDF page is bounded where poppler draws it, whatever the page's
// content says: pages that hide their cost from any look at the content
// beforehand are damaged files once drawing them passes the renderer's heap
// bound or its deadline, the pages around them still draw, and a reader
// stopped or closed while a page draws leaves no renderer behind.
#include "document_checks.h"
#include "documents/pdf_renderer.h"
#include "documents/render_protocol.h"
#include "pdf_files.h"
#include "pdf_renderers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>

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

// KiB of a /proc status line, or 0.
long statusKiB(const std::string& statusFile, const std::string& key)
{
    std::ifstream status(statusFile);
    std::string word;
    while (status >> word) {
        long value = 0;
        if (word == key && status >> value) {
            return value;
        }
    }
    return 0;
}

// The largest peak of resident memory that any renderer reached while
// `work` ran, sampled every few milliseconds, and this process's own growth.
struct MemorySeen
{
    long rendererKiB = 0;
    long ownGrowthKiB = 0;
};

template <typename Work> MemorySeen watchMemory(Work work)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const long ownBefore = statusKiB("/proc/self/status", "VmHWM:");
    std::atomic<bool> done{false};
    std::atomic<long> rendererPeak{0};
    std::thread sampler([&] {
        while (!done) {
            for (const pid_t renderer : nytest::pdfRenderers()) {
                const long peak =
                    statusKiB("/proc/" + std::to_string(renderer) + "/status", "VmHWM:");
                rendererPeak = std::max(rendererPeak.load(), peak);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    work();
    done = true;
    sampler.join();
    return {rendererPeak, statusKiB("/proc/self/status", "VmHWM:") - ownBefore};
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

TEST_F(PageDrawingBounds, SavesHiddenFromALookAtTheContentAreDamagedInBoundedMemoryAndTime)
{
    nytest::TempFolder dir;
    const std::string path = writePdf(dir, "hidden.pdf", pdfOfPages({savesInArrays(1000000)}));
    NyResult result = NYBASE_ERR_OK;
    long long tookMs = 0;
    const MemorySeen memory = watchMemory([&] {
        const auto start = Clock::now();
        NyImage image = nullptr;
        result = NyImgFmt_LoadImage(path.c_str(), 0, nullptr, 0, 0, &image);
        tookMs = millisecondsSince(start);
        NyBase_DestroyImage(image);
    });
    EXPECT_EQ(result, NYBASE_ERR_FILEERROR);
    EXPECT_GT(memory.rendererKiB, 0) << "the renderer was never seen";
    EXPECT_LT(memory.rendererKiB, 400 * 1024);
    EXPECT_LT(memory.ownGrowthKiB, 64 * 1024);
    EXPECT_LT(tookMs, 20000);
    // Reduced, as thumbnails read it, and through a reader as the rest.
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
    // Asked again, the damaged page is not drawn again.
    const auto again = Clock::now();
    NyImage image = nullptr;
    EXPECT_EQ(NyImgFmt_LoadImageFromReader(reader, 1, nullptr, 0, 0, &image), NYBASE_ERR_FILEERROR);
    EXPECT_LT(millisecondsSince(again), 500);
    NyImgFmt_CloseImageReader(reader);
    EXPECT_TRUE(nytest::noPdfRendererLeft());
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
    NyImage image = nullptr;
    EXPECT_EQ(NyImgFmt_LoadImageFromReader(reader, 0, nullptr, 0, 0, &image), NYIMGFMT_ERR_STOPPED);
    EXPECT_EQ(NyImgFmt_CloseImageReader(reader), NYBASE_ERR_OK);
}

TEST_F(PageDrawingBounds, AClosedReaderLeavesNoRenderer)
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

// A PDF renderer that goes while it works on nothing, killed by the system
// or with its zygote, costs no page: the next page of every open reader
// draws with a new renderer, from a new zygote when the old one went, and
// nothing of the old ones stays behind. A renderer holds none of the
// program's descriptors but its channel and its document.
#include "document_checks.h"
#include "documents/pdf_renderer.h"
#include "pdf_files.h"
#include "pdf_renderers.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace imgfmt_test;
using nyimgfmt::documents::PdfRenderer;

namespace {

constexpr int kPages = 4;

std::string writeSquares(const nytest::TempFolder& dir, const std::string& name)
{
    std::string path = dir.file(name);
    const std::string pdf = nytest::pdfWithPageTree({1, kPages, -1, false});
    writeBytes(path, std::vector<uint8_t>(pdf.begin(), pdf.end()));
    return path;
}

NyResult loadPage(NyImgFmtReader reader, NyUInt page)
{
    NyImage image = nullptr;
    const NyResult result =
        NyImgFmt_LoadImageFromReader(reader, page, nullptr, 0, NYBASE_IMGORIGIN_TOP, &image);
    NyBase_DestroyImage(image);
    return result;
}

// Killed, and gone from the system's list, before the test goes on.
void killAndWait(const std::set<pid_t>& processes)
{
    for (const pid_t pid : processes) {
        ::kill(pid, SIGKILL);
    }
    ASSERT_TRUE(nytest::processesGone(processes));
}

std::string linkTarget(const std::filesystem::path& link)
{
    std::error_code failed;
    return std::filesystem::read_symlink(link, failed).string();
}

class RendererLoss : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = writeSquares(m_dir, "squares.pdf");
        for (NyImgFmtReader& reader : m_readers) {
            ASSERT_EQ(NyImgFmt_OpenImageReader(m_path.c_str(), 0, &reader), NYBASE_ERR_OK);
            ASSERT_EQ(loadPage(reader, 0), NYBASE_ERR_OK);
        }
    }

    void TearDown() override
    {
        for (NyImgFmtReader reader : m_readers) {
            NyImgFmt_CloseImageReader(reader);
        }
    }

    // Every page after the first, of every reader, draws; each is drawn
    // once, not found damaged by the loss and tried again.
    void expectEveryNextPageDrawn()
    {
        const uint64_t drawsBefore = PdfRenderer::drawsSent();
        for (size_t reader = 0; reader < m_readers.size(); ++reader) {
            for (NyUInt page = 1; page < kPages; ++page) {
                EXPECT_EQ(loadPage(m_readers[reader], page), NYBASE_ERR_OK)
                    << "reader " << reader << ", page " << page;
            }
        }
        EXPECT_EQ(PdfRenderer::drawsSent(), drawsBefore + m_readers.size() * (kPages - 1));
    }

    nytest::TempFolder m_dir;
    std::string m_path;
    std::vector<NyImgFmtReader> m_readers = std::vector<NyImgFmtReader>(3, nullptr);
};

TEST_F(RendererLoss, RenderersKilledBetweenPagesCostNoPage)
{
    const std::set<pid_t> renderers = nytest::pdfRenderers();
    ASSERT_EQ(renderers.size(), m_readers.size());
    killAndWait(renderers);
    expectEveryNextPageDrawn();
}

// Every renderer dies with its zygote, the spare and the idle ones too; the
// next pages start another zygote.
TEST_F(RendererLoss, AZygoteKilledBetweenPagesCostsNoPageAndLeavesNothing)
{
    const pid_t zygote = nytest::pdfZygote();
    ASSERT_NE(zygote, 0);
    const std::set<pid_t> renderers = nytest::pdfRendererProcesses();
    ASSERT_GE(renderers.size(), m_readers.size());
    killAndWait({zygote});
    EXPECT_TRUE(nytest::processesGone(renderers)) << "renderers outlived their zygote";
    expectEveryNextPageDrawn();
    const pid_t next = nytest::pdfZygote();
    EXPECT_NE(next, 0);
    EXPECT_NE(next, zygote);
    EXPECT_EQ(nytest::zombieChildren(), std::set<pid_t>{}) << "the old zygote was not reaped";

    NyImgFmtReader fresh = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(m_path.c_str(), 0, &fresh), NYBASE_ERR_OK);
    EXPECT_EQ(loadPage(fresh, kPages - 1), NYBASE_ERR_OK);
    NyImgFmt_CloseImageReader(fresh);
}

// The standard descriptors lead nowhere; the others are the renderer's
// channel and the document, which its libraries open again by its name.
TEST_F(RendererLoss, ARendererHoldsItsChannelAndItsDocumentOnly)
{
    const std::string document = std::filesystem::canonical(m_path).string();
    const std::set<pid_t> renderers = nytest::pdfRenderers();
    ASSERT_EQ(renderers.size(), m_readers.size());
    for (const pid_t renderer : renderers) {
        SCOPED_TRACE("renderer " + std::to_string(renderer));
        const std::filesystem::path fds = "/proc/" + std::to_string(renderer) + "/fd";
        if (::access(fds.c_str(), R_OK | X_OK) != 0) {
            GTEST_SKIP() << "a renderer's descriptors are listed to root only";
        }
        int channels = 0;
        for (const auto& entry : std::filesystem::directory_iterator(fds)) {
            const int fd = std::stoi(entry.path().filename().string());
            const std::string target = linkTarget(entry.path());
            if (fd <= STDERR_FILENO) {
                EXPECT_EQ(target, "/dev/null") << "descriptor " << fd;
            } else if (target.rfind("socket:", 0) == 0) {
                ++channels;
            } else {
                EXPECT_EQ(target, document) << "descriptor " << fd;
            }
        }
        EXPECT_EQ(channels, 1);
    }
}

// One that read a hostile file may be in any state: it is ended with its
// reader, not kept for the next document.
TEST_F(RendererLoss, ARendererThatFoundItsDocumentDamagedIsNotKept)
{
    killAndWait(nytest::pdfIdleRenderers());
    const std::string deep = m_dir.file("deep.pdf");
    const std::string pdf = nytest::pdfWithPageTree({2000, 1, -1, false});
    writeBytes(deep, std::vector<uint8_t>(pdf.begin(), pdf.end()));
    NyImgFmtReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(deep.c_str(), 0, &reader), NYBASE_ERR_FILEERROR);
    // A renderer kept takes the name of an idle one once it closed the
    // document.
    std::set<pid_t> kept;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (kept.empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kept = nytest::pdfIdleRenderers();
    }
    EXPECT_EQ(kept, std::set<pid_t>{});
}

} // namespace

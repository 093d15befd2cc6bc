// The deadline the library ships with ends a PDF page that would draw for
// hours, at about the time the README names; this test takes that long, and
// runs apart from the others.
#include "document_checks.h"
#include "pdf_files.h"
#include "pdf_renderers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace imgfmt_test;

namespace {

constexpr auto kDocumentedDeadline = std::chrono::seconds(30);

TEST(PageDeadline, AsShippedItEndsAPageThatWouldDrawForHours)
{
    nytest::TempFolder dir;
    const std::string path = dir.file("bomb.pdf");
    const std::string pdf = nytest::pdfWithFormBomb(10, 10);
    writeBytes(path, std::vector<uint8_t>(pdf.begin(), pdf.end()));
    const auto start = std::chrono::steady_clock::now();
    NyImage image = nullptr;
    EXPECT_EQ(NyImgFmt_LoadImage(path.c_str(), 0, nullptr, 0, 0, &image), NYBASE_ERR_FILEERROR);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(image, nullptr);
    EXPECT_GE(took, kDocumentedDeadline);
    EXPECT_LT(took, kDocumentedDeadline + std::chrono::seconds(15));
    EXPECT_TRUE(nytest::noPdfRendererLeft());
}

} // namespace

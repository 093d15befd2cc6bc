// PDF documents written page by page and read back: what qpdf and
// poppler-utils see in them, and the pages that come back.
#include "document_checks.h"
#include "pdf_files.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace imgfmt_test;

namespace {

// One page of the document the fixture writes. Rows of kPages are written in order, so row index i
// is PDF page i + 1 in every test below.
struct PdfPage
{
    NyUInt type;
    NyUInt width;
    NyUInt height;
    NyUInt dpi;
    // Checked against the ninth column of the rows pdfImagesList returns.
    const char* encoding; // as pdfimages lists it
    // Also picks the Poppler rendering mode: any page whose read type is not RGB, the gray and
    // bilevel ones here, is rendered in gray.
    NyUInt readType;      // type the page comes back in
};

// Rendered at the image's own resolution, a page gives back exactly the
// pixels of its image: the bilevel picture, or its JPEG decoded.
const PdfPage kPages[] = {
    {NYBASE_IMGTYPE_RGB, 248, 350, 300, "jpeg", NYBASE_IMGTYPE_RGB},
    {NYBASE_IMGTYPE_GRAY, 170, 220, 200, "jpeg", NYBASE_IMGTYPE_GRAY},
    {NYBASE_IMGTYPE_BINARY, 301, 203, 150, "ccitt", NYBASE_IMGTYPE_BINARY},
    {NYBASE_IMGTYPE_BGRA, 64, 48, 72, "jpeg", NYBASE_IMGTYPE_RGB},
};
// Given both to the writer and to documentReference, so the expected pixels of a JPEG page are
// built at the quality the page was written with.
constexpr NyUInt kJpegQuality = 95;

class PdfDocumentTest : public ::testing::Test
{
protected:
    // Builds one picture per row, bottom origin and at the row's resolution, and writes all four
    // as one document at m_path. A failed write aborts the test before it runs.
    void SetUp() override
    {
        for (const PdfPage& page : kPages) {
            m_pictures.push_back(
                makePicture(page.type, page.width, page.height, NYBASE_IMGORIGIN_BOTTOM, page.dpi));
        }
        // Holds only the handles; m_pictures keeps the images for the whole test.
        std::vector<NyImage> pages;
        for (const Image& picture : m_pictures) {
            pages.push_back(picture.get());
        }
        const NyImgFmtSaveInfo info{kJpegQuality, NYIMGFMT_TIFF_LZW, kJpegQuality};
        ASSERT_EQ(writePages(m_path, 0, pages, &info), 0u);
    }

    // The reference for page index in its read type. Index must be below the four rows of kPages.
    Image expected(size_t index) const
    {
        return documentReference(m_pictures[index].get(), kPages[index].readType, kJpegQuality,
                                 m_dir.path());
    }

    nytest::TempFolder m_dir;
    // Declared after m_dir, so the folder exists when this initialiser asks it for a file name.
    std::string m_path = m_dir.file("scan.pdf");
    std::vector<Image> m_pictures;
};

// Passes only when qpdf exits with status 0 and prints its clean-check line; the full report goes
// into the failure message.
TEST_F(PdfDocumentTest, QpdfFindsNoFault)
{
    int status = -1;
    const std::string report = runProgram({"qpdf", "--check", m_path}, &status);
    EXPECT_EQ(status, 0) << report;
    EXPECT_NE(report.find("No syntax or stream encoding errors"), std::string::npos) << report;
}

// A page is as large as its image printed at the image's resolution: points = pixels × 72 / dpi.
// The first row, 248 × 350 at 300 dpi, gives 59.52 × 84 points. pdfPageSize counts pages from 1.
TEST_F(PdfDocumentTest, PagesHaveThePhysicalSizeOfTheirImages)
{
    for (size_t index = 0; index < std::size(kPages); ++index) {
        const PdfPage& page = kPages[index];
        double width = 0;
        double height = 0;
        ASSERT_TRUE(pdfPageSize(m_path, static_cast<int>(index + 1), &width, &height));
        EXPECT_NEAR(width, page.width * 72.0 / page.dpi, 0.01) << "page " << index + 1;
        EXPECT_NEAR(height, page.height * 72.0 / page.dpi, 0.01) << "page " << index + 1;
    }
}

// pdfimages lists one image per page; columns 0, 3, 4 and 8 are page number, width, height and
// encoding, so every page must hold exactly one image.
TEST_F(PdfDocumentTest, ImagesAreEncodedByPageType)
{
    const auto images = pdfImagesList(m_path);
    ASSERT_EQ(images.size(), std::size(kPages));
    for (size_t index = 0; index < images.size(); ++index) {
        // page num type width height color comp bpc enc ...
        const auto& row = images[index];
        ASSERT_GE(row.size(), 9u);
        EXPECT_EQ(row[0], std::to_string(index + 1));
        EXPECT_EQ(row[3], std::to_string(kPages[index].width));
        EXPECT_EQ(row[4], std::to_string(kPages[index].height));
        EXPECT_EQ(row[8], kPages[index].encoding) << "page " << index + 1;
    }
}

// Rendering at the page's own dpi maps one image pixel to one rendered pixel, which is what lets
// the comparison demand a difference of zero.
TEST_F(PdfDocumentTest, PopplerRendersTheWrittenPixels)
{
    for (size_t index = 0; index < std::size(kPages); ++index) {
        const PdfPage& page = kPages[index];
        const bool gray = page.readType != NYBASE_IMGTYPE_RGB;
        Image rendered = renderWithPdftoppm(m_path, static_cast<int>(index + 1),
                                            static_cast<int>(page.dpi), gray);
        ASSERT_TRUE(rendered) << "page " << index + 1;
        EXPECT_EQ(maxPixelDifference(rendered.get(), expected(index).get()), 0)
            << "page " << index + 1;
    }
}

TEST_F(PdfDocumentTest, ReaderGivesEveryPageInItsOwnTypeSizeAndResolution)
{
    // Starts non-zero so a call that never sets the result cannot pass.
    NyResult result = 1;
    const std::vector<Image> pages = readAllPages(m_path, &result);
    ASSERT_EQ(result, 0u);
    ASSERT_EQ(pages.size(), std::size(kPages));
    for (size_t index = 0; index < pages.size(); ++index) {
        const PdfPage& page = kPages[index];
        const NyImageInfo info = infoOf(pages[index].get());
        EXPECT_EQ(info.type, page.readType) << "page " << index + 1;
        EXPECT_EQ(info.width, page.width) << "page " << index + 1;
        EXPECT_EQ(info.height, page.height) << "page " << index + 1;
        NyUInt xDpi = 0;
        NyUInt yDpi = 0;
        NyBase_GetImageDpi(pages[index].get(), &xDpi, &yDpi);
        EXPECT_EQ(xDpi, page.dpi);
        EXPECT_EQ(yDpi, page.dpi);
        EXPECT_EQ(maxPixelDifference(pages[index].get(), expected(index).get()), 0)
            << "page " << index + 1;
    }
}

// A null image pointer asks only for the load info: width, height and type must still match every
// row.
TEST_F(PdfDocumentTest, SizeOnlyLoadMeasuresWithoutDecoding)
{
    NyImgFmtReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(m_path.c_str(), 0, &reader), 0u);
    for (NyUInt index = 0; index < std::size(kPages); ++index) {
        NyImgFmtLoadInfo info{};
        ASSERT_EQ(NyImgFmt_LoadImageFromReader(reader, index, &info, 0, 0, nullptr), 0u);
        EXPECT_EQ(info.width, kPages[index].width);
        EXPECT_EQ(info.height, kPages[index].height);
        EXPECT_EQ(info.type, kPages[index].readType);
    }
    NyImgFmtLoadInfo beyond{};
    // Index 4 is one past the last of the four pages.
    EXPECT_NE(NyImgFmt_LoadImageFromReader(reader, 4, &beyond, 0, 0, nullptr), 0u);
    NyImgFmt_CloseImageReader(reader);
}

// A single save with a .pdf path gives a one-page file that content detection reports as PDF.
TEST(PdfWriter, OnePageSaveIsADocumentOfOnePage)
{
    nytest::TempFolder dir;
    const std::string path = dir.file("page.pdf");
    Image picture = makePicture(NYBASE_IMGTYPE_GRAY, 100, 80, NYBASE_IMGORIGIN_TOP, 100);
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);
    EXPECT_EQ(pageCountOf(path), 1u);
    NyUInt type = 0;
    ASSERT_EQ(NyImgFmt_GetImgFmtType(path.c_str(), &type), 0u);
    EXPECT_EQ(type, NYIMGFMT_TYPE_PDF);
}

// Pages from other programs: img2pdf embeds the image as it is, tiff2pdf
// converts a TIFF page, cairo (pdftocairo) redraws img2pdf's document.
// ImageMagick's PDF coder is disabled by Debian's security policy, so it is
// not among them.
TEST(PdfReader, ReadsDocumentsOfOtherProgramsAtTheirImagesResolution)
{
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_RGB, 300, 200, NYBASE_IMGORIGIN_TOP, 150);
    const std::string png = dir.file("page.png");
    const std::string tif = dir.file("page.tif");
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, png.c_str()), 0u);
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, tif.c_str()), 0u);

    struct Maker
    {
        std::vector<std::string> command;
        std::string output;
    };
    // img2pdf gets the PNG twice, so its document has two pages. The cairo row redraws img2pdf's
    // output and must come after it.
    const Maker makers[] = {
        {{"img2pdf", "-o", dir.file("img2pdf.pdf"), png, png}, dir.file("img2pdf.pdf")},
        {{"tiff2pdf", "-o", dir.file("tiff2pdf.pdf"), tif}, dir.file("tiff2pdf.pdf")},
        {{"pdftocairo", "-pdf", dir.file("img2pdf.pdf"), dir.file("cairo.pdf")},
         dir.file("cairo.pdf")},
    };
    // Page counts in the same order as makers.
    const NyUInt expectedPages[] = {2, 1, 2};
    for (size_t index = 0; index < std::size(makers); ++index) {
        int status = -1;
        runProgram(makers[index].command, &status);
        ASSERT_EQ(status, 0) << makers[index].command[0];
        NyResult result = 1;
        const std::vector<Image> pages = readAllPages(makers[index].output, &result);
        ASSERT_EQ(result, 0u) << makers[index].command[0];
        ASSERT_EQ(pages.size(), expectedPages[index]) << makers[index].command[0];
        for (const Image& page : pages) {
            const NyImageInfo info = infoOf(page.get());
            EXPECT_EQ(info.width, 300u) << makers[index].command[0];
            EXPECT_EQ(info.height, 200u) << makers[index].command[0];
            // Zero difference against the 300 × 200 source means each page comes back at its
            // embedded image's own pixel size, not rendered at some other resolution.
            EXPECT_EQ(maxPixelDifference(page.get(), picture.get()), 0) << makers[index].command[0];
        }
    }
}

// A one-page PDF that draws its content without any image.
std::string vectorPagePdf(const std::string& content, int rotate)
{
    // The references 2 0 R, 3 0 R and 4 0 R assume pdfOfObjects numbers these objects by their
    // place in the list, from 1.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate " + std::to_string(rotate) +
            " /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
    };
    return nytest::pdfOfObjects(objects);
}

TEST(PdfReader, RendersPagesWithoutAnImageAtDocumentResolution)
{
    nytest::TempFolder dir;
    // A blue square one inch from the bottom-left corner, one inch wide.
    const std::string content = "0 0 1 rg 72 72 72 72 re f";
    struct Case
    {
        int rotate;
        NyUInt width;
        NyUInt height;
        NyUInt squareX; // a pixel inside the square
        NyUInt squareY;
    };
    // The 612 × 792 point MediaBox is 8.5 × 11 inches; 1700 × 2200 pixels is 200 dpi. Upright, the
    // square covers pixels 200–400 across and, counted from the top, 2200 − 400 = 1800 to 2000
    // down, so (300, 1900) is inside it. Turned 90 degrees, width and height swap and the square
    // lands 200–400 from the top-left on both axes, so (300, 300).
    const Case cases[] = {{0, 1700, 2200, 300, 1900}, {90, 2200, 1700, 300, 300}};
    for (const Case& c : cases) {
        const std::string path = dir.file("vector" + std::to_string(c.rotate) + ".pdf");
        const std::string pdf = vectorPagePdf(content, c.rotate);
        writeBytes(path, std::vector<uint8_t>(pdf.begin(), pdf.end()));
        NyResult result = 1;
        const std::vector<Image> pages = readAllPages(path, &result);
        ASSERT_EQ(result, 0u) << "rotate " << c.rotate;
        ASSERT_EQ(pages.size(), 1u);
        const NyImageInfo info = infoOf(pages[0].get());
        EXPECT_EQ(info.type, NYBASE_IMGTYPE_RGB);
        EXPECT_EQ(info.width, c.width) << "rotate " << c.rotate;
        EXPECT_EQ(info.height, c.height) << "rotate " << c.rotate;
        NyImagePixel square{};
        NyImagePixel corner{};
        NyBase_GetImagePixel(pages[0].get(), c.squareX, c.squareY, &square);
        // A pixel near the top-left corner that the square never reaches, expected white there.
        NyBase_GetImagePixel(pages[0].get(), 5, 5, &corner);
        EXPECT_EQ(square.b, 255) << "rotate " << c.rotate;
        EXPECT_EQ(square.r, 0) << "rotate " << c.rotate;
        EXPECT_EQ(corner.r, 255) << "rotate " << c.rotate;
    }
}

// The thumbnail loader, the view and the export worker read files at once.
TEST(PdfReader, ReadsFromSeveralThreadsAtOnce)
{
    nytest::TempFolder dir;
    Image picture = makePicture(NYBASE_IMGTYPE_GRAY, 120, 160, NYBASE_IMGORIGIN_TOP, 100);
    std::vector<std::string> paths;
    // Four files of two identical pages each, one per thread.
    for (int index = 0; index < 4; ++index) {
        paths.push_back(dir.file("page" + std::to_string(index) + ".pdf"));
        ASSERT_EQ(writePages(paths.back(), 0, {picture.get(), picture.get()}), 0u);
    }
    // Each thread counts only in its own slot, so the threads share no counter.
    std::vector<int> failures(paths.size(), 0);
    std::vector<std::thread> readers;
    for (size_t index = 0; index < paths.size(); ++index) {
        // Index is captured by value because the loop variable changes while threads still run;
        // the rest by reference.
        readers.emplace_back([&, index] {
            for (int round = 0; round < 5; ++round) {
                NyResult result = 1;
                if (readAllPages(paths[index], &result).size() != 2 || result != 0) {
                    ++failures[index];
                }
            }
        });
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    // Comparing whole vectors shows which file failed and how many of its five rounds.
    EXPECT_EQ(failures, std::vector<int>(paths.size(), 0));
}

} // namespace

// The multi-page writers of the C interface: one writer for TIFF, PDF, OFD
// and GIF files, the TIFF writer with its page records and the animated GIF
// writer, as the scan, export and save commands drive them.
#include "document_checks.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <sys/resource.h>
#include <thread>

using namespace imgfmt_test;

namespace {

std::vector<std::string> identifyFrames(const std::string& path)
{
    int status = -1;
    // The format prints one line per frame, so each vector element describes one GIF frame; the
    // exit status is not checked here.
    std::istringstream lines(
        runProgram({"identify", "-format", "%m %W %H %w %h %T\n", path}, &status));
    std::vector<std::string> frames;
    std::string line;
    while (std::getline(lines, line)) {
        frames.push_back(line);
    }
    return frames;
}

// The pages differ in type, size, origin and dpi. The widest is page 0 at 120 and the tallest is
// page 1 at 110, which gives the 120 by 110 GIF canvas expected at the end of this file.
std::vector<Image> mixedPages()
{
    std::vector<Image> pages;
    pages.push_back(makePicture(NYBASE_IMGTYPE_BINARY, 120, 90, NYBASE_IMGORIGIN_TOP, 300));
    pages.push_back(makePicture(NYBASE_IMGTYPE_RGB, 80, 110, NYBASE_IMGORIGIN_BOTTOM, 200));
    pages.push_back(makePicture(NYBASE_IMGTYPE_GRAY, 100, 60, NYBASE_IMGORIGIN_TOP, 150));
    return pages;
}

std::vector<NyImage> handles(const std::vector<Image>& pages)
{
    std::vector<NyImage> result;
    result.reserve(pages.size());
    for (const Image& page : pages) {
        result.push_back(page.get());
    }
    return result;
}

// With fmtType 0 the format follows the file name's extension; a nonzero fmtType writes that
// format under any name.
struct WriterCase
{
    const char* name;
    NyUInt fmtType;
    NyUInt expectedType; // by content
};

class EveryMultiPageFormat : public ::testing::TestWithParam<WriterCase>
{
};

TEST_P(EveryMultiPageFormat, WritesAllPagesAndLeavesNoScratchFiles)
{
    const WriterCase& c = GetParam();
    nytest::TempFolder dir;
    const std::string path = dir.file(c.name);
    const std::vector<Image> pages = mixedPages();
    ASSERT_EQ(writePages(path, c.fmtType, handles(pages)), 0u);
    // strayFiles lists the folder's entries other than the given names, so any scratch file left
    // by the writer shows up here.
    EXPECT_EQ(strayFiles(dir, {c.name}), std::vector<std::string>());
    NyUInt type = 0;
    // The type is detected from the content, so the OCR cases report TIFF even though their names
    // end in .pdf or .ofd.
    ASSERT_EQ(NyImgFmt_GetImgFmtType(path.c_str(), &type), 0u);
    EXPECT_EQ(type, c.expectedType);
    NyResult result = 1;
    const std::vector<Image> read = readAllPages(path, &result);
    ASSERT_EQ(result, 0u);
    ASSERT_EQ(read.size(), pages.size());
    for (size_t index = 0; index < read.size(); ++index) {
        // Only the page sizes are compared, since lossy formats and palettes may change the
        // pixels.
        EXPECT_EQ(infoOf(read[index].get()).width, infoOf(pages[index].get()).width);
        EXPECT_EQ(infoOf(read[index].get()).height, infoOf(pages[index].get()).height);
    }
}

// The file already holds "old" before the writer opens, and closing without a page must neither
// truncate nor replace it.
TEST_P(EveryMultiPageFormat, WriterClosedWithoutPageReportsItAndKeepsTheOldFile)
{
    const WriterCase& c = GetParam();
    nytest::TempFolder dir;
    const std::string path = dir.file(c.name);
    writeBytes(path, {'o', 'l', 'd'});
    NyImgFmtWriter writer = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageWriter(path.c_str(), c.fmtType, &writer), 0u);
    EXPECT_EQ(NyImgFmt_CloseImageWriter(writer), NYIMGFMT_ERR_STATE);
    EXPECT_EQ(readBytes(path), std::vector<uint8_t>({'o', 'l', 'd'}));
    EXPECT_EQ(strayFiles(dir, {c.name}), std::vector<std::string>());
}

// A disk that fills up: the process may not write files larger than a
// limit while the document is written.
class FileSizeLimit
{
public:
    // Only the soft limit is lowered. SIGXFSZ is ignored so that a write past the limit fails with
    // an error the writer can report, instead of the signal ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the saved limits and then the previous handler, so the limit holds only for the
    // object's scope.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The limits in force before construction.
    rlimit m_saved{};
    // The SIGXFSZ handler that std::signal returned, put back on destruction.
    void (*m_handler)(int) = nullptr;
};

// Four 400 by 300 RGB pages hold 360000 bytes each before encoding, against a 16 KiB file limit,
// and the write is expected to fail with NYIMGFMT_ERR_WRITE.
TEST_P(EveryMultiPageFormat, FullDiskIsReportedAndTheOldFileStays)
{
    const WriterCase& c = GetParam();
    nytest::TempFolder dir;
    const std::string path = dir.file(c.name);
    writeBytes(path, {'o', 'l', 'd'});
    constexpr int kPages = 4;
    std::vector<Image> pages;
    pages.reserve(kPages);
    for (int index = 0; index < kPages; ++index) {
        pages.push_back(makePicture(NYBASE_IMGTYPE_RGB, 400, 300, NYBASE_IMGORIGIN_TOP, 100));
    }
    NyResult result = 0;
    {
        const FileSizeLimit limit(rlim_t{16} * 1024);
        result = writePages(path, c.fmtType, handles(pages));
    }
    EXPECT_EQ(result, NYIMGFMT_ERR_WRITE);
    EXPECT_EQ(readBytes(path), std::vector<uint8_t>({'o', 'l', 'd'}));
    EXPECT_EQ(strayFiles(dir, {c.name}), std::vector<std::string>());
}

// With the OCR setting the scan writes TIFF data under the document's name,
// which the reader must still open by its content.
INSTANTIATE_TEST_SUITE_P(
    Formats, EveryMultiPageFormat,
    ::testing::Values(WriterCase{"pages.tif", 0, NYIMGFMT_TYPE_TIFF},
                      WriterCase{"pages.pdf", 0, NYIMGFMT_TYPE_PDF},
                      WriterCase{"pages.ofd", 0, NYIMGFMT_TYPE_OFD},
                      WriterCase{"pages.gif", 0, NYIMGFMT_TYPE_GIF},
                      WriterCase{"ocr.pdf", NYIMGFMT_TYPE_TIFF, NYIMGFMT_TYPE_TIFF},
                      WriterCase{"ocr.ofd", NYIMGFMT_TYPE_TIFF, NYIMGFMT_TYPE_TIFF}),
    [](const ::testing::TestParamInfo<WriterCase>& info) {
        // gtest test names accept only letters, digits and underscores, so the single dot in each
        // file name becomes an underscore, e.g. "pages.tif" gives "pages_tif".
        std::string name = info.param.name;
        name[name.find('.')] = '_';
        return name;
    });

// JPEG holds one page and "xyz" is not known, so both are unsupported. A missing folder is
// reported when the writer is opened, not when it is closed.
TEST(MultiPageWriter, RefusesWhatCannotHoldPagesOrCannotBeCreated)
{
    nytest::TempFolder dir;
    NyImgFmtWriter writer = nullptr;
    EXPECT_EQ(NyImgFmt_OpenImageWriter(dir.file("page.jpg").c_str(), 0, &writer),
              NYIMGFMT_ERR_UNSUPPORTED);
    EXPECT_EQ(NyImgFmt_OpenImageWriter(dir.file("page.xyz").c_str(), 0, &writer),
              NYIMGFMT_ERR_UNSUPPORTED);
    EXPECT_EQ(NyImgFmt_OpenImageWriter(dir.file("missing/pages.pdf").c_str(), 0, &writer),
              NYBASE_ERR_FILENOTEXIST);
    EXPECT_EQ(NyImgFmt_OpenImageWriter(nullptr, 0, &writer), NYBASE_ERR_INVALIDARG);
    // None of the failed opens set writer, so it is still the null it started as.
    EXPECT_EQ(writer, nullptr);
    EXPECT_EQ(NyImgFmt_SaveImageToWriter(nullptr, nullptr, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgFmt_CloseImageWriter(nullptr), NYBASE_ERR_INVALIDARG);
}

// Pages encoded at once on threads of their own and added in order make the
// document that adding the pages one by one makes.
TEST(MultiPageWriter, PdfPagesEncodedAheadMakeTheSameDocument)
{
    nytest::TempFolder dir;
    const std::vector<Image> pages = mixedPages();
    const std::string byPage = dir.file("by_page.pdf");
    ASSERT_EQ(writePages(byPage, NYIMGFMT_TYPE_PDF, handles(pages)), 0u);

    // One slot per page. The results start at 1, so a page whose encoder never stored a result
    // fails the check below.
    std::vector<NyImgFmtEncodedPage> encoded(pages.size(), nullptr);
    std::vector<NyResult> results(pages.size(), 1);
    std::vector<std::thread> encoders;
    for (size_t index = 0; index < pages.size(); ++index) {
        // index is captured by value; each thread writes only its own slots, and the joins below
        // finish before any slot is read.
        encoders.emplace_back([&, index] {
            results[index] = NyImgFmt_EncodePage(NYIMGFMT_TYPE_PDF, pages[index].get(), nullptr,
                                                 &encoded[index]);
        });
    }
    for (std::thread& encoder : encoders) {
        encoder.join();
    }
    const std::string ahead = dir.file("ahead.pdf");
    NyImgFmtWriter writer = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageWriter(ahead.c_str(), 0, &writer), 0u);
    // Encoded pages are added in page order and each one is destroyed right after it is added.
    for (size_t index = 0; index < pages.size(); ++index) {
        EXPECT_EQ(results[index], 0u);
        EXPECT_EQ(NyImgFmt_SaveEncodedPageToWriter(writer, encoded[index]), 0u);
        EXPECT_EQ(NyImgFmt_DestroyEncodedPage(encoded[index]), 0u);
    }
    ASSERT_EQ(NyImgFmt_CloseImageWriter(writer), 0u);

    // The documents must match in their pdfimages listing and in every page size.
    EXPECT_EQ(pdfImagesList(ahead), pdfImagesList(byPage));
    for (int page = 1; page <= static_cast<int>(pages.size()); ++page) {
        double width = 0;
        double height = 0;
        double expectedWidth = -1;
        double expectedHeight = -1;
        ASSERT_TRUE(pdfPageSize(ahead, page, &width, &height));
        ASSERT_TRUE(pdfPageSize(byPage, page, &expectedWidth, &expectedHeight));
        EXPECT_EQ(width, expectedWidth);
        EXPECT_EQ(height, expectedHeight);
    }
}

// Formats whose writers encode their pages themselves encode none ahead, and
// a writer refuses a page encoded for another format.
TEST(MultiPageWriter, PagesEncodedAheadOnlyForPdfAndItsWriter)
{
    nytest::TempFolder dir;
    const Image page = makePicture(NYBASE_IMGTYPE_GRAY, 40, 30, NYBASE_IMGORIGIN_TOP, 150);
    NyImgFmtEncodedPage encoded = nullptr;
    // The writers for these formats encode their own pages, so encoding ahead is refused and
    // encoded is left null.
    for (const NyUInt type :
         {NYIMGFMT_TYPE_TIFF, NYIMGFMT_TYPE_OFD, NYIMGFMT_TYPE_JPEG, NYIMGFMT_TYPE_UNSUPPORTED}) {
        EXPECT_EQ(NyImgFmt_EncodePage(type, page.get(), nullptr, &encoded),
                  NYIMGFMT_ERR_UNSUPPORTED)
            << type;
        EXPECT_EQ(encoded, nullptr);
    }
    EXPECT_EQ(NyImgFmt_EncodePage(NYIMGFMT_TYPE_PDF, nullptr, nullptr, &encoded),
              NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgFmt_SaveEncodedPageToWriter(nullptr, nullptr), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyImgFmt_DestroyEncodedPage(nullptr), NYBASE_ERR_INVALIDARG);

    ASSERT_EQ(NyImgFmt_EncodePage(NYIMGFMT_TYPE_PDF, page.get(), nullptr, &encoded), 0u);
    const std::string tiff = dir.file("pages.tif");
    NyImgFmtWriter writer = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageWriter(tiff.c_str(), 0, &writer), 0u);
    // A page encoded for PDF is refused by a TIFF writer, which still accepts a plain page
    // afterwards, so the file ends up with exactly one page.
    EXPECT_EQ(NyImgFmt_SaveEncodedPageToWriter(writer, encoded), NYIMGFMT_ERR_UNSUPPORTED);
    EXPECT_EQ(NyImgFmt_SaveImageToWriter(writer, page.get(), nullptr), 0u);
    EXPECT_EQ(NyImgFmt_CloseImageWriter(writer), 0u);
    EXPECT_EQ(pageCountOf(tiff), 1u);
    EXPECT_EQ(NyImgFmt_DestroyEncodedPage(encoded), 0u);
}

TEST(MultiPageWriter, OcrPageUnderADocumentNameIsReadByItsContent)
{
    nytest::TempFolder dir;
    Image page = makePicture(NYBASE_IMGTYPE_GRAY, 70, 50, NYBASE_IMGORIGIN_TOP, 200);
    // TIFF data written under document names must be found by content, and the page must read back
    // with no pixel difference.
    const NyImgFmtSaveInfo ocrRecord{100, NYIMGFMT_TIFF_NONE, 100};
    for (const char* name : {"scan001.pdf", "scan002.ofd"}) {
        const std::string path = dir.file(name);
        ASSERT_EQ(NyImgFmt_SaveImage(page.get(), NYIMGFMT_TYPE_TIFF, &ocrRecord, path.c_str()), 0u);
        NyResult result = 1;
        const std::vector<Image> pages = readAllPages(path, &result);
        ASSERT_EQ(result, 0u) << name;
        ASSERT_EQ(pages.size(), 1u) << name;
        EXPECT_EQ(maxPixelDifference(pages[0].get(), page.get()), 0) << name;
    }
}

// Page 0, the binary one, is written with CCITT G4 and page 1, the RGB one, with JPEG; tiffinfo
// must report both schemes.
TEST(MultiPageWriter, TiffPagesTakeTheCompressionOfTheirType)
{
    nytest::TempFolder dir;
    const std::string path = dir.file("pages.tif");
    const std::vector<Image> pages = mixedPages();
    const NyImgFmtSaveInfo g4{80, NYIMGFMT_TIFF_CCITT_G4, 80};
    const NyImgFmtSaveInfo jpeg{80, NYIMGFMT_TIFF_JPEG, 80};
    NyImgFmtWriter writer = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageWriter(path.c_str(), 0, &writer), 0u);
    ASSERT_EQ(NyImgFmt_SaveImageToWriter(writer, pages[0].get(), &g4), 0u);
    ASSERT_EQ(NyImgFmt_SaveImageToWriter(writer, pages[1].get(), &jpeg), 0u);
    ASSERT_EQ(NyImgFmt_CloseImageWriter(writer), 0u);
    int status = -1;
    const std::string info = runProgram({"tiffinfo", path}, &status);
    EXPECT_EQ(status, 0) << info;
    EXPECT_NE(info.find("CCITT Group 4"), std::string::npos) << info;
    EXPECT_NE(info.find("Compression Scheme: JPEG"), std::string::npos) << info;
}

TEST(TiffWriter, KeepsTheResolutionAndCompressionOfItsRecord)
{
    nytest::TempFolder dir;
    const std::string path = dir.file("resaved.tif");
    Image page = makePicture(NYBASE_IMGTYPE_RGB, 50, 40, NYBASE_IMGORIGIN_TOP, 96);
    // The record's 300 by 150 resolution differs from the picture's 96 dpi, and reading the file
    // back must return the record's values and its LZW compression.
    NyImgFmtTiffSaveInfo info{NYIMGFMT_TIFF_LZW, 80, 2, 0, 300.0f, 150.0f};
    NyImgFmtTiffWriter writer = nullptr;
    ASSERT_EQ(NyImgFmt_OpenTiffWriter(path.c_str(), &writer), 0u);
    ASSERT_EQ(NyImgFmt_SaveImageToTiffWriter(writer, page.get(), &info), 0u);
    ASSERT_EQ(NyImgFmt_CloseTiffWriter(writer), 0u);

    NyImgFmtTiffReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenTiffReader(path.c_str(), &reader), 0u);
    NyImgFmtTiffLoadInfo loaded{};
    ASSERT_EQ(NyImgFmt_LoadImageFromTiffReader(reader, 0, &loaded, 0, 0, nullptr), 0u);
    NyImgFmt_CloseTiffReader(reader);
    EXPECT_EQ(loaded.compression, NYIMGFMT_TIFF_LZW);
    EXPECT_FLOAT_EQ(loaded.xResolution, 300.0f);
    EXPECT_FLOAT_EQ(loaded.yResolution, 150.0f);

    NyImgFmtTiffWriter empty = nullptr;
    ASSERT_EQ(NyImgFmt_OpenTiffWriter(dir.file("empty.tif").c_str(), &empty), 0u);
    // A TIFF writer closed without a page reports a state error and leaves no empty.tif behind.
    EXPECT_EQ(NyImgFmt_CloseTiffWriter(empty), NYIMGFMT_ERR_STATE);
    EXPECT_EQ(strayFiles(dir, {"resaved.tif"}), std::vector<std::string>());
}

// Each frame keeps its own size on the 800 by 900 canvas, and the delay of 200 given per frame
// reads back as 20 hundredths.
TEST(GifWriter, FramesSitOnTheCanvasOfTheLargestPage)
{
    nytest::TempFolder dir;
    const std::string path = dir.file("export.gif");
    Image wide = makePicture(NYBASE_IMGTYPE_RGB, 800, 600, NYBASE_IMGORIGIN_TOP, 200);
    Image tall = makePicture(NYBASE_IMGTYPE_GRAY, 600, 900, NYBASE_IMGORIGIN_TOP, 200);
    const NyImgFmtGifSaveInfo canvas{800, 900};
    NyImgFmtGifWriter writer = nullptr;
    ASSERT_EQ(NyImgFmt_OpenGifWriter(path.c_str(), &canvas, &writer), 0u);
    ASSERT_EQ(NyImgFmt_SaveImageToGifWriter(writer, 200, NYIMGFMT_GIF_NO_TRANSPARENCY, wide.get()),
              0u);
    ASSERT_EQ(NyImgFmt_SaveImageToGifWriter(writer, 200, NYIMGFMT_GIF_NO_TRANSPARENCY, tall.get()),
              0u);
    ASSERT_EQ(NyImgFmt_CloseGifWriter(writer), 0u);
    // format, canvas, frame size, delay in hundredths
    EXPECT_EQ(identifyFrames(path),
              std::vector<std::string>({"GIF 800 900 800 600 20", "GIF 800 900 600 900 20"}));
}

// The 120-wide frame does not fit the 100 by 100 canvas and is refused. The animation is then left
// without a frame, so closing reports a state error and no file is left in the folder.
TEST(GifWriter, RefusesAFrameLargerThanTheCanvasAndAnEmptyAnimation)
{
    nytest::TempFolder dir;
    Image large = makePicture(NYBASE_IMGTYPE_GRAY, 120, 80, NYBASE_IMGORIGIN_TOP, 200);
    const NyImgFmtGifSaveInfo canvas{100, 100};
    NyImgFmtGifWriter writer = nullptr;
    ASSERT_EQ(NyImgFmt_OpenGifWriter(dir.file("small.gif").c_str(), &canvas, &writer), 0u);
    EXPECT_NE(NyImgFmt_SaveImageToGifWriter(writer, 200, NYIMGFMT_GIF_NO_TRANSPARENCY, large.get()),
              0u);
    EXPECT_EQ(NyImgFmt_CloseGifWriter(writer), NYIMGFMT_ERR_STATE);
    EXPECT_EQ(dir.entries(), std::vector<std::string>());
    EXPECT_EQ(NyImgFmt_OpenGifWriter(dir.file("a.gif").c_str(), nullptr, &writer),
              NYBASE_ERR_INVALIDARG);
}

// With fmtType 0 and a .gif name, the canvas becomes 120 by 110, the largest width and height over
// all pages, and each frame keeps its own size.
TEST(GifWriter, MultiPageGifGrowsItsCanvasToTheLargestPage)
{
    nytest::TempFolder dir;
    const std::string path = dir.file("scan.gif");
    const std::vector<Image> pages = mixedPages();
    ASSERT_EQ(writePages(path, 0, handles(pages)), 0u);
    EXPECT_EQ(identifyFrames(path),
              std::vector<std::string>(
                  {"GIF 120 110 120 90 20", "GIF 120 110 80 110 20", "GIF 120 110 100 60 20"}));
}

} // namespace

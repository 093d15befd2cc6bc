// PDF page trees that no real document has: nested far too deep, looping back
// to the root, or claiming more pages than they hold. Each gives a result on
// every way a document is read, none crashes the reader.
#include "document_checks.h"
#include "pdf_files.h"

#include <gtest/gtest.h>

using namespace imgfmt_test;
using nytest::PageTreeShape;

namespace {

// Levels of /Pages nodes a tree may nest, the root being the first; real
// documents nest a few.
constexpr size_t kMaxPageTreeDepth = 1000;

std::string writePdf(const nytest::TempFolder& dir, const PageTreeShape& shape)
{
    std::string path = dir.file("tree.pdf");
    const std::string pdf = nytest::pdfWithPageTree(shape);
    writeBytes(path, std::vector<uint8_t>(pdf.begin(), pdf.end()));
    return path;
}

struct DamagedTree
{
    const char* name;
    PageTreeShape shape;
};

std::ostream& operator<<(std::ostream& out, const DamagedTree& tree)
{
    return out << tree.name;
}

class DamagedPageTree : public ::testing::TestWithParam<DamagedTree>
{
};

// Refused as damaged before anything walks the tree: as a reader (page
// count, export, insert), a first page (the view) and a reduced first page
// (thumbnails).
TEST_P(DamagedPageTree, IsADamagedFileOnEveryRead)
{
    nytest::TempFolder dir;
    const std::string path = writePdf(dir, GetParam().shape);

    NyImgFmtReader reader = nullptr;
    EXPECT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, &reader), NYBASE_ERR_FILEERROR);
    EXPECT_EQ(reader, nullptr);
    NyImgFmtLoadInfo info{};
    NyImage image = nullptr;
    EXPECT_EQ(NyImgFmt_LoadImage(path.c_str(), 0, &info, 0, 0, &image), NYBASE_ERR_FILEERROR);
    EXPECT_EQ(NyImgFmt_LoadReducedImage(path.c_str(), NYIMGFMT_TYPE_PDF, 96, &info, 0, 0, &image),
              NYBASE_ERR_FILEERROR);
    EXPECT_EQ(image, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, DamagedPageTree,
    ::testing::Values(DamagedTree{"NestedSixtyThousandLevels", {60000, 1, -1, false}},
                      DamagedTree{"OneLevelBeyondTheBound",
                                  {static_cast<int>(kMaxPageTreeDepth) + 1, 1, -1, false}},
                      DamagedTree{"LoopBackToTheRoot", {3, 2, -1, true}}),
    [](const ::testing::TestParamInfo<DamagedTree>& info) { return std::string(info.param.name); });

// As deep as the bound allows: every page there reads.
TEST(PageTree, AsDeepAsTheBoundReads)
{
    nytest::TempFolder dir;
    const std::string path = writePdf(dir, {static_cast<int>(kMaxPageTreeDepth), 2, -1, false});
    EXPECT_EQ(pageCountOf(path), 2u);
    NyResult result = 1;
    EXPECT_EQ(readAllPages(path, &result).size(), 2u);
    EXPECT_EQ(result, 0u);
}

// A /Count of 5 over 2 pages: the 2 pages read, those that are not there are
// beyond the last page rather than empty pages.
TEST(PageTree, ACountThatClaimsTooManyGivesThePagesThatAreThere)
{
    nytest::TempFolder dir;
    const std::string path = writePdf(dir, {2, 2, 5, false});
    NyImgFmtReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, &reader), 0u);
    NyUInt count = 0;
    EXPECT_EQ(NyImgFmt_GetImagePageCount(reader, &count), 0u);
    EXPECT_EQ(count, 2u);
    for (NyUInt page = 0; page < 5; ++page) {
        NyImgFmtLoadInfo info{};
        NyImage image = nullptr;
        const NyResult result = NyImgFmt_LoadImageFromReader(reader, page, &info, 0, 0, &image);
        Image loaded(image);
        if (page < 2) {
            ASSERT_EQ(result, 0u) << "page " << page;
            // One inch at the resolution of pages that are not one image.
            EXPECT_EQ(nytest::infoOf(image).width, 200u);
            EXPECT_EQ(nytest::infoOf(image).height, 200u);
        } else {
            EXPECT_EQ(result, NYIMGFMT_ERR_PAGE) << "page " << page;
            EXPECT_EQ(image, nullptr);
        }
    }
    NyImgFmt_CloseImageReader(reader);
}

} // namespace

// Reading one page of a long PDF or OFD reads that page, not the document:
// the bytes the process reads while opening the file and loading its last
// page stay a small share of the file.
#include "document_checks.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

using namespace imgfmt_test;

namespace {

constexpr int kPages = 24;

// Bytes this process has read through system calls so far.
long long bytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return -1;
}

long long fileSize(const std::string& path)
{
    struct stat status
    {
    };
    return ::stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

// Noise, so that every page's image is about as large as the others.
Image noisyPage(int page)
{
    return nytest::paintedImage(300, 300, NYBASE_IMGTYPE_RGB, [page](NyUInt x, NyUInt y) {
        const unsigned seed = (x * 73856093u) ^ (y * 19349663u) ^ (page * 83492791u);
        return NyImagePixel{static_cast<NyByte>(seed), static_cast<NyByte>(seed >> 8),
                            static_cast<NyByte>(seed >> 16), 0xFF};
    });
}

struct DocumentCase
{
    const char* name;
    NyUInt format;
};

class LongDocument : public ::testing::TestWithParam<DocumentCase>
{
};

TEST_P(LongDocument, LastPageReadsAboutThatPage)
{
    nytest::TempFolder dir;
    const std::string path = dir.file(std::string("long.") + GetParam().name);
    std::vector<Image> pages;
    std::vector<NyImage> handles;
    for (int page = 0; page < kPages; ++page) {
        pages.push_back(noisyPage(page));
        handles.push_back(pages.back().get());
    }
    ASSERT_EQ(writePages(path, GetParam().format, handles), NYBASE_ERR_OK);
    const long long size = fileSize(path);
    ASSERT_GT(size, 0);

    const long long before = bytesRead();
    ASSERT_GE(before, 0);
    NyImgFmtReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, &reader), NYBASE_ERR_OK);
    NyUInt count = 0;
    EXPECT_EQ(NyImgFmt_GetImagePageCount(reader, &count), NYBASE_ERR_OK);
    EXPECT_EQ(count, static_cast<NyUInt>(kPages));
    NyImage last = nullptr;
    EXPECT_EQ(
        NyImgFmt_LoadImageFromReader(reader, kPages - 1, nullptr, 0, NYBASE_IMGORIGIN_TOP, &last),
        NYBASE_ERR_OK);
    const long long read = bytesRead() - before;
    NyImgFmt_CloseImageReader(reader);
    ASSERT_NE(last, nullptr);
    NyImageInfo info{};
    NyBase_GetImageInfo(last, &info);
    EXPECT_EQ(info.width, 300u);
    NyBase_DestroyImage(last);
    // One page is a 24th of the file; the structure around it is small.
    EXPECT_LT(read, size / 4) << "read " << read << " of " << size << " bytes";
}

INSTANTIATE_TEST_SUITE_P(OwnDocuments, LongDocument,
                         ::testing::Values(DocumentCase{"pdf", NYIMGFMT_TYPE_PDF},
                                           DocumentCase{"ofd", NYIMGFMT_TYPE_OFD}),
                         [](const ::testing::TestParamInfo<DocumentCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

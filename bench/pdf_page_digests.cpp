// Prints a line per page of a document, read through the shared library with
// one reader: its number, size, type, resolution and a hash of its pixels, so
// that two builds of the library can be compared by what they draw:
//   LD_LIBRARY_PATH=<build>/lib pdf_page_digests <file>
#include "NyImgFmt.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace {

// FNV-1a over the rows' pixels, without their padding.
uint64_t pixelHash(NyImage image)
{
    NyImageInfo info{};
    NyBase_GetImageInfo(image, &info);
    NyUInt bits = 0;
    NyBase_GetImageTypeBits(info.type, &bits);
    NyByte* data = nullptr;
    NyBase_GetImageData(image, &data);
    const size_t rowBits = static_cast<size_t>(info.width) * bits;
    const size_t rowBytes = (rowBits + 7) / 8;
    // Bits past the last pixel of a bilevel row are not the page's.
    const auto lastByteMask =
        static_cast<NyByte>(rowBits % 8 == 0 ? 0xFF : 0xFF << (8 - rowBits % 8));
    uint64_t hash = 14695981039346656037u;
    for (NyUInt y = 0; y < info.height; ++y) {
        const NyByte* row = data + static_cast<size_t>(y) * info.widthStep;
        for (size_t x = 0; x < rowBytes; ++x) {
            const NyByte byte = x + 1 == rowBytes ? row[x] & lastByteMask : row[x];
            hash = (hash ^ byte) * 1099511628211u;
        }
    }
    return hash;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pdf_page_digests <file>\n");
        return 2;
    }
    NyImgFmtReader reader = nullptr;
    NyUInt pages = 0;
    if (const NyResult opened = NyImgFmt_OpenImageReader(argv[1], 0, &reader)) {
        std::fprintf(stderr, "pdf_page_digests: cannot open %s (0x%x)\n", argv[1], opened);
        return 1;
    }
    NyImgFmt_GetImagePageCount(reader, &pages);
    int status = 0;
    for (NyUInt page = 0; page < pages; ++page) {
        NyImgFmtLoadInfo info{};
        NyImage image = nullptr;
        const NyResult loaded =
            NyImgFmt_LoadImageFromReader(reader, page, &info, 0, NYBASE_IMGORIGIN_TOP, &image);
        if (loaded != NYBASE_ERR_OK) {
            std::printf("page %u: error 0x%x\n", page + 1, loaded);
            status = 1;
            continue;
        }
        std::printf("page %u: %ux%u type %u dpi %ux%u pixels %016" PRIx64 "\n", page + 1,
                    info.width, info.height, info.type, info.xDpi, info.yDpi, pixelHash(image));
        NyBase_DestroyImage(image);
    }
    NyImgFmt_CloseImageReader(reader);
    return status;
}

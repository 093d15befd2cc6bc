// One reader fed with arbitrary bytes: it opens, counts, measures and decodes
// every page in the page's own type and as top-down RGB.
#include "page_loading.h"

#include <cstddef>
#include <cstdint>

namespace {

#if defined(FUZZ_FORMAT_bmp)
constexpr NyUInt kFormat = NYIMGFMT_TYPE_BMP;
#elif defined(FUZZ_FORMAT_jpeg)
constexpr NyUInt kFormat = NYIMGFMT_TYPE_JPEG;
#elif defined(FUZZ_FORMAT_png)
constexpr NyUInt kFormat = NYIMGFMT_TYPE_PNG;
#elif defined(FUZZ_FORMAT_tiff)
constexpr NyUInt kFormat = NYIMGFMT_TYPE_TIFF;
#elif defined(FUZZ_FORMAT_pnm)
constexpr NyUInt kFormat = NYIMGFMT_TYPE_PNM;
#elif defined(FUZZ_FORMAT_gif)
constexpr NyUInt kFormat = NYIMGFMT_TYPE_GIF;
#else
constexpr NyUInt kFormat = NYIMGFMT_TYPE_UNSUPPORTED; // by content
#endif

// Enough pages to reach the paths of multi-page files without looping long.
constexpr NyUInt kMaxPages = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto file = std::make_shared<nyimgfmt::FileBytes>();
    file->path = "fuzz";
    file->data.assign(data, data + size);
    std::unique_ptr<nyimgfmt::PageReader> reader;
    if (nyimgfmt::openPageReader(nyimgfmt::InputFile::inMemory(std::move(file)), kFormat,
                                 &reader) != NYBASE_ERR_OK)
        return 0;
    // The type and origin asked for come from the input too, so that every
    // codec's direct decoding into a requested layout is reached.
    const NyUInt requestedType = 1 + (size > 0 ? data[size - 1] % 6 : 0);
    const NyUInt requestedOrigin = 1 + (size > 0 ? data[0] & 1 : 0);
    const NyUInt pages = reader->pageCount() < kMaxPages ? reader->pageCount() : kMaxPages;
    for (NyUInt page = 0; page < pages; ++page) {
        nyimgfmt::PageFacts facts;
        NyImage image = nullptr;
        nyimgfmt::loadPage(*reader, page, 0, 0, &facts, &image);
        NyBase_DestroyImage(image);
        image = nullptr;
        nyimgfmt::loadPage(*reader, page, requestedType, requestedOrigin, &facts, &image);
        NyBase_DestroyImage(image);
    }
    return 0;
}

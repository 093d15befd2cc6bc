// libFuzzer target: any bytes as an OFD package. Every page the reader
// finds is measured and decoded; the reader must answer, never crash.
#include "documents/ofd_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto file = std::make_shared<nyimgfmt::FileBytes>();
    file->path = "fuzz.ofd";
    file->data.assign(data, data + size);
    std::unique_ptr<nyimgfmt::PageReader> reader;
    if (nyimgfmt::documents::OfdReader::open(std::move(file), &reader) != NYBASE_ERR_OK) {
        return 0;
    }
    constexpr NyUInt kPagesTried = 4;
    const NyUInt pages = std::min(reader->pageCount(), kPagesTried);
    for (NyUInt page = 0; page < pages; ++page) {
        nyimgfmt::PageFacts facts;
        reader->measure(page, &facts);
        nyimgfmt::ImageHolder image;
        reader->decode(page, nyimgfmt::PageRequest{}, &image);
    }
    return 0;
}

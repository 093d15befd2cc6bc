// What the OFD fuzz targets do with a package: open it as a document, then
// measure and decode its first pages. The reader must answer, never crash.
#ifndef NYIMGFMT_FUZZ_OFD_FUZZ_PAGES_H
#define NYIMGFMT_FUZZ_OFD_FUZZ_PAGES_H

#include "documents/ofd_reader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

inline void readOfdPages(std::vector<uint8_t> package)
{
    auto file = std::make_shared<nyimgfmt::FileBytes>();
    file->path = "fuzz.ofd";
    file->data = std::move(package);
    std::unique_ptr<nyimgfmt::PageReader> reader;
    if (nyimgfmt::documents::OfdReader::open(nyimgfmt::InputFile::inMemory(std::move(file)),
                                             &reader) != NYBASE_ERR_OK) {
        return;
    }
    constexpr NyUInt kPagesTried = 4;
    const NyUInt pages = std::min(reader->pageCount(), kPagesTried);
    for (NyUInt page = 0; page < pages; ++page) {
        nyimgfmt::PageFacts facts;
        reader->measure(page, &facts);
        nyimgfmt::ImageHolder image;
        reader->decode(page, nyimgfmt::PageRequest{}, &image);
    }
}

#endif // NYIMGFMT_FUZZ_OFD_FUZZ_PAGES_H

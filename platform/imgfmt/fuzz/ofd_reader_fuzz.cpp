// libFuzzer target: any bytes as an OFD package.
#include "ofd_fuzz_pages.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readOfdPages(std::vector<uint8_t>(data, data + size));
    return 0;
}

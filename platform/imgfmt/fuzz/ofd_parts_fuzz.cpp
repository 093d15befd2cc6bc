// libFuzzer target: the parts of an OFD package rather than its zip bytes,
// so that the XML, the paths and the resource links are what varies. The
// input is a list of entries, each a name and its content, separated by NUL
// bytes; they are packed into a valid zip and read as an OFD document.
#include "ofd_fuzz_pages.h"

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> fields(const uint8_t* data, size_t size)
{
    std::vector<std::string> result(1);
    for (size_t index = 0; index < size; ++index) {
        if (data[index] == 0) {
            result.emplace_back();
        } else {
            result.back() += static_cast<char>(data[index]);
        }
    }
    return result;
}

std::vector<uint8_t> packed(const std::vector<std::string>& parts)
{
    std::vector<uint8_t> bytes;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        zip_source_free(buffer);
        zip_error_fini(&error);
        return bytes;
    }
    zip_source_keep(buffer);
    for (size_t index = 0; index + 1 < parts.size(); index += 2) {
        zip_source_t* entry =
            zip_source_buffer(archive, parts[index + 1].data(), parts[index + 1].size(), 0);
        if (entry != nullptr && zip_file_add(archive, parts[index].c_str(), entry,
                                             ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(entry);
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
    } else if (zip_source_open(buffer) == 0) {
        uint8_t chunk[4096];
        zip_int64_t count = 0;
        while ((count = zip_source_read(buffer, chunk, sizeof chunk)) > 0) {
            bytes.insert(bytes.end(), chunk, chunk + count);
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readOfdPages(packed(fields(data, size)));
    return 0;
}

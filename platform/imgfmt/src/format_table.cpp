/*
 * Each lookup walks the one table of codec getters in order and returns the first codec that
 * matches. The table's order therefore decides which format wins when a suffix or a content test
 * fits more than one.
 */
#include "format_table.h"

#include "document_formats.h"
#include "raster_codecs.h"

#include <algorithm>
#include <cstring>

namespace nyimgfmt {
namespace {

using CodecGetter = const FormatCodec& (*)();

// Every format of the library, in the order in which content tests run.
// A new format adds its getter here.
constexpr CodecGetter kFormats[] = {
    jpegCodec, pngCodec, tiffCodec, gifCodec, bmpCodec, pnmCodec, pdfCodec, ofdCodec,
};

} // namespace

const FormatCodec* codecByType(NyUInt type)
{
    for (const CodecGetter getter : kFormats) {
        const FormatCodec& codec = getter();
        if (codec.type == type)
            return &codec;
    }
    return nullptr;
}

const FormatCodec* codecBySuffix(const std::string& lowerCaseSuffix)
{
    for (const CodecGetter getter : kFormats) {
        const FormatCodec& codec = getter();
        // Suffix lists end with nullptr. Comparison is exact, so callers must pass the suffix in
        // lower case.
        for (const char* const* suffix = codec.suffixes; *suffix != nullptr; ++suffix) {
            if (lowerCaseSuffix == *suffix)
                return &codec;
        }
    }
    return nullptr;
}

const FormatCodec* codecByContent(const uint8_t* head, size_t size)
{
    // No content test sees more than kSniffBytes. Codecs without a content test are skipped.
    size = std::min(size, kSniffBytes);
    for (const CodecGetter getter : kFormats) {
        const FormatCodec& codec = getter();
        if (codec.matchesContent != nullptr && codec.matchesContent(head, size))
            return &codec;
    }
    return nullptr;
}

} // namespace nyimgfmt

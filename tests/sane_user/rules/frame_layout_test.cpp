// Frames become pages only when their size is known and a page type holds
// their pixels.
#include "frame_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

SANE_Parameters frame(SANE_Frame format, int depth, int pixels, int bytesPerLine, int lines)
{
    SANE_Parameters params{};
    params.format = format;
    params.depth = depth;
    params.pixels_per_line = pixels;
    params.bytes_per_line = bytesPerLine;
    params.lines = lines;
    params.last_frame = SANE_TRUE;
    return params;
}

// A format value outside the enumeration, placed as a backend's bytes would
// place it.
SANE_Parameters withFormat(SANE_Parameters params, int format)
{
    std::memcpy(&params.format, &format, sizeof(format));
    return params;
}

TEST(FrameLayout, ImageTypesAndRefusals)
{
    struct Row
    {
        const char* name;
        SANE_Parameters params;
        SANE_Int refusal;
        NyUInt type;
        bool invert;
        size_t size;
    };
    const Row rows[] = {
        {"colour", frame(SANE_FRAME_RGB, 8, 100, 300, 50), SANE_STATUS_GOOD, NYBASE_IMGTYPE_RGB,
         false, 15000},
        {"gray", frame(SANE_FRAME_GRAY, 8, 101, 101, 3), SANE_STATUS_GOOD, NYBASE_IMGTYPE_GRAY,
         false, 303},
        {"line art", frame(SANE_FRAME_GRAY, 1, 17, 3, 4), SANE_STATUS_GOOD, NYBASE_IMGTYPE_BINARY,
         true, 12},
        {"16-bit colour is read but handed to nobody", frame(SANE_FRAME_RGB, 16, 10, 60, 2),
         SANE_STATUS_GOOD, 0, false, 120},
        {"16-bit gray", frame(SANE_FRAME_GRAY, 16, 10, 20, 2), SANE_STATUS_GOOD, 0, false, 40},
        {"single-colour frame", frame(SANE_FRAME_RED, 8, 10, 10, 2), SANE_STATUS_GOOD, 0, false,
         20},
        {"unknown line count", frame(SANE_FRAME_RGB, 8, 100, 300, -1), SANE_STATUS_UNSUPPORTED, 0,
         false, 0},
        {"negative line length", frame(SANE_FRAME_GRAY, 8, 10, -10, 5), SANE_STATUS_INVAL, 0, false,
         0},
        {"size beyond 31 bits is computed whole, up to 2 GiB",
         frame(SANE_FRAME_RGB, 8, 0x2AAAAAAA, 0x7FFFFFFE, 1), SANE_STATUS_GOOD, NYBASE_IMGTYPE_RGB,
         false, size_t{0x7FFFFFFE}},
        {"2 GiB exactly", frame(SANE_FRAME_GRAY, 8, 0x20000000, 0x20000000, 4), SANE_STATUS_GOOD,
         NYBASE_IMGTYPE_GRAY, false, size_t{1} << 31},
        {"over 2 GiB is refused before reserving",
         frame(SANE_FRAME_RGB, 8, 0x20000000, 0x60000000, 4), SANE_STATUS_NO_MEM, 0, false, 0},
        {"format of a later SANE", withFormat(frame(SANE_FRAME_GRAY, 8, 10, 10, 2), 0x0A),
         SANE_STATUS_INVAL, 0, false, 0},
        {"format SANE does not have", withFormat(frame(SANE_FRAME_RGB, 8, 10, 30, 2), 77),
         SANE_STATUS_INVAL, 0, false, 0},
        {"negative format", withFormat(frame(SANE_FRAME_GRAY, 8, 10, 10, 2), -1), SANE_STATUS_INVAL,
         0, false, 0},
    };
    for (const Row& row : rows) {
        const FrameLayout layout = layoutOfFrame(row.params);
        EXPECT_EQ(layout.refusal, row.refusal) << row.name;
        EXPECT_EQ(layout.imageType, row.type) << row.name;
        EXPECT_EQ(layout.invertBits, row.invert) << row.name;
        EXPECT_EQ(layout.bufferSize, row.size) << row.name;
    }
}

TEST(FrameLayout, LineArtIsInvertedInPlace)
{
    std::vector<NyByte> data{0x00, 0xFF, 0x81, 0x7E};
    invertLineArt(data.data(), data.size());
    EXPECT_EQ(data, (std::vector<NyByte>{0xFF, 0x00, 0x7E, 0x81}));
}

} // namespace

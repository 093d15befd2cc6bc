// Frames become pages only when their size is known and a page type holds
// their pixels.
#include "frame_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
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
        {"size beyond 32 bits is computed whole",
         frame(SANE_FRAME_RGB, 8, 0x20000000, 0x60000000, 4), SANE_STATUS_GOOD, NYBASE_IMGTYPE_RGB,
         false, size_t{0x60000000} * 4},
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

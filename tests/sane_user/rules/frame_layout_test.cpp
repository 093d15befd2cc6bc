// Frames become pages only when their size is known and their samples can
// be brought into a page's form; three-pass colours make one page.
#include "frame_layout.h"
#include "three_pass_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Builds a single, last frame whose byte layout the table rows spell out.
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
    // Copied as bytes so that an int outside SANE_Frame lands in the field without an enumeration
    // conversion.
    std::memcpy(&params.format, &format, sizeof(format));
    return params;
}

TEST(FrameLayout, PageFormsAndRefusals)
{
    struct Row
    {
        const char* name;
        SANE_Parameters params;
        SANE_Int refusal;
        NyUInt type;
        SampleForm form;
        int plane;
        size_t size;
    };
    // plane is -1 for a frame that carries every colour, 0 for a red frame and 2 for a blue one;
    // form says how the samples must change to fit a page.
    const SampleForm asRead = SampleForm::AsRead;
    // A line must hold its pixels: 10 colour pixels at 8 bits need 30 bytes, so 29 is refused and
    // 32 is accepted as padding; 17 line-art pixels need 3 bytes, so 2 is refused. 4-bit gray and
    // 1-bit colour, whole or single-colour, are unsupported.
    const Row rows[] = {
        {"colour", frame(SANE_FRAME_RGB, 8, 100, 300, 50), SANE_STATUS_GOOD, NYBASE_IMGTYPE_RGB,
         asRead, -1, 15000},
        {"gray", frame(SANE_FRAME_GRAY, 8, 101, 101, 3), SANE_STATUS_GOOD, NYBASE_IMGTYPE_GRAY,
         asRead, -1, 303},
        {"line art", frame(SANE_FRAME_GRAY, 1, 17, 3, 4), SANE_STATUS_GOOD, NYBASE_IMGTYPE_BINARY,
         SampleForm::LineArt, -1, 12},
        {"16-bit colour keeps high bytes", frame(SANE_FRAME_RGB, 16, 10, 60, 2), SANE_STATUS_GOOD,
         NYBASE_IMGTYPE_RGB, SampleForm::HighByte, -1, 120},
        {"16-bit gray keeps high bytes", frame(SANE_FRAME_GRAY, 16, 10, 20, 2), SANE_STATUS_GOOD,
         NYBASE_IMGTYPE_GRAY, SampleForm::HighByte, -1, 40},
        {"red frame of a colour page", frame(SANE_FRAME_RED, 8, 10, 10, 2), SANE_STATUS_GOOD,
         NYBASE_IMGTYPE_RGB, asRead, 0, 20},
        {"16-bit blue frame", frame(SANE_FRAME_BLUE, 16, 10, 20, 2), SANE_STATUS_GOOD,
         NYBASE_IMGTYPE_RGB, SampleForm::HighByte, 2, 40},
        {"padded lines", frame(SANE_FRAME_RGB, 8, 10, 32, 2), SANE_STATUS_GOOD, NYBASE_IMGTYPE_RGB,
         asRead, -1, 64},
        {"an empty frame is read, the backend ends it", frame(SANE_FRAME_GRAY, 8, 10, 10, 0),
         SANE_STATUS_GOOD, 0, asRead, -1, 0},
        {"colour line one byte short", frame(SANE_FRAME_RGB, 8, 10, 29, 2), SANE_STATUS_INVAL, 0,
         asRead, -1, 58},
        {"16-bit gray line one sample short", frame(SANE_FRAME_GRAY, 16, 10, 18, 2),
         SANE_STATUS_INVAL, 0, asRead, -1, 36},
        {"line art line one bit short", frame(SANE_FRAME_GRAY, 1, 17, 2, 4), SANE_STATUS_INVAL, 0,
         asRead, -1, 8},
        {"no pixels in a line of bytes", frame(SANE_FRAME_GRAY, 8, 0, 10, 2), SANE_STATUS_INVAL, 0,
         asRead, -1, 20},
        {"4-bit gray", frame(SANE_FRAME_GRAY, 4, 10, 5, 2), SANE_STATUS_UNSUPPORTED, 0, asRead, -1,
         10},
        {"1-bit colour", frame(SANE_FRAME_RGB, 1, 16, 6, 2), SANE_STATUS_UNSUPPORTED, 0, asRead, -1,
         12},
        {"1-bit green frame", frame(SANE_FRAME_GREEN, 1, 16, 2, 2), SANE_STATUS_UNSUPPORTED, 0,
         asRead, -1, 4},
        {"unknown line count", frame(SANE_FRAME_RGB, 8, 100, 300, -1), SANE_STATUS_UNSUPPORTED, 0,
         asRead, -1, 0},
        {"negative line length", frame(SANE_FRAME_GRAY, 8, 10, -10, 5), SANE_STATUS_INVAL, 0,
         asRead, -1, 0},
        {"size beyond 31 bits is computed whole, up to 2 GiB",
         frame(SANE_FRAME_RGB, 8, 0x2AAAAAAA, 0x7FFFFFFE, 1), SANE_STATUS_GOOD, NYBASE_IMGTYPE_RGB,
         asRead, -1, size_t{0x7FFFFFFE}},
        {"2 GiB exactly", frame(SANE_FRAME_GRAY, 8, 0x20000000, 0x20000000, 4), SANE_STATUS_GOOD,
         NYBASE_IMGTYPE_GRAY, asRead, -1, size_t{1} << 31},
        {"over 2 GiB is refused before reserving",
         frame(SANE_FRAME_RGB, 8, 0x20000000, 0x60000000, 4), SANE_STATUS_NO_MEM, 0, asRead, -1, 0},
        {"format of a later SANE", withFormat(frame(SANE_FRAME_GRAY, 8, 10, 10, 2), 0x0A),
         SANE_STATUS_INVAL, 0, asRead, -1, 0},
        {"format SANE does not have", withFormat(frame(SANE_FRAME_RGB, 8, 10, 30, 2), 77),
         SANE_STATUS_INVAL, 0, asRead, -1, 0},
        {"negative format", withFormat(frame(SANE_FRAME_GRAY, 8, 10, 10, 2), -1), SANE_STATUS_INVAL,
         0, asRead, -1, 0},
    };
    for (const Row& row : rows) {
        // The size is checked for every row, refused ones too: it is bytes_per_line times lines,
        // for example 29 × 2 = 58 for the short colour line, and 0 when the format is unknown, a
        // count is negative or the product passes 2 GiB.
        const FrameLayout layout = layoutOfFrame(row.params);
        EXPECT_EQ(layout.refusal, row.refusal) << row.name;
        // Worked limits: 0x20000000 × 4 is exactly 2^31 and is accepted, while 0x60000000 × 4 is
        // 0x180000000 and is refused as SANE_STATUS_NO_MEM.
        EXPECT_EQ(layout.bufferSize, row.size) << row.name;
        // Type, form and plane only matter for accepted frames; the empty frame is accepted with
        // type 0.
        if (row.refusal == SANE_STATUS_GOOD) {
            EXPECT_EQ(layout.imageType, row.type) << row.name;
            EXPECT_EQ(layout.form, row.form) << row.name;
            EXPECT_EQ(layout.plane, row.plane) << row.name;
        }
    }
}

// Two bytes of a 16-bit sample in the host's order, as a backend sends it.
void putSample(std::vector<NyByte>& data, size_t at, uint16_t value)
{
    std::memcpy(data.data() + at, &value, sizeof(value));
}

TEST(FrameLayout, SamplesTakeThePagesFormInPlace)
{
    std::vector<NyByte> lineArt{0x00, 0xFF, 0x81, 0x7E};
    // In SANE line art a set bit is black, so the page form inverts every byte: 0x81 becomes 0x7E.
    toPageSamples(lineArt.data(), frame(SANE_FRAME_GRAY, 1, 16, 2, 2), SampleForm::LineArt);
    EXPECT_EQ(lineArt, (std::vector<NyByte>{0xFF, 0x00, 0x7E, 0x81}));

    // Two lines of two 16-bit samples and two bytes of padding each: every
    // line keeps its place, its samples shrink to their high bytes.
    std::vector<NyByte> gray(12, 0xEE);
    putSample(gray, 0, 0x12A5);
    putSample(gray, 2, 0xFF01);
    putSample(gray, 6, 0x0080);
    putSample(gray, 8, 0x7F7F);
    toPageSamples(gray.data(), frame(SANE_FRAME_GRAY, 16, 2, 6, 2), SampleForm::HighByte);
    // 0x12A5 and 0xFF01 leave 0x12 and 0xFF at the start of line one, and line two still begins at
    // byte 6.
    EXPECT_EQ(gray[0], 0x12);
    EXPECT_EQ(gray[1], 0xFF);
    EXPECT_EQ(gray[6], 0x00);
    EXPECT_EQ(gray[7], 0x7F);

    std::vector<NyByte> colour(6);
    putSample(colour, 0, 0x0102);
    putSample(colour, 2, 0x0304);
    putSample(colour, 4, 0x0506);
    // One 16-bit colour pixel packs down to its three high bytes at the front.
    toPageSamples(colour.data(), frame(SANE_FRAME_RGB, 16, 1, 6, 1), SampleForm::HighByte);
    EXPECT_EQ(std::vector<NyByte>(colour.begin(), colour.begin() + 3),
              (std::vector<NyByte>{0x01, 0x03, 0x05}));
}

TEST(FrameLayout, ThreePassFramesMakeOneColourPage)
{
    // Two pixels on two lines; the blue frame has padded 16-bit lines.
    const std::vector<NyByte> red{1, 2, 3, 4};
    const std::vector<NyByte> green{5, 6, 7, 8};
    std::vector<NyByte> blue(12, 0xEE);
    putSample(blue, 0, 0x0900);
    putSample(blue, 2, 0x0A00);
    putSample(blue, 6, 0x0B00);
    putSample(blue, 8, 0x0CFF);

    // Frames may arrive in any order and each one names its plane; the page is complete only once
    // all three have come.
    ThreePassPage page;
    // The blue frame's 16-bit samples become their high bytes, so 0x0CFF gives 12 with the low
    // byte dropped.
    EXPECT_EQ(page.add(blue.data(), frame(SANE_FRAME_BLUE, 16, 2, 6, 2), 2), SANE_STATUS_GOOD);
    EXPECT_EQ(page.add(red.data(), frame(SANE_FRAME_RED, 8, 2, 2, 2), 0), SANE_STATUS_GOOD);
    EXPECT_FALSE(page.complete());
    EXPECT_EQ(page.add(green.data(), frame(SANE_FRAME_GREEN, 8, 2, 2, 2), 1), SANE_STATUS_GOOD);
    ASSERT_TRUE(page.complete());
    const NyImageInfo info = page.info();
    EXPECT_EQ(info.type, NYBASE_IMGTYPE_RGB);
    EXPECT_EQ(info.width, 2u);
    EXPECT_EQ(info.height, 2u);
    // The page is interleaved red, green, blue for each pixel, 2 × 3 = 6 bytes a line, even though
    // the blue frame came with 6-byte lines of 16-bit samples.
    EXPECT_EQ(info.widthStep, 6u);
    EXPECT_EQ(std::vector<NyByte>(page.data(), page.data() + 12),
              (std::vector<NyByte>{1, 5, 9, 2, 6, 10, 3, 7, 11, 4, 8, 12}));

    // A colour that came already, or a size unlike the first colour's,
    // cannot join the page.
    page.clear();
    EXPECT_EQ(page.add(red.data(), frame(SANE_FRAME_RED, 8, 2, 2, 2), 0), SANE_STATUS_GOOD);
    // The second red is a repeat; the two greens differ from the first red, one in width and the
    // other in height.
    EXPECT_EQ(page.add(red.data(), frame(SANE_FRAME_RED, 8, 2, 2, 2), 0), SANE_STATUS_INVAL);
    EXPECT_EQ(page.add(green.data(), frame(SANE_FRAME_GREEN, 8, 1, 1, 4), 1), SANE_STATUS_INVAL);
    EXPECT_EQ(page.add(green.data(), frame(SANE_FRAME_GREEN, 8, 2, 2, 1), 1), SANE_STATUS_INVAL);
    // After the refusals only the red frame stands, so the page is incomplete.
    EXPECT_FALSE(page.complete());
}

} // namespace

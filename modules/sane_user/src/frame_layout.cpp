/*
 * Turns a frame's SANE_Parameters into a FrameLayout, then converts the bytes that were read into
 * the page's form. layoutOfFrame checks in turn: a known line count, a valid format with
 * non-negative sizes, a 64-bit buffer size within kMaxFrameBytes, an empty buffer, a supported
 * type and depth, and a line long enough for its pixels. The first check that fails sets refusal.
 * A whole-page frame then goes through toPageSamples and pageInfoOf, while each colour of a
 * three-pass frame is copied by placePlane into an interleaved RGB page.
 */
#include "frame_layout.h"

#include <cstdint>
#include <cstring>

int formatValue(const SANE_Parameters& params)
{
    int value = 0;
    static_assert(sizeof(value) == sizeof(params.format), "SANE_Frame is an int");
    // Copying the bits of the format field into an int lets a value outside the enumerators be
    // examined as a plain number.
    std::memcpy(&value, &params.format, sizeof(value));
    return value;
}

namespace {

bool isSaneFrame(int format)
{
    // This relies on SANE's frame enumerators GRAY, RGB, RED, GREEN and BLUE having consecutive
    // values.
    return format >= SANE_FRAME_GRAY && format <= SANE_FRAME_BLUE;
}

int planeOf(int format)
{
    // RED gives 0, GREEN 1 and BLUE 2; GRAY and RGB give -1, since they are whole-page frames.
    return format >= SANE_FRAME_RED ? format - SANE_FRAME_RED : -1;
}

int samplesPerPixel(int format)
{
    return format == SANE_FRAME_RGB ? 3 : 1;
}

NyUInt imageTypeOf(int format, int depth)
{
    // Only gray at depth 1 is binary. RGB at depth 1 falls through to the depth check and returns
    // 0, which means unsupported.
    if (format == SANE_FRAME_GRAY && depth == 1) {
        return NYBASE_IMGTYPE_BINARY;
    }
    if (depth != 8 && depth != 16) {
        return 0;
    }
    return format == SANE_FRAME_GRAY ? NYBASE_IMGTYPE_GRAY : NYBASE_IMGTYPE_RGB;
}

SampleForm sampleFormOf(int depth)
{
    if (depth == 1) {
        return SampleForm::LineArt;
    }
    return depth == 16 ? SampleForm::HighByte : SampleForm::AsRead;
}

uint8_t highByte(const NyByte* sample)
{
    uint16_t value = 0;
    // Copying the two bytes avoids an unaligned 16-bit read, and the high byte is taken from the
    // host-order value.
    std::memcpy(&value, sample, sizeof(value)); // the backend's byte order is the host's
    return static_cast<uint8_t>(value >> 8);
}

size_t bytesPerSample(const SANE_Parameters& params)
{
    return params.depth == 16 ? 2 : 1;
}

} // namespace

FrameLayout layoutOfFrame(const SANE_Parameters& params)
{
    FrameLayout layout;
    // A hand-held scanner does not know its line count ahead (-1): there is
    // no size to allocate from.
    if (params.lines < 0) {
        layout.refusal = SANE_STATUS_UNSUPPORTED;
        return layout;
    }
    const int format = formatValue(params);
    if (!isSaneFrame(format) || params.bytes_per_line < 0 || params.pixels_per_line < 0) {
        layout.refusal = SANE_STATUS_INVAL;
        return layout;
    }
    // Multiplying in 64 bits keeps a large product exact: 40000 bytes by 60000 lines is 2.4e9,
    // which is then refused as above 2^31.
    const uint64_t size =
        static_cast<uint64_t>(params.bytes_per_line) * static_cast<uint64_t>(params.lines);
    if (size > kMaxFrameBytes) {
        layout.refusal = SANE_STATUS_NO_MEM;
        return layout;
    }
    layout.bufferSize = static_cast<size_t>(size);
    // This happens when bytes_per_line or lines is zero.
    if (layout.bufferSize == 0) {
        return layout; // nothing to read: the run ends as with any empty frame
    }
    layout.imageType = imageTypeOf(format, params.depth);
    if (layout.imageType == 0) {
        layout.refusal = SANE_STATUS_UNSUPPORTED;
        return layout;
    }
    // For 100 RGB pixels at depth 16 this is 4800 bits, so lines need at least 600 bytes and 599
    // is refused. For 10 gray pixels at depth 1 it is 10 bits, so (10+7)/8 gives 2 bytes.
    const uint64_t lineBits = static_cast<uint64_t>(params.pixels_per_line) *
                              static_cast<uint64_t>(samplesPerPixel(format)) *
                              static_cast<uint64_t>(params.depth);
    // A line too short for its pixels cannot be laid out as a page's line.
    if (params.pixels_per_line == 0 ||
        static_cast<uint64_t>(params.bytes_per_line) < (lineBits + 7) / 8) {
        layout.refusal = SANE_STATUS_INVAL;
        return layout;
    }
    // Form and plane are set only once every check has passed; a refused layout keeps AsRead and
    // -1.
    layout.form = sampleFormOf(params.depth);
    layout.plane = planeOf(format);
    return layout;
}

NyImageInfo pageInfoOf(const SANE_Parameters& params, const FrameLayout& layout)
{
    NyImageInfo info{};
    info.width = static_cast<NyUInt>(params.pixels_per_line);
    info.height = static_cast<NyUInt>(params.lines);
    info.type = layout.imageType;
    // The page keeps the frame's line length even after HighByte conversion, which fills only the
    // first half of each line.
    info.widthStep = static_cast<NyUInt>(params.bytes_per_line);
    info.origin = NYBASE_IMGORIGIN_TOP;
    return info;
}

void toPageSamples(NyByte* data, const SANE_Parameters& params, SampleForm form)
{
    const size_t lineBytes = static_cast<size_t>(params.bytes_per_line);
    const size_t lines = static_cast<size_t>(params.lines);
    if (form == SampleForm::LineArt) {
        // Every byte is inverted, including any padding at the ends of lines.
        for (size_t i = 0; i < lineBytes * lines; ++i) {
            data[i] = static_cast<NyByte>(~data[i]);
        }
    } else if (form == SampleForm::HighByte) {
        const size_t samples =
            static_cast<size_t>(params.pixels_per_line) * samplesPerPixel(formatValue(params));
        for (size_t y = 0; y < lines; ++y) {
            NyByte* line = data + y * lineBytes;
            // Sample i moves to byte i, never past a sample still to be read.
            for (size_t i = 0; i < samples; ++i) {
                // Byte i is written only after bytes 2i and 2i+1 have been read, and i never
                // exceeds 2i, so the conversion works in place.
                line[i] = highByte(line + 2 * i);
            }
        }
    }
}

void placePlane(const NyByte* frame, const SANE_Parameters& params, int plane, NyByte* page)
{
    const size_t width = static_cast<size_t>(params.pixels_per_line);
    const size_t step = bytesPerSample(params);
    for (size_t y = 0; y < static_cast<size_t>(params.lines); ++y) {
        const NyByte* source = frame + y * static_cast<size_t>(params.bytes_per_line);
        NyByte* target = page + y * width * 3 + static_cast<size_t>(plane);
        for (size_t x = 0; x < width; ++x) {
            target[x * 3] = step == 2 ? highByte(source + x * 2) : source[x];
        }
    }
}

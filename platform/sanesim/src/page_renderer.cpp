/*
 * Draws synthetic scanner pages row by row and converts each row to the frame's output format.
 * renderRow shifts the frame row by originY into page coordinates. It draws that page row into the
 * m_pageRow scratch buffer, either directly or, for a skewed frame, by sampling a cached whole
 * page turned by the skew angle. convert then crops at originX and writes colour, grey or line
 * art, applying the tone-curve lookups the constructor built. The page cache and scratch row are
 * why rendering is not const.
 */
#include "page_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

namespace tavsanesim {

namespace {

struct Rgb
{
    uint8_t r, g, b;
};

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kBacking{52, 52, 56};
constexpr Rgb kPaper{246, 245, 238};
constexpr Rgb kInk{28, 28, 34};
constexpr Rgb kNumberInk{24, 32, 96};
constexpr Rgb kPatches[] = {{220, 30, 30},  {30, 170, 60},  {30, 60, 210},
                            {30, 190, 210}, {200, 40, 180}, {240, 210, 30}};

// Segments a..g of the digits 0..9 as bits 0..6.
constexpr uint8_t kDigitSegments[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Hashes two values into one; seeding it with page number, line and word makes every page draw the
// same word lengths each time it is rendered.
uint32_t mix(uint32_t a, uint32_t b)
{
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// Paints horizontal spans into one RGB row of width pixels, clipping them to the row.
class RowPainter
{
public:
    RowPainter(uint8_t* rgb, int width) : m_rgb(rgb), m_width(width) {}

    // One pixel, then copies of what is filled so far: a few block copies
    // instead of a write a byte, which the thread checker's build pays for
    // on every byte of every page.
    void fill(int from, int to, Rgb colour) const
    {
        // Spans are clipped to the row; empty or reversed spans draw nothing.
        from = std::max(from, 0);
        to = std::min(to, m_width);
        if (from >= to) {
            return;
        }
        uint8_t* start = m_rgb + static_cast<std::ptrdiff_t>(from) * 3;
        start[0] = colour.r;
        start[1] = colour.g;
        start[2] = colour.b;
        const size_t bytes = static_cast<size_t>(to - from) * 3;
        // Doubles the filled part each pass and never copies more than is already filled, so
        // source and destination never overlap. For 10 pixels (30 bytes) the copies are 3, 6, 12
        // and 6 bytes.
        for (size_t filled = 3; filled < bytes;) {
            const size_t copied = std::min(filled, bytes - filled);
            std::memcpy(start + filled, start, copied);
            filled += copied;
        }
    }

private:
    uint8_t* m_rgb;
    int m_width;
};

} // namespace

namespace {

// Offsets of the tables inside the tone-curve block.
constexpr size_t kGrayTable = 32;
// Each table is 256 bytes: grey at 32, the shared RGB table right after it at 288, then red, green
// and blue 256 apart.
constexpr size_t kRgbTable = 288;
constexpr size_t kChannelTables[] = {544, 800, 1056}; // red, green, blue

} // namespace

PageRenderer::PageRenderer(const FrameSpec& frame)
    : m_frame(frame), m_pageRow(static_cast<size_t>(frame.pageWidth) * 3)
{
    const std::vector<uint8_t>& block = frame.toneCurve;
    // The block must reach the end of the blue table (1312 bytes). A shorter or empty block leaves
    // both curves empty, and convert then skips tone mapping.
    if (block.size() < kChannelTables[2] + 256) {
        return;
    }
    m_grayCurve.assign(block.begin() + kGrayTable, block.begin() + kGrayTable + 256);
    m_channelCurves.resize(size_t{3} * 256);
    for (size_t channel = 0; channel < 3; ++channel) {
        for (size_t v = 0; v < 256; ++v) {
            // Composes two lookups: a value first goes through the shared RGB table, then through
            // the channel's own. For v = 10 the red result is block[544 + block[298]].
            m_channelCurves[channel * 256 + v] =
                block[kChannelTables[channel] + block[kRgbTable + v]];
        }
    }
}

// Maps each pixel's three channels in place over the frame's width. It is only called when the
// curves were built.
void PageRenderer::applyToneCurve(uint8_t* rgb) const
{
    const size_t bytes = static_cast<size_t>(m_frame.width) * 3;
    for (size_t i = 0; i < bytes; i += 3) {
        rgb[i] = m_channelCurves[rgb[i]];
        rgb[i + 1] = m_channelCurves[256 + rgb[i + 1]];
        rgb[i + 2] = m_channelCurves[512 + rgb[i + 2]];
    }
}

void PageRenderer::renderPageRow(int pageY, uint8_t* rgb) const
{
    const int dpi = m_frame.dpi;
    auto px = [dpi](double mm) { return mmToPixels(mm, dpi); };
    const int width = m_frame.pageWidth;
    const int height = m_frame.pageHeight;
    const int inset = px(4);
    RowPainter painter(rgb, width);
    painter.fill(0, width, kBacking);
    // The whole row is backing first; rows within the inset of the top or bottom edge stay that
    // way, and others get paper between the side insets.
    if (pageY < inset || pageY >= height - inset) {
        return;
    }
    painter.fill(inset, width - inset, kPaper);
    if (m_frame.blank) {
        return;
    }
    // v and the sizes below are relative to the paper's top-left corner, inside the inset.
    const int v = pageY - inset;
    const int docWidth = width - 2 * inset;
    const int docHeight = height - 2 * inset;

    // Page number in seven-segment digits.
    const int digitTop = px(12);
    const int digitHeight = px(14);
    const int digitWidth = px(8);
    const int stroke = std::max(px(1.8), 1);
    // rel is the row's offset inside the digit cell; each digit is drawn from its segment bits for
    // this one row.
    const int rel = v - digitTop;
    if (rel >= 0 && rel < digitHeight) {
        const std::string digits = std::to_string(m_frame.number);
        int left = inset + px(15);
        for (char c : digits) {
            const uint8_t seg = kDigitSegments[c - '0'];
            const bool upper = rel < digitHeight / 2;
            const int mid = digitHeight / 2 - stroke / 2;
            // Bits 0x01, 0x40 and 0x08 give full-width bars at the top, middle and bottom of the
            // cell.
            if (((seg & 0x01) && rel < stroke) ||
                ((seg & 0x40) && rel >= mid && rel < mid + stroke) ||
                ((seg & 0x08) && rel >= digitHeight - stroke)) {
                painter.fill(left, left + digitWidth, kNumberInk);
            }
            // Bits 0x20 and 0x10 give the left upright in the upper or lower half, and 0x02 and
            // 0x04 the right one.
            if ((upper && (seg & 0x20)) || (!upper && (seg & 0x10))) {
                painter.fill(left, left + stroke, kNumberInk);
            }
            if ((upper && (seg & 0x02)) || (!upper && (seg & 0x04))) {
                painter.fill(left + digitWidth - stroke, left + digitWidth, kNumberInk);
            }
            left += digitWidth + px(4);
        }
    }

    // Colour patches, top right.
    if (v >= px(12) && v < px(22)) {
        // Six patches px(10) wide on a px(12) pitch, placed so the row ends near px(15) from the
        // paper's right edge.
        int left = inset + docWidth - px(15) - 6 * px(12);
        for (const Rgb& patch : kPatches) {
            painter.fill(left, left + px(10), patch);
            left += px(12);
        }
    }

    // Lines of word-like marks; the back side carries fewer lines.
    const int linesTop = px(35);
    const int pitch = std::max(px(7), 2);
    const int textHeight = std::max(px(3.5), 1);
    const int linesBottom = m_frame.backSide ? docHeight / 2 : docHeight - px(20);
    // A row is inked when its offset within the line pitch falls inside the text height. On the
    // back side the lines stop halfway down the paper.
    if (v >= linesTop && v < linesBottom && (v - linesTop) % pitch < textHeight) {
        const uint32_t line = static_cast<uint32_t>((v - linesTop) / pitch);
        const int right = inset + docWidth - px(15);
        // Every sixth line ends at 60% of the paper width and the line after it starts indented by
        // px(8).
        const int end = line % 6 == 5 ? inset + docWidth * 6 / 10 : right;
        int left = inset + px(15) + (line % 6 == 0 ? px(8) : 0);
        const int gap = std::max(px(2.5), 1);
        for (uint32_t word = 0; left < end; ++word) {
            const uint32_t h = mix(mix(static_cast<uint32_t>(m_frame.number), line), word);
            // Word lengths run from 3 to 17 mm, chosen by the hash.
            const int length = px(3 + static_cast<double>(h % 15));
            // The last word is cut off at the line's end.
            painter.fill(left, std::min(left + length, end), kInk);
            left += length + gap;
        }
    }
}

void PageRenderer::renderSkewedRow(int pageY, uint8_t* rgb)
{
    const int width = m_frame.pageWidth;
    const int height = m_frame.pageHeight;
    // On the first skewed row the whole unrotated page is drawn once into m_page; later rows only
    // sample it.
    if (m_page.empty()) {
        m_page.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
        for (int y = 0; y < height; ++y) {
            renderPageRow(y, m_page.data() + static_cast<size_t>(y) * width * 3);
        }
    }
    const double angle = m_frame.skewDegrees * kPi / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    // Source of pixel x: the page rotated back by the skew angle.
    double sx = -cx * c + (pageY - cy) * s + cx;
    double sy = cx * s + (pageY - cy) * c + cy;
    for (int x = 0; x < width; ++x, sx += c, sy -= s) {
        const int ix = static_cast<int>(sx);
        const int iy = static_cast<int>(sy);
        uint8_t* dst = rgb + static_cast<size_t>(x) * 3;
        // Negatives are tested on the doubles because casting −0.5 to int gives 0, which would
        // wrongly land inside the page. Sampling is nearest-neighbour by truncation.
        if (sx < 0 || sy < 0 || ix >= width || iy >= height) {
            dst[0] = kBacking.r;
            dst[1] = kBacking.g;
            dst[2] = kBacking.b;
        } else {
            std::memcpy(dst, m_page.data() + (static_cast<size_t>(iy) * width + ix) * 3, 3);
        }
    }
}

void PageRenderer::convert(const uint8_t* rgb, uint8_t* out) const
{
    const uint8_t* src = rgb + static_cast<size_t>(m_frame.originX) * 3;
    const int width = m_frame.width;
    switch (m_frame.kind) {
    case FrameKind::Colour:
        std::memcpy(out, src, static_cast<size_t>(width) * 3);
        if (!m_channelCurves.empty()) {
            applyToneCurve(out);
        }
        break;
    case FrameKind::Gray:
        for (int x = 0; x < width; ++x, src += 3) {
            // The weights sum to 256, so >> 8 keeps a weighted average inside 0..255.
            out[x] = static_cast<uint8_t>((src[0] * 77 + src[1] * 150 + src[2] * 29) >> 8);
        }
        if (!m_grayCurve.empty()) {
            for (int x = 0; x < width; ++x) {
                out[x] = m_grayCurve[out[x]];
            }
        }
        break;
    case FrameKind::LineArt: {
        // SANE line art: a set bit is black.
        std::memset(out, 0, static_cast<size_t>(width + 7) / 8);
        for (int x = 0; x < width; ++x, src += 3) {
            int gray = (src[0] * 77 + src[1] * 150 + src[2] * 29) >> 8;
            if (!m_grayCurve.empty()) {
                gray = m_grayCurve[static_cast<size_t>(gray)];
            }
            // Pixels darker than the threshold, after the grey curve, become black.
            if (gray < m_frame.threshold) {
                out[x >> 3] |= static_cast<uint8_t>(0x80u >> (x & 7));
            }
        }
        break;
    }
    }
}

void PageRenderer::renderRow(int y, uint8_t* out)
{
    // The frame's row y lies originY rows down the page; the horizontal crop happens in convert.
    const int pageY = m_frame.originY + y;
    if (m_frame.skewDegrees != 0.0) {
        renderSkewedRow(pageY, m_pageRow.data());
    } else {
        renderPageRow(pageY, m_pageRow.data());
    }
    convert(m_pageRow.data(), out);
}

} // namespace tavsanesim

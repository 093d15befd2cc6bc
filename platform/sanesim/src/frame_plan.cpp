/*
 * Works out, from the device's options, which frames a single fed sheet produces, and the SANE
 * parameters of each frame. planSheet converts the paper and any custom area into pixels at the
 * set resolution. It then repeats one frame template for each side, each half and each colour
 * kind, in delivery order. kindsOf picks the colour kinds from the multi-output settings or the
 * colour mode. The fields for number, blankness, skew and tone curve keep their defaults here.
 */
#include "frame_plan.h"
#include "option_names.h"
#include "option_set.h"
#include "paper_sizes.h"

#include <algorithm>
#include <cmath>

namespace tavsanesim {

// Every frame is a single-pass last frame, so colour comes as interleaved RGB rather than separate
// planes.
SANE_Parameters FrameSpec::parameters() const
{
    SANE_Parameters params{};
    params.last_frame = SANE_TRUE;
    params.pixels_per_line = width;
    params.lines = height;
    switch (kind) {
    case FrameKind::Colour:
        params.format = SANE_FRAME_RGB;
        params.depth = 8;
        params.bytes_per_line = width * 3;
        break;
    case FrameKind::Gray:
        params.format = SANE_FRAME_GRAY;
        params.depth = 8;
        params.bytes_per_line = width;
        break;
    case FrameKind::LineArt:
        params.format = SANE_FRAME_GRAY;
        params.depth = 1;
        // Line art packs eight pixels per byte, rounded up: a width of 10 gives 2 bytes.
        params.bytes_per_line = (width + 7) / 8;
        break;
    }
    return params;
}

// There are 25.4 mm to the inch: 210 mm at 200 dpi is 1653.5 pixels, which rounds to 1654.
int mmToPixels(double mm, int dpi)
{
    return static_cast<int>(std::lround(mm * dpi / 25.4));
}

namespace {

std::vector<FrameKind> kindsOf(const OptionSet& options)
{
    const std::string mode = options.text(optname::kColourMode);
    // With multi-output on, the kinds come from the output-type text, in the order their words
    // appear. For example, the grey plus black-and-white type gives Gray then LineArt, because the
    // grey word comes first.
    if (options.word(optname::kMultiOutput) != SANE_FALSE) {
        const std::string type = options.text(optname::kMultiOutputType);
        std::vector<std::pair<size_t, FrameKind>> found;
        const std::pair<const char*, FrameKind> parts[] = {
            {"彩色", FrameKind::Colour}, {"灰度", FrameKind::Gray}, {"黑白", FrameKind::LineArt}};
        for (const auto& part : parts) {
            const size_t at = type.find(part.first);
            if (at != std::string::npos) {
                found.emplace_back(at, part.second);
            }
        }
        // Each part is matched by its byte offset in the text, so sorting by offset restores the
        // order in which the parts were written.
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<FrameKind> kinds;
        kinds.reserve(found.size());
        for (const auto& entry : found) {
            kinds.push_back(entry.second);
        }
        return kinds;
    }
    // The colour mode with the drop-red option set gives a grey frame as well as the colour frame.
    if (mode == kColourMode) {
        if (options.word(optname::kMultiOutputDropRed) != SANE_FALSE) {
            return {FrameKind::Colour, FrameKind::Gray};
        }
        return {FrameKind::Colour};
    }
    // Any other mode, including the grey plus black-and-white mode, gives a single frame, which is
    // line art only in the black-and-white mode.
    return {mode == kLineArtMode ? FrameKind::LineArt : FrameKind::Gray};
}

} // namespace

// Frames are ordered by side, then half, then kind. A duplex, split sheet with two kinds gives 8
// frames: front left in both kinds, front right in both, then the same for the back.
std::vector<FrameSpec> planSheet(const OptionSet& options)
{
    const PaperSize paper = findPaper(options.text(optname::kPaper));
    FrameSpec base;
    base.dpi = options.word(optname::kResolution);
    base.pageWidth = mmToPixels(paper.widthMm, base.dpi);
    base.pageHeight = mmToPixels(paper.heightMm, base.dpi);
    base.threshold = options.word(optname::kThreshold);
    int left = 0;
    int top = 0;
    int right = base.pageWidth;
    int bottom = base.pageHeight;
    // Each edge of the custom area is clamped to the paper, so an edge beyond the paper lands on
    // the paper's border.
    if (options.word(optname::kCustomArea) != SANE_FALSE) {
        left = std::clamp(mmToPixels(SANE_UNFIX(options.word(optname::kAreaLeft)), base.dpi), 0,
                          right);
        top = std::clamp(mmToPixels(SANE_UNFIX(options.word(optname::kAreaTop)), base.dpi), 0,
                         bottom);
        right = std::clamp(mmToPixels(SANE_UNFIX(options.word(optname::kAreaRight)), base.dpi), 0,
                           right);
        bottom = std::clamp(mmToPixels(SANE_UNFIX(options.word(optname::kAreaBottom)), base.dpi), 0,
                            bottom);
    }
    const bool split = options.word(optname::kSplit) != SANE_FALSE;
    // Splitting needs at least 2 columns so that each half keeps a pixel. An inverted or empty
    // area plans no frames.
    if (right - left < (split ? 2 : 1) || bottom - top < 1) {
        return {};
    }
    const std::string page = options.text(optname::kPage);
    // Only the duplex page text gives two sides; simplex and fold give one.
    const int sides = page == "双面" ? 2 : 1;
    // Split has no effect on a folded page.
    const int halves = split && page != kFoldPage ? 2 : 1;
    const std::vector<FrameKind> kinds = kindsOf(options);

    std::vector<FrameSpec> frames;
    for (int side = 0; side < sides; ++side) {
        for (int half = 0; half < halves; ++half) {
            for (FrameKind kind : kinds) {
                FrameSpec frame = base;
                frame.kind = kind;
                frame.backSide = side == 1;
                // An odd width gives the extra column to the right half: a width of 5 splits into
                // 2 and 3, starting at left and at left + 2.
                const int halfWidth = (right - left) / 2;
                frame.originX = half == 1 ? left + halfWidth : left;
                frame.width =
                    halves == 1 ? right - left : (half == 0 ? halfWidth : right - left - halfWidth);
                frame.originY = top;
                frame.height = bottom - top;
                frames.push_back(frame);
            }
        }
    }
    return frames;
}

} // namespace tavsanesim

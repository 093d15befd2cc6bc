/*
 * Writes a GIF through giflib into an OutputFile, one frame at a time. open() writes the screen
 * descriptor for the canvas and, for animations, the loop extension; each addFrame() indexes the
 * image, then writes an optional graphics control block, an image descriptor with its own local
 * colour table, and the pixel rows; close() writes the trailer and frees the giflib handle. A
 * failed giflib call in open() or addFrame() sets m_failed, after which addFrame refuses work and
 * close reports a format error. The OutputFile's own failure flag decides between a write error
 * and a format error.
 */
#include "gif_encoder.h"

#include "gif_palette.h"
#include "output_file.h"

#include <memory>

namespace nyimgfmt {
namespace {

// GIF's frames and canvas are measured in 16 bits.
constexpr NyUInt kMaxGifSide = 65535;

// giflib's write callback: the bytes go to the OutputFile given as user data in open(), and
// returning 0 instead of length makes giflib treat the write as failed.
int writeToOutput(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<OutputFile*>(gif->UserData);
    out->write(data, static_cast<size_t>(length));
    return out->failed() ? 0 : length;
}

struct ColorMapDestroyer
{
    // Frees maps made by GifMakeMapObject, so a map is released however addFrame returns.
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMapHolder = std::unique_ptr<ColorMapObject, ColorMapDestroyer>;

// giflib takes colour tables of 2, 4, ... 256 entries.
ColorMapHolder colourMapOf(const IndexedFrame& frame)
{
    // Rounds the palette size up to a power of two, at least 2: 3 entries give 4, 129 give 256,
    // and a single entry still gives 2; the entries added are black.
    int size = 2;
    while (size < static_cast<int>(frame.palette.size()))
        size *= 2;
    std::vector<GifColorType> colours(frame.palette);
    colours.resize(size, GifColorType{0, 0, 0});
    return ColorMapHolder(GifMakeMapObject(size, colours.data()));
}

bool putLoopForever(GifFileType* gif)
{
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                               'P', 'E', '2', '.', '0'};
    static const GifByteType kLoop[] = {1, 0, 0};
    // The && chain stops at the first giflib call that fails, so a partly written extension gives
    // false and open() marks the encoder failed.
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

} // namespace

GifEncoder::~GifEncoder()
{
    // Frees the handle when close() was never reached; the result is not looked at, so errors only
    // come out through close().
    if (m_gif != nullptr)
        EGifCloseFile(m_gif, nullptr);
}

NyResult GifEncoder::open(NyUInt canvasWidth, NyUInt canvasHeight, bool animated)
{
    if (canvasWidth == 0 || canvasHeight == 0)
        return NYBASE_ERR_INVALIDARG;
    // Larger canvases are refused before any byte is written.
    if (canvasWidth > kMaxGifSide || canvasHeight > kMaxGifSide)
        return NYIMGFMT_ERR_TOOLARGE;
    int error = 0;
    // m_gif is kept even when the steps below fail, so close() or the destructor still frees it.
    m_gif = EGifOpen(&m_out, writeToOutput, &error);
    if (m_gif == nullptr)
        return error == E_GIF_ERR_NOT_ENOUGH_MEM ? NYBASE_ERR_OUTOFMEMORY : NYIMGFMT_ERR_FORMAT;
    m_canvasWidth = canvasWidth;
    m_canvasHeight = canvasHeight;
    m_animated = animated;
    // Asks for the GIF89a header, the version the graphics control and application extensions
    // belong to.
    EGifSetGifVersion(m_gif, true);
    // Colour resolution 8, background index 0 and no global colour table: every frame brings its
    // own local table.
    if (EGifPutScreenDesc(m_gif, static_cast<int>(canvasWidth), static_cast<int>(canvasHeight), 8,
                          0, nullptr) != GIF_OK ||
        (animated && !putLoopForever(m_gif))) {
        m_failed = true;
        return m_out.failed() ? NYIMGFMT_ERR_WRITE : NYIMGFMT_ERR_FORMAT;
    }
    return NYBASE_ERR_OK;
}

NyResult GifEncoder::addFrame(NyImage image, NyUInt delayMs, NyUInt transparentColor)
{
    if (image == nullptr)
        return NYBASE_ERR_INVALIDARG;
    // A failed open() leaves m_gif set but m_failed true, and a closed encoder has m_gif null;
    // both are refused here.
    if (m_gif == nullptr || m_failed)
        return NYIMGFMT_ERR_STATE;
    NyImageRoi roi{};
    NyBase_GetImageROI(image, &roi);
    // Only the size of the region of interest is compared with the canvas; the frame is always
    // placed at the top-left corner.
    if (roi.right - roi.left > m_canvasWidth || roi.bottom - roi.top > m_canvasHeight)
        return NYBASE_ERR_INVALIDARG;
    IndexedFrame frame;
    if (const NyResult indexed = indexFrame(image, transparentColor, &frame))
        return indexed;
    ColorMapHolder colours = colourMapOf(frame);
    if (!colours)
        return NYBASE_ERR_OUTOFMEMORY;

    bool written = true;
    // A still image needs the control block only to name its transparent index.
    if (m_animated || frame.transparentIndex != NO_TRANSPARENT_COLOR) {
        GraphicsControlBlock control{};
        // Animated frames have their area cleared to the background before the next one is drawn.
        control.DisposalMode = m_animated ? DISPOSE_BACKGROUND : DISPOSAL_UNSPECIFIED;
        control.UserInputFlag = false;
        // Milliseconds are rounded to the nearest hundredth of a second: 25 ms gives (25 + 5) / 10
        // = 3, 24 ms gives 2, and 0 gives 0.
        control.DelayTime = m_animated ? static_cast<int>((delayMs + 5) / 10) : 0;
        control.TransparentColor = frame.transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        written = EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                                   extension) == GIF_OK;
    }
    // Position 0,0, not interlaced, with the frame's own colour table; only tried when the control
    // block, if any, went through.
    written =
        written && EGifPutImageDesc(m_gif, 0, 0, static_cast<int>(frame.width),
                                    static_cast<int>(frame.height), false, colours.get()) == GIF_OK;
    // Rows go one by one from the top, as IndexedFrame stores them; the loop stops at the first
    // failure.
    for (NyUInt y = 0; written && y < frame.height; ++y) {
        GifPixelType* row = frame.indices.data() + static_cast<size_t>(y) * frame.width;
        written = EGifPutLine(m_gif, row, static_cast<int>(frame.width)) == GIF_OK;
    }
    if (!written) {
        m_failed = true;
        return m_out.failed() ? NYIMGFMT_ERR_WRITE : NYIMGFMT_ERR_FORMAT;
    }
    // Counted only once the whole frame is written; close() needs at least one.
    ++m_frames;
    return NYBASE_ERR_OK;
}

NyResult GifEncoder::close()
{
    if (m_gif == nullptr)
        return NYIMGFMT_ERR_STATE;
    // Writes the trailer and frees the handle whatever the outcome; m_gif is cleared at once so
    // the destructor does not free it again and a second close() gets a state error.
    const int closed = EGifCloseFile(m_gif, nullptr);
    m_gif = nullptr;
    // A sink failure is reported first, then any giflib failure, and only then a file with no
    // frames.
    if (m_out.failed())
        return NYIMGFMT_ERR_WRITE;
    if (closed != GIF_OK || m_failed)
        return NYIMGFMT_ERR_FORMAT;
    return m_frames == 0 ? NYIMGFMT_ERR_STATE : NYBASE_ERR_OK;
}

} // namespace nyimgfmt

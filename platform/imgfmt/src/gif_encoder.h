// GIF files written a frame at a time: a still image or an animation that
// loops for ever. The animated-GIF writer uses it as the single-image save
// does.
#ifndef NYIMGFMT_GIF_ENCODER_H
#define NYIMGFMT_GIF_ENCODER_H

#include "NyImgFmt.h"

#include <gif_lib.h>

namespace nyimgfmt {

class OutputFile;

class GifEncoder
{
public:
    // out must outlive the encoder; it is committed by the caller after close().
    explicit GifEncoder(OutputFile& out) : m_out(out) {}
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // The canvas every frame is drawn on, from its top-left corner.
    NyResult open(NyUInt canvasWidth, NyUInt canvasHeight, bool animated);
    // A frame no larger than the canvas; delayMs counts for animations only.
    NyResult addFrame(NyImage image, NyUInt delayMs, NyUInt transparentColor);
    NyResult close();

private:
    OutputFile& m_out;
    GifFileType* m_gif = nullptr;
    NyUInt m_canvasWidth = 0;
    NyUInt m_canvasHeight = 0;
    bool m_animated = false;
    bool m_failed = false;
    NyUInt m_frames = 0;
};

} // namespace nyimgfmt

#endif // NYIMGFMT_GIF_ENCODER_H

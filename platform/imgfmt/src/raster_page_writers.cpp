/*
 * Adapts the TIFF and GIF encoders to the PageWriter interface so several images can be saved into
 * one file, and picks the multi-page writer for a codec. Each writer owns an OutputFile and an
 * encoder built on it. open() opens the file and then the encoder, addPage() passes each image on,
 * and close() finishes the encoder and then commits the file, discarding it instead on any
 * failure. The GIF writer also tracks the largest page and patches that size into the header once
 * the encoder has closed. openWriter() hands a writer to the caller only once it has opened.
 */
#include "raster_page_writers.h"

#include "gif_encoder.h"
#include "output_file.h"
#include "tiff_encoder.h"

#include <algorithm>
#include <cstdio>

namespace nyimgfmt {
namespace {

class TiffPageWriter final : public PageWriter
{
public:
    // The file is opened before the encoder, since the encoder writes into m_file; if the file
    // fails to open, the encoder is never opened.
    NyResult open(const std::string& path)
    {
        if (const NyResult opened = m_file.open(path)) {
            return opened;
        }
        return m_encoder.open();
    }

    NyResult addPage(NyImage image, const NyImgFmtSaveInfo& info) override
    {
        return m_encoder.addPage(image, tiffOptionsFrom(info));
    }

    NyResult close() override
    {
        // A TIFF with no directory is not written: closing before any page was added discards the
        // file and reports a state error.
        if (m_encoder.pageCount() == 0) {
            m_file.discard();
            return NYIMGFMT_ERR_STATE;
        }
        // The encoder is closed before the file is committed, and if closing fails the file is
        // discarded rather than committed.
        if (const NyResult closed = m_encoder.close()) {
            m_file.discard();
            return closed;
        }
        return m_file.commit();
    }

private:
    OutputFile m_file;
    // Declared after m_file, so the file is constructed before the encoder built on it and
    // destroyed after it.
    TiffEncoder m_encoder{m_file};
};

// The logical screen is written first, before the pages' sizes are known:
// the encoder takes the largest canvas GIF allows, and close() writes the
// size of the largest page over it.
class GifPageWriter final : public PageWriter
{
public:
    NyResult open(const std::string& path)
    {
        if (const NyResult opened = m_file.open(path)) {
            return opened;
        }
        return m_encoder.open(kMaxCanvasSide, kMaxCanvasSide, true);
    }

    NyResult addPage(NyImage image, const NyImgFmtSaveInfo&) override
    {
        NyImageRoi roi{};
        // The ROI gives the page's size; a null image, or one whose ROI can't be read, is rejected
        // before the encoder sees it.
        if (image == nullptr || NyBase_GetImageROI(image, &roi) != NYBASE_ERR_OK) {
            return NYBASE_ERR_INVALIDARG;
        }
        const NyResult added =
            m_encoder.addFrame(image, kGifPageDelayMs, NYIMGFMT_GIF_NO_TRANSPARENCY);
        // Only frames the encoder accepted count towards the canvas; e.g. pages of 800x600 and
        // 640x900 leave an 800x900 canvas.
        if (added == NYBASE_ERR_OK) {
            m_width = std::max(m_width, roi.right - roi.left);
            m_height = std::max(m_height, roi.bottom - roi.top);
        }
        return added;
    }

    NyResult close() override
    {
        // The canvas size is patched only after the encoder has finished, so it overwrites the
        // maximal size the encoder put in the header.
        if (const NyResult closed = m_encoder.close()) {
            m_file.discard();
            return closed;
        }
        if (const NyResult sized = writeCanvasSize()) {
            m_file.discard();
            return sized;
        }
        return m_file.commit();
    }

private:
    static constexpr NyUInt kMaxCanvasSide = 65535;
    // "GIF89a", then the canvas width and height, 16 bits little-endian.
    static constexpr int64_t kCanvasSizeOffset = 6;

    NyResult writeCanvasSize()
    {
        // Little-endian 16-bit fields: a width of 800 (0x320) becomes the bytes 0x20, 0x03.
        const uint8_t size[4] = {
            static_cast<uint8_t>(m_width & 0xFF), static_cast<uint8_t>(m_width >> 8),
            static_cast<uint8_t>(m_height & 0xFF), static_cast<uint8_t>(m_height >> 8)};
        int64_t position = 0;
        // Seeks back to the width field of the header; a failed seek counts as a write error.
        if (!m_file.seek(kCanvasSizeOffset, SEEK_SET, &position)) {
            return NYIMGFMT_ERR_WRITE;
        }
        m_file.write(size, sizeof size);
        // The outcome of the write is read through failed() rather than from a return value.
        return m_file.failed() ? NYIMGFMT_ERR_WRITE : NYBASE_ERR_OK;
    }

    OutputFile m_file;
    GifEncoder m_encoder{m_file};
    NyUInt m_width = 0;
    NyUInt m_height = 0;
};

template <typename Writer>
NyResult openWriter(const std::string& path, std::unique_ptr<PageWriter>* writer)
{
    // The writer is built and opened before *writer is set, so on failure the caller's pointer is
    // left as it was and the half-opened writer is destroyed here.
    auto created = std::make_unique<Writer>();
    if (const NyResult opened = created->open(path)) {
        return opened;
    }
    *writer = std::move(created);
    return NYBASE_ERR_OK;
}

} // namespace

NyResult openTiffPageWriter(const std::string& path, std::unique_ptr<PageWriter>* writer)
{
    return openWriter<TiffPageWriter>(path, writer);
}

NyResult openGifPageWriter(const std::string& path, std::unique_ptr<PageWriter>* writer)
{
    return openWriter<GifPageWriter>(path, writer);
}

PageWriterOpener pageWriterOpenerOf(const FormatCodec& codec)
{
    // A codec's own opener takes precedence; the TIFF and GIF cases below apply only when the
    // codec's table entry leaves it null.
    if (codec.openWriter != nullptr) {
        return codec.openWriter;
    }
    switch (codec.type) {
    case NYIMGFMT_TYPE_TIFF:
        return openTiffPageWriter;
    case NYIMGFMT_TYPE_GIF:
        return openGifPageWriter;
    default:
        // Formats with neither an opener of their own nor a case here have no multi-page writer.
        return nullptr;
    }
}

} // namespace nyimgfmt

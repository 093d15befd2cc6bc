// GIF through giflib: every frame is a page of its own size. The files
// store no resolution.
#include "gif_encoder.h"
#include "output_file.h"
#include "raster_codecs.h"
#include "source_pixels.h"

#include <cstring>
#include <gif_lib.h>

namespace nyimgfmt {
namespace {

// Pages past this are not offered: each frame costs memory for its palette,
// and a small file can hold millions of tiny frames.
constexpr size_t kMaxFrames = 10000;

// The file's bytes and the read position for giflib's input callback.
struct MemorySource
{
    const std::vector<uint8_t>* data;
    size_t position;
};

// Copies at most what remains, and nothing for a negative length. A short count tells giflib the
// data ran out. position never passes the size, so available cannot wrap.
int readFromMemory(GifFileType* gif, GifByteType* out, int length)
{
    auto* source = static_cast<MemorySource*>(gif->UserData);
    const size_t available = source->data->size() - source->position;
    const size_t count = length < 0 ? 0 : std::min(static_cast<size_t>(length), available);
    std::memcpy(out, source->data->data() + source->position, count);
    source->position += count;
    return static_cast<int>(count);
}

struct GifCloser
{
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifHolder = std::unique_ptr<GifFileType, GifCloser>;

// Accepts either six-byte GIF version stamp.
bool matchesGif(const uint8_t* head, size_t size)
{
    return size >= 6 &&
           (std::memcmp(head, GIF87_STAMP, 6) == 0 || std::memcmp(head, GIF89_STAMP, 6) == 0);
}

// What a frame's descriptor tells, gathered without decoding its pixels.
struct Frame
{
    int width = 0;
    int height = 0;
    bool interlaced = false;
    std::vector<GifColorType> palette;
    int transparentIndex = NO_TRANSPARENT_COLOR;
    PageFacts facts;
};

// Judges the whole palette, used entries or not. A transparent index gives RGBA, and any entry
// with unequal channels gives RGB. Otherwise, entries that are all 0 or 255 give BINARY and the
// rest give GRAY. For example, {0,0,0},{255,255,255} is binary; adding {128,128,128} makes it
// gray.
NyUInt paletteType(const Frame& frame)
{
    if (frame.transparentIndex != NO_TRANSPARENT_COLOR)
        return NYBASE_IMGTYPE_RGBA;
    bool bilevel = true;
    for (const GifColorType& c : frame.palette) {
        if (c.Red != c.Green || c.Green != c.Blue)
            return NYBASE_IMGTYPE_RGB;
        bilevel = bilevel && (c.Red == 0 || c.Red == 255);
    }
    return bilevel ? NYBASE_IMGTYPE_BINARY : NYBASE_IMGTYPE_GRAY;
}

// Walks the records of a GIF file: extensions are read, frames described
// and their compressed data skipped until the wanted one.
class RecordWalker
{
public:
    // The walker reads data in place, so data must outlive it.
    explicit RecordWalker(const std::vector<uint8_t>& data) : m_source{&data, 0} {}

    bool open()
    {
        int error = 0;
        m_gif.reset(DGifOpen(&m_source, readFromMemory, &error));
        return m_gif != nullptr;
    }

    // Moves to the next frame's descriptor; false at the end or on damage.
    bool nextFrame(Frame* frame)
    {
        GifFileType* gif = m_gif.get();
        // A graphics control extension read in this call applies to the image descriptor that
        // follows it.
        int transparent = NO_TRANSPARENT_COLOR;
        for (;;) {
            GifRecordType record = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(gif, &record) != GIF_OK)
                return false;
            if (record == TERMINATE_RECORD_TYPE)
                return false;
            if (record == EXTENSION_RECORD_TYPE) {
                if (!readExtension(&transparent))
                    return false;
                continue;
            }
            if (record != IMAGE_DESC_RECORD_TYPE)
                return false;
            if (DGifGetImageDesc(gif) != GIF_OK)
                return false;
            return describe(transparent, frame);
        }
    }

    // Passes over the compressed data of the current frame.
    bool skipFrameData()
    {
        // Reads code blocks until giflib returns a null block, which ends the frame's data.
        int codeSize = 0;
        GifByteType* block = nullptr;
        if (DGifGetCode(m_gif.get(), &codeSize, &block) != GIF_OK)
            return false;
        while (block != nullptr) {
            if (DGifGetCodeNext(m_gif.get(), &block) != GIF_OK)
                return false;
        }
        return true;
    }

    // Reads one row of palette indices; line must hold exactly the frame's width.
    bool readLine(std::vector<GifPixelType>& line)
    {
        return DGifGetLine(m_gif.get(), line.data(), static_cast<int>(line.size())) == GIF_OK;
    }

private:
    // Only a graphics control block of at least four bytes is parsed. Every sub-block is still
    // consumed so the next record type is read from the right place.
    bool readExtension(int* transparent)
    {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(m_gif.get(), &code, &block) != GIF_OK)
            return false;
        if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
            GraphicsControlBlock control{};
            if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                *transparent = control.TransparentColor;
        }
        while (block != nullptr) {
            if (DGifGetExtensionNext(m_gif.get(), &block) != GIF_OK)
                return false;
        }
        return true;
    }

    // A local colour map wins over the global one. A frame with no map, no colours or a zero size
    // is refused. A transparent index outside the palette is dropped.
    bool describe(int transparent, Frame* frame) const
    {
        const GifFileType* gif = m_gif.get();
        const GifImageDesc& desc = gif->Image;
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        if (map == nullptr || map->ColorCount <= 0 || desc.Width <= 0 || desc.Height <= 0)
            return false;
        frame->width = desc.Width;
        frame->height = desc.Height;
        frame->interlaced = desc.Interlace;
        frame->palette.assign(map->Colors, map->Colors + map->ColorCount);
        frame->transparentIndex =
            transparent >= 0 && transparent < map->ColorCount ? transparent : NO_TRANSPARENT_COLOR;
        frame->facts.width = static_cast<NyUInt>(desc.Width);
        frame->facts.height = static_cast<NyUInt>(desc.Height);
        frame->facts.type = paletteType(*frame);
        return true;
    }

    MemorySource m_source;
    GifHolder m_gif;
};

// Indices past the palette are clamped to its last entry. Binary rows pack eight pixels per byte,
// highest bit first; x = 10 touches byte 1 with mask 0x20. In RGBA, the transparent index gets
// alpha 0 and every other index 255.
void storePixels(const Frame& frame, const std::vector<GifPixelType>& line, NyByte* out)
{
    const size_t last = frame.palette.size() - 1;
    for (size_t x = 0; x < static_cast<size_t>(frame.width); ++x) {
        const size_t index = line[x] > last ? last : line[x];
        const GifColorType& c = frame.palette[index];
        switch (frame.facts.type) {
        case NYBASE_IMGTYPE_BINARY:
            if (c.Red != 0)
                out[x / 8] |= static_cast<NyByte>(0x80u >> (x % 8));
            else
                out[x / 8] &= static_cast<NyByte>(~(0x80u >> (x % 8)));
            break;
        case NYBASE_IMGTYPE_GRAY:
            out[x] = c.Red;
            break;
        case NYBASE_IMGTYPE_RGB:
            out[3 * x] = c.Red;
            out[3 * x + 1] = c.Green;
            out[3 * x + 2] = c.Blue;
            break;
        default:
            out[4 * x] = c.Red;
            out[4 * x + 1] = c.Green;
            out[4 * x + 2] = c.Blue;
            out[4 * x + 3] = static_cast<int>(index) == frame.transparentIndex ? 0 : 255;
            break;
        }
    }
}

// open walks the file once and keeps each frame's descriptor. Since giflib reads sequentially,
// decode walks again from the start to reach its frame.
class GifPages final : public PageReader
{
public:
    explicit GifPages(FileBytesPtr file) : m_file(std::move(file)) {}

    // Stops at kMaxFrames, at the end, or at damage, keeping the frames found before it; a file
    // with no whole frame is an error.
    NyResult open()
    {
        RecordWalker walker(m_file->data);
        if (!walker.open())
            return NYBASE_ERR_FILEERROR;
        Frame frame;
        // A frame whose data is cut short ends the list of pages.
        while (m_frames.size() < kMaxFrames && walker.nextFrame(&frame) && walker.skipFrameData())
            m_frames.push_back(frame);
        return m_frames.empty() ? NYBASE_ERR_FILEERROR : NYBASE_ERR_OK;
    }

    NyUInt pageCount() const override { return static_cast<NyUInt>(m_frames.size()); }

    NyResult measure(NyUInt page, PageFacts* facts) override
    {
        *facts = m_frames[page].facts;
        return NYBASE_ERR_OK;
    }

    // The decoded size is checked before any walking. Earlier frames are passed over, then the
    // image is made with the requested origin, defaulting to top. Resolution comes from the stored
    // facts, since GIF stores none.
    NyResult decode(NyUInt page, const PageRequest& request, ImageHolder* image) override
    {
        const Frame& frame = m_frames[page];
        const PageFacts& facts = frame.facts;
        if (const NyResult sized =
                checkDecodedSize(facts.width, facts.height, facts.type, m_file->data.size()))
            return sized;
        RecordWalker walker(m_file->data);
        if (!walker.open())
            return NYBASE_ERR_FILEERROR;
        Frame current;
        for (NyUInt skipped = 0; skipped < page; ++skipped) {
            if (!walker.nextFrame(&current) || !walker.skipFrameData())
                return NYBASE_ERR_FILEERROR;
        }
        if (!walker.nextFrame(&current))
            return NYBASE_ERR_FILEERROR;
        const NyUInt origin = request.origin != 0 ? request.origin : NYBASE_IMGORIGIN_TOP;
        if (const NyResult made = createImage(facts.width, facts.height, facts.type, origin,
                                              facts.xDpi, facts.yDpi, image))
            return made;
        const PixelRows rows = pixelRows(image->get());
        std::vector<GifPixelType> line(facts.width);
        // Interlaced frames come in four passes over the rows.
        static const NyUInt kStart[] = {0, 4, 2, 1};
        static const NyUInt kStep[] = {8, 8, 4, 2};
        const int passes = frame.interlaced ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const NyUInt start = frame.interlaced ? kStart[pass] : 0;
            const NyUInt step = frame.interlaced ? kStep[pass] : 1;
            for (NyUInt y = start; y < facts.height; y += step) {
                if (!walker.readLine(line))
                    return NYBASE_ERR_FILEERROR;
                storePixels(frame, line, rows.row(y));
            }
        }
        return NYBASE_ERR_OK;
    }

private:
    FileBytesPtr m_file;
    std::vector<Frame> m_frames;
};

// The reader is handed out only after its frame scan succeeds.
NyResult openGifReader(FileBytesPtr file, std::unique_ptr<PageReader>* reader)
{
    auto pages = std::make_unique<GifPages>(std::move(file));
    if (const NyResult opened = pages->open())
        return opened;
    *reader = std::move(pages);
    return NYBASE_ERR_OK;
}

// Writes the image's region of interest as a single frame without a transparent colour.
NyResult writeGif(NyImage image, const NyImgFmtSaveInfo&, const std::string&, OutputFile& out)
{
    NyImageRoi roi{};
    NyBase_GetImageROI(image, &roi);
    GifEncoder encoder(out);
    if (const NyResult opened = encoder.open(roi.right - roi.left, roi.bottom - roi.top, false))
        return opened;
    if (const NyResult added = encoder.addFrame(image, 0, NYIMGFMT_GIF_NO_TRANSPARENCY))
        return added;
    return encoder.close();
}

// Ends with nullptr, as codecBySuffix expects.
const char* const kSuffixes[] = {"gif", nullptr};

} // namespace

// The codec record is a function-local static, built once on first use. Its reader entry loads the
// whole file before calling openGifReader.
const FormatCodec& gifCodec()
{
    static const FormatCodec codec{
        NYIMGFMT_TYPE_GIF, kSuffixes, matchesGif, openWholeFileReader<openGifReader>,
        writeGif,          nullptr,   nullptr};
    return codec;
}

} // namespace nyimgfmt

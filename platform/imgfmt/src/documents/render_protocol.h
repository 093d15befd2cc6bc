// What the library and its PDF renderer say to each other over a channel
// (message_channel.h). Both come from one build; the protocol number tells a
// renderer of another one.
//
// The library starts the renderer's executable once per process, as a
// zygote: it loads poppler and draws a small page, then forks one renderer
// for each open PDF, a spare one ahead of need. A renderer holds its
// document's descriptor, draws its pages into memory that the library shares
// with it, and ends when its channel closes or the library ends it.
#ifndef NYIMGFMT_DOCUMENTS_RENDER_PROTOCOL_H
#define NYIMGFMT_DOCUMENTS_RENDER_PROTOCOL_H

#include <cstdint>

namespace nyimgfmt::documents::render {

constexpr uint32_t kProtocol = 1;

// The executable, beside the code that starts it, and how it is started:
// with this one argument and the zygote's channel as this descriptor.
constexpr char kRendererName[] = "tavimgfmt-pdf-renderer";
constexpr char kZygoteArgument[] = "--zygote";
constexpr int kZygoteChannel = 3;
// The names the system lists a renderer under: forked ahead of need and
// waiting, then drawing a document's pages.
constexpr char kSpareName[] = "pdf-spare";
constexpr char kRendererProcessName[] = "pdf-renderer";

// To the zygote, with [the renderer's channel, the document]: fork a
// renderer for this document.
struct SpawnRequest
{
    uint32_t protocol = kProtocol;
};

// From the zygote, first on the renderer's channel, with [a pidfd of the
// renderer], by which the library ends it. The renderer itself waits for
// calls. The zygote hands a spare its channel and document with a
// SpawnRequest of its own.
struct Started
{
    uint32_t protocol = kProtocol;
};

enum class Call : uint32_t
{
    Open = 1,    // the document
    PageBox = 2, // a page's size
    Draw = 3,    // a page, with [its pixels]
};

struct Request
{
    Call call = Call::Open;
    uint32_t page = 0;
    double xDpi = 0;
    double yDpi = 0;
    // The pixels are width * height * (gray ? 1 : 3) bytes of shared memory,
    // rows top down without padding; the renderer leaves what it does not
    // draw white.
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t gray = 0;
};

struct Reply
{
    int32_t result = 0; // NyResult
    // Open:
    uint32_t pageCount = 0;
    uint32_t locked = 0;
    // PageBox: the crop box in points, and whether the page turns a quarter.
    uint32_t quarterTurned = 0;
    double width = 0;
    double height = 0;
};

// The renderer's heap (brk and private memory) while it answers a call: a
// margin for the document, its fonts, images and caches, and for a page it
// draws, room for each of its pixels: poppler's bitmap, its copy of it and
// whole images that a decoder holds at once. A page that needs more ends the
// renderer.
constexpr uint64_t kHeapMargin = 160ull << 20;
constexpr uint64_t kHeapPerPixel = 24;

constexpr uint64_t heapLimit(uint64_t pixels)
{
    return kHeapMargin + kHeapPerPixel * pixels;
}

} // namespace nyimgfmt::documents::render

#endif // NYIMGFMT_DOCUMENTS_RENDER_PROTOCOL_H

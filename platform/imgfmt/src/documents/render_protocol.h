// What the library and its PDF renderers say to each other over a channel
// (message_channel.h). Both come from one build; the protocol number tells a
// renderer of another one.
//
// The library starts the renderer's executable once per process, as a
// zygote: it loads poppler and qpdf and draws a small page, then forks the
// renderers, a spare one ahead of need. A renderer reads and draws one
// document at a time, from a descriptor the library hands it, into memory
// that the library shares with it; after a document closed cleanly the
// library may hand it the next one, unless its heap stayed large. A renderer
// ends when its channel closes, when the library ends it, or with the zygote.
#ifndef NYIMGFMT_DOCUMENTS_RENDER_PROTOCOL_H
#define NYIMGFMT_DOCUMENTS_RENDER_PROTOCOL_H

#include <cstdint>

namespace nyimgfmt::documents::render {

constexpr uint32_t kProtocol = 2;

// The executable, beside the code that starts it, and how it is started:
// with this one argument and the zygote's channel as this descriptor; the
// standard descriptors lead to /dev/null.
constexpr char kRendererName[] = "tavimgfmt-pdf-renderer";
constexpr char kZygoteArgument[] = "--zygote";
constexpr int kZygoteChannel = 3;
// The names the system lists a renderer under: forked ahead of need, holding
// a document, and kept for the next one.
constexpr char kSpareName[] = "pdf-spare";
constexpr char kRendererProcessName[] = "pdf-renderer";
constexpr char kIdleName[] = "pdf-idle";

// From the zygote, first on its channel: it runs, and speaks this protocol.
struct ZygoteStarted
{
    uint32_t protocol = kProtocol;
};

// To the zygote, with [the renderer's channel]: a renderer for it.
struct SpawnRequest
{
    uint32_t protocol = kProtocol;
};

// From the zygote, first on the renderer's channel, with [a pidfd of the
// renderer]. The renderer itself then waits for calls.
struct Started
{
    uint32_t protocol = kProtocol;
};

enum class Call : uint32_t
{
    Open = 1,      // the document, with [its descriptor]
    PageFacts = 2, // a page's size, and the image it shows when it is one
    Draw = 3,      // a page, with [its pixels]
    Close = 4,     // the document; answered by nothing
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

// Every call but Close is answered twice: Taken as soon as the renderer has
// it, then Answered. A renderer that goes before Taken went while it was not
// working on the call, which may then be made again.
enum class Stage : uint32_t
{
    Taken = 1,
    Answered = 2,
};

enum class Outcome : uint32_t
{
    Done = 1,
    Damaged = 2, // the document or page cannot be read
    Refused = 3, // a request the renderer cannot take, such as pixels too few
};

struct Reply
{
    Stage stage = Stage::Answered;
    Outcome outcome = Outcome::Done;
    // Open: the pages the page tree holds, or nothing for a locked document.
    uint32_t pageCount = 0;
    uint32_t locked = 0;
    // PageFacts: the crop box in points, and whether the page turns a quarter.
    uint32_t quarterTurned = 0;
    double width = 0;
    double height = 0;
    // PageFacts of a page that shows one image: its pixels and NYBASE_IMGTYPE_
    // type; 0 for other pages.
    uint32_t imageWidth = 0;
    uint32_t imageHeight = 0;
    uint32_t imageType = 0;
};

// The renderer's heap (brk and private memory) while it answers a call: a
// margin for the document, its fonts, images and caches, and for a page it
// draws, room for each of its pixels: poppler's bitmap, its copy of it and
// whole images that a decoder holds at once. A call that needs more ends the
// renderer.
constexpr uint64_t kHeapMargin = 160ull << 20;
constexpr uint64_t kHeapPerPixel = 24;

constexpr uint64_t heapLimit(uint64_t pixels)
{
    return kHeapMargin + kHeapPerPixel * pixels;
}

} // namespace nyimgfmt::documents::render

#endif // NYIMGFMT_DOCUMENTS_RENDER_PROTOCOL_H

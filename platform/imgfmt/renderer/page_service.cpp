/*
 * Serves a renderer's channel: servePages takes one request at a time, replies with stage Taken
 * before running it and with stage Answered after. Open reads the handed descriptor through its
 * /proc/self/fd name with both qpdf and poppler into the Session, which PageFacts and Draw then
 * read and Close drops. Draw raises the data limit to what its pixels need and lowers it back to
 * render::kHeapMargin afterwards. After a Close, an idle renderer ends if its heap is still large;
 * otherwise it trims the heap it kept once kIdleBeforeTrim passes with no request.
 */
#include "page_service.h"

#include "message_channel.h"
#include "pdf_structure.h"
#include "pixel_file.h"
#include "render_protocol.h"

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace nyimgfmt::renderer {
namespace {

using documents::Receipt;
using documents::UniqueFd;
namespace render = documents::render;

// A renderer idle this long after its document closed gives the memory it
// kept for the next one back to the system.
constexpr std::chrono::seconds kIdleBeforeTrim{2};
// A renderer whose heap is still this large once its document closed ends
// instead of taking another one, whose pages it might have too little room
// left for.
constexpr size_t kMostHeapToGoOn = render::kHeapMargin / 2;

// Only the soft limit changes, clipped to the hard limit unless that is unlimited. The hard limit
// stays as it was, so a later call can raise the soft limit again, as draw does after a page.
void limitHeap(uint64_t bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_DATA, &limit);
    limit.rlim_cur =
        limit.rlim_max == RLIM_INFINITY ? bytes : std::min<rlim_t>(bytes, limit.rlim_max);
    ::setrlimit(RLIMIT_DATA, &limit);
}

// A call that runs out of its memory leaves no core file.
void forbidCoreFiles()
{
    ::prctl(PR_SET_DUMPABLE, 0);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

// Counts memory taken from the system, both the main arena and mmapped blocks, so freed memory
// that malloc still keeps is counted as well.
size_t heapInUse()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return heap.arena + heap.hblkhd;
}

// The document a renderer holds: qpdf's reading of its structure, when qpdf
// could read it, and poppler's.
struct Session
{
    // Kept open while the session lives, since the /proc/self/fd name both libraries opened refers
    // to it.
    UniqueFd document;
    // Null when PdfStructure::read gave no structure; page counts and image facts then come from
    // poppler alone.
    std::unique_ptr<PdfStructure> structure;
    std::unique_ptr<poppler::document> pages;
};

render::Reply answered(render::Outcome outcome)
{
    render::Reply reply;
    reply.outcome = outcome;
    return reply;
}

// The page tree is checked before poppler walks it; a count that claims more
// pages than the tree holds gives only the pages that are there.
render::Reply open(UniqueFd document, Session* session)
{
    *session = Session();
    if (!document.valid()) {
        return answered(render::Outcome::Refused);
    }
    // A name of the descriptor: both libraries open a document by name.
    const std::string path = "/proc/self/fd/" + std::to_string(document.get());
    std::unique_ptr<PdfStructure> structure;
    // Only Damaged refuses the document; any other result goes on with poppler, with or without a
    // structure.
    if (PdfStructure::read(path, &structure) == PdfStructure::Read::Damaged) {
        return answered(render::Outcome::Damaged);
    }
    std::unique_ptr<poppler::document> pages(poppler::document::load_from_file(path));
    if (!pages) {
        return answered(render::Outcome::Damaged);
    }
    render::Reply reply;
    // A locked document answers with locked set and its page count left as the Reply default.
    if (pages->is_locked()) {
        reply.locked = 1;
    } else {
        const int count = pages->pages();
        if (count <= 0) {
            return answered(render::Outcome::Damaged);
        }
        reply.pageCount = static_cast<uint32_t>(count);
        // For example, poppler counting 10 pages over a tree that holds 7 gives a pageCount of 7.
        if (structure) {
            reply.pageCount =
                static_cast<uint32_t>(std::min<size_t>(reply.pageCount, structure->pageCount()));
        }
    }
    *session = Session{std::move(document), std::move(structure), std::move(pages)};
    return reply;
}

std::unique_ptr<poppler::page> pageOf(const Session& session, uint32_t page)
{
    // Checks against poppler's own count, treating a negative count as 0, and gives null for a
    // locked document.
    if (!session.pages || session.pages->is_locked() ||
        page >= static_cast<uint32_t>(std::max(0, session.pages->pages()))) {
        return nullptr;
    }
    return std::unique_ptr<poppler::page>(session.pages->create_page(static_cast<int>(page)));
}

render::Reply pageFacts(const Session& session, uint32_t page)
{
    const std::unique_ptr<poppler::page> found = pageOf(session, page);
    if (!found) {
        return answered(render::Outcome::Damaged);
    }
    render::Reply reply;
    const poppler::rectf box = found->page_rect(poppler::crop_box);
    const auto orientation = found->orientation();
    // Landscape and seascape pages are the ones turned a quarter; portrait and upside-down are
    // not.
    reply.quarterTurned =
        orientation == poppler::page::landscape || orientation == poppler::page::seascape ? 1 : 0;
    reply.width = box.width();
    reply.height = box.height();
    if (session.structure) {
        // Image facts are set only when qpdf read the structure and soleImage finds an image for
        // the page.
        if (const std::optional<ImageFacts> image = session.structure->soleImage(page)) {
            reply.imageWidth = image->width;
            reply.imageHeight = image->height;
            reply.imageType = image->type;
        }
    }
    return reply;
}

// The rendered rows into the library's pixel file; what the renderer left
// short stays white.
bool writePage(int file, const poppler::image& rendered, size_t channels,
               const render::Request& request)
{
    // Example: a gray request 100 wide with a render 98 wide gives rowBytes 100 and drawnBytes 98.
    // Each row is then copied over a white row, so its last 2 bytes stay white. Rows below the
    // render's height are written white at the end.
    const size_t rowBytes = size_t{request.width} * channels;
    const size_t drawnRows =
        std::min<size_t>(request.height, static_cast<size_t>(std::max(0, rendered.height())));
    const size_t drawnBytes =
        std::min(rowBytes, static_cast<size_t>(std::max(0, rendered.width())) * channels);
    const auto* source = reinterpret_cast<const uint8_t*>(rendered.const_data());
    const auto stride = static_cast<size_t>(rendered.bytes_per_row());
    const std::vector<uint8_t> white(rowBytes, 0xFF);
    bool written = true;
    // When the render is at least as wide as requested, all drawn rows go out in one call, read at
    // the render's own stride.
    if (drawnBytes == rowBytes) {
        written = documents::writeRows(file, 0, source, stride, rowBytes, drawnRows);
    } else {
        std::vector<uint8_t> row = white;
        for (size_t y = 0; y < drawnRows && written; ++y) {
            std::memcpy(row.data(), source + y * stride, drawnBytes);
            written = documents::writeRows(file, y, row.data(), 0, rowBytes, 1);
        }
    }
    return written && documents::writeRows(file, drawnRows, white.data(), 0, rowBytes,
                                           request.height - drawnRows);
}

render::Reply draw(const Session& session, const render::Request& request,
                   const UniqueFd& pixelFile)
{
    // Example: a 100 by 50 colour request needs a pixel file of at least 15000 bytes. The product
    // is taken in 64 bits, so two 32-bit sides cannot overflow it.
    const size_t channels = request.gray != 0 ? 1 : 3;
    const uint64_t pixels = uint64_t{request.width} * request.height;
    if (!pixelFile.valid() || pixels == 0 ||
        documents::pixelFileSize(pixelFile.get()) < pixels * channels ||
        !std::isfinite(request.xDpi) || !std::isfinite(request.yDpi)) {
        return answered(render::Outcome::Refused);
    }
    const std::unique_ptr<poppler::page> page = pageOf(session, request.page);
    if (!page) {
        return answered(render::Outcome::Damaged);
    }
    // The bound depends on the page's pixel count. It goes back to the margin whether drawing
    // worked or not.
    limitHeap(render::heapLimit(pixels));
    poppler::page_renderer renderer;
    renderer.set_render_hints(poppler::page_renderer::antialiasing |
                              poppler::page_renderer::text_antialiasing);
    renderer.set_image_format(request.gray != 0 ? poppler::image::format_gray8
                                                : poppler::image::format_rgb24);
    render::Reply reply;
    // Draws the region from 0,0 of the requested width and height at the requested resolution.
    const poppler::image rendered =
        renderer.render_page(page.get(), request.xDpi, request.yDpi, 0, 0,
                             static_cast<int>(request.width), static_cast<int>(request.height));
    // A render that fails answers Damaged; a failed write to the pixel file answers Refused.
    if (!rendered.is_valid()) {
        reply.outcome = render::Outcome::Damaged;
    } else if (!writePage(pixelFile.get(), rendered, channels, request)) {
        reply.outcome = render::Outcome::Refused;
    }
    limitHeap(render::kHeapMargin);
    return reply;
}

render::Reply answer(Session& session, const render::Request& request,
                     std::vector<UniqueFd>& handed)
{
    // The first handed descriptor, if any, is the document for Open and the pixel file for Draw.
    UniqueFd descriptor = handed.empty() ? UniqueFd() : std::move(handed.front());
    switch (request.call) {
    case render::Call::Open:
        ::prctl(PR_SET_NAME, render::kRendererProcessName);
        return open(std::move(descriptor), &session);
    case render::Call::PageFacts:
        return pageFacts(session, request.page);
    case render::Call::Draw:
        return draw(session, request, descriptor);
    // A call this renderer does not know ends the process.
    default:
        ::_exit(0);
    }
}

bool send(int channel, render::Reply reply, render::Stage stage)
{
    reply.stage = stage;
    return documents::sendMessage(channel, &reply, sizeof reply);
}

} // namespace

void servePages(UniqueFd channel)
{
    // Set before any request, so every call runs under the margin and leaves no core file.
    forbidCoreFiles();
    limitHeap(render::kHeapMargin);
    Session session;
    // Set while the renderer, idle, still keeps what its last document took.
    bool keepsHeap = false;
    for (;;) {
        render::Request request;
        std::vector<UniqueFd> handed;
        // A deadline is set only while kept heap waits to be trimmed; otherwise none is passed.
        std::optional<documents::Deadline> trimAt;
        if (keepsHeap) {
            trimAt = std::chrono::steady_clock::now() + kIdleBeforeTrim;
        }
        const Receipt receipt =
            documents::receiveMessage(channel.get(), &request, sizeof request, &handed, trimAt);
        if (receipt == Receipt::TimedOut) {
            ::malloc_trim(0);
            keepsHeap = false;
            continue;
        }
        // Anything other than a message, a closed channel among them, ends the renderer.
        if (receipt != Receipt::Message) {
            ::_exit(0);
        }
        if (request.call == render::Call::Close) {
            session = Session();
            ::prctl(PR_SET_NAME, render::kIdleName);
            // A heap that is still large after the document is gone ends the process rather than
            // taking the next document.
            if (heapInUse() > kMostHeapToGoOn) {
                ::_exit(0);
            }
            keepsHeap = true;
            continue;
        }
        keepsHeap = false;
        // Taken goes out before the call runs; if it or the answer cannot be sent, the renderer
        // ends.
        if (!send(channel.get(), render::Reply(), render::Stage::Taken)) {
            ::_exit(0);
        }
        const render::Reply reply = answer(session, request, handed);
        if (!send(channel.get(), reply, render::Stage::Answered)) {
            ::_exit(0);
        }
    }
}

} // namespace nyimgfmt::renderer

#include "page_service.h"

#include "NyBase.h"
#include "NyImgFmt.h"
#include "message_channel.h"
#include "pixel_file.h"
#include "render_protocol.h"

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <algorithm>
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

void limitHeap(uint64_t bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_DATA, &limit);
    limit.rlim_cur =
        limit.rlim_max == RLIM_INFINITY ? bytes : std::min<rlim_t>(bytes, limit.rlim_max);
    ::setrlimit(RLIMIT_DATA, &limit);
}

// A page that runs out of its memory leaves no core file, and what poppler
// says of a crafted file stays out of the program's error output.
void quieten()
{
    ::prctl(PR_SET_DUMPABLE, 0);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    const UniqueFd null(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (null.valid()) {
        ::dup2(null.get(), STDERR_FILENO);
    }
}

render::Reply open(const UniqueFd& document, std::unique_ptr<poppler::document>* opened)
{
    render::Reply reply;
    // A name of the descriptor: poppler opens a document by name only.
    opened->reset(
        poppler::document::load_from_file("/proc/self/fd/" + std::to_string(document.get())));
    if (!*opened) {
        reply.result = NYBASE_ERR_FILEERROR;
        return reply;
    }
    reply.locked = (*opened)->is_locked() ? 1 : 0;
    reply.pageCount = static_cast<uint32_t>(std::max(0, (*opened)->pages()));
    return reply;
}

std::unique_ptr<poppler::page> pageOf(poppler::document* document, uint32_t page)
{
    if (document == nullptr || document->is_locked() ||
        page >= static_cast<uint32_t>(std::max(0, document->pages()))) {
        return nullptr;
    }
    return std::unique_ptr<poppler::page>(document->create_page(static_cast<int>(page)));
}

render::Reply pageBox(poppler::document* document, uint32_t page)
{
    render::Reply reply;
    const std::unique_ptr<poppler::page> found = pageOf(document, page);
    if (!found) {
        reply.result = NYBASE_ERR_FILEERROR;
        return reply;
    }
    const poppler::rectf box = found->page_rect(poppler::crop_box);
    const auto orientation = found->orientation();
    reply.quarterTurned =
        orientation == poppler::page::landscape || orientation == poppler::page::seascape ? 1 : 0;
    reply.width = box.width();
    reply.height = box.height();
    return reply;
}

// The rendered rows into the library's pixel file; what the renderer left
// short stays white.
bool writePage(int file, const poppler::image& rendered, size_t channels,
               const render::Request& request)
{
    const size_t rowBytes = size_t{request.width} * channels;
    const size_t drawnRows =
        std::min<size_t>(request.height, static_cast<size_t>(std::max(0, rendered.height())));
    const size_t drawnBytes =
        std::min(rowBytes, static_cast<size_t>(std::max(0, rendered.width())) * channels);
    const auto* source = reinterpret_cast<const uint8_t*>(rendered.const_data());
    const auto stride = static_cast<size_t>(rendered.bytes_per_row());
    const std::vector<uint8_t> white(rowBytes, 0xFF);
    bool written = true;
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

render::Reply draw(poppler::document* document, const render::Request& request,
                   const UniqueFd& pixelFile)
{
    render::Reply reply;
    const size_t channels = request.gray != 0 ? 1 : 3;
    const uint64_t pixels = uint64_t{request.width} * request.height;
    if (!pixelFile.valid() || pixels == 0 ||
        documents::pixelFileSize(pixelFile.get()) < pixels * channels) {
        reply.result = NYIMGFMT_ERR_FORMAT;
        return reply;
    }
    const std::unique_ptr<poppler::page> page = pageOf(document, request.page);
    if (!page || !std::isfinite(request.xDpi) || !std::isfinite(request.yDpi)) {
        reply.result = NYBASE_ERR_FILEERROR;
        return reply;
    }
    limitHeap(render::heapLimit(pixels));
    poppler::page_renderer renderer;
    renderer.set_render_hints(poppler::page_renderer::antialiasing |
                              poppler::page_renderer::text_antialiasing);
    renderer.set_image_format(request.gray != 0 ? poppler::image::format_gray8
                                                : poppler::image::format_rgb24);
    const poppler::image rendered =
        renderer.render_page(page.get(), request.xDpi, request.yDpi, 0, 0,
                             static_cast<int>(request.width), static_cast<int>(request.height));
    if (!rendered.is_valid()) {
        reply.result = NYBASE_ERR_FILEERROR;
    } else if (!writePage(pixelFile.get(), rendered, channels, request)) {
        reply.result = NYIMGFMT_ERR_FORMAT;
    }
    limitHeap(render::kHeapMargin);
    return reply;
}

} // namespace

void servePages(UniqueFd channel, UniqueFd document)
{
    quieten();
    limitHeap(render::kHeapMargin);
    std::unique_ptr<poppler::document> opened;
    for (;;) {
        render::Request request;
        std::vector<UniqueFd> handed;
        const Receipt receipt =
            documents::receiveMessage(channel.get(), &request, sizeof request, &handed);
        if (receipt != Receipt::Message) {
            ::_exit(0);
        }
        render::Reply reply;
        switch (request.call) {
        case render::Call::Open:
            reply = open(document, &opened);
            break;
        case render::Call::PageBox:
            reply = pageBox(opened.get(), request.page);
            break;
        case render::Call::Draw:
            reply = draw(opened.get(), request, handed.empty() ? UniqueFd() : std::move(handed[0]));
            break;
        default:
            ::_exit(0);
        }
        if (!documents::sendMessage(channel.get(), &reply, sizeof reply)) {
            ::_exit(0);
        }
    }
}

} // namespace nyimgfmt::renderer

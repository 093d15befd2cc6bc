#include "pdf_renderer.h"

#include "NyImgFmt.h"
#include "renderer_launcher.h"

#include <atomic>
#include <vector>

namespace nyimgfmt::documents {
namespace {

std::atomic<std::chrono::milliseconds::rep> callDeadline{PdfRenderer::kCallDeadline.count()};
std::atomic<uint64_t> draws{0};

// A document that opened before and no longer does when a renderer opens it
// again for a page: the page itself is not found damaged.
constexpr NyResult kNotOpenedAgain = NYIMGFMT_ERR_READ;

bool send(int channel, const render::Request& request, int descriptor)
{
    return descriptor >= 0 ? sendMessage(channel, &request, sizeof request, {descriptor})
                           : sendMessage(channel, &request, sizeof request);
}

// What a renderer's answer means to the reader; anything else that a
// renderer, which reads hostile files, might say is a damaged file.
NyResult resultOf(render::Outcome outcome)
{
    switch (outcome) {
    case render::Outcome::Done:
        return NYBASE_ERR_OK;
    case render::Outcome::Refused:
        return NYIMGFMT_ERR_FORMAT;
    default:
        return NYBASE_ERR_FILEERROR;
    }
}

std::optional<PageImage> imageOf(const render::Reply& reply)
{
    const NyUInt type = reply.imageType;
    if (reply.imageWidth == 0 || reply.imageHeight == 0 ||
        (type != NYBASE_IMGTYPE_BINARY && type != NYBASE_IMGTYPE_GRAY &&
         type != NYBASE_IMGTYPE_RGB)) {
        return std::nullopt;
    }
    return PageImage{reply.imageWidth, reply.imageHeight, type};
}

} // namespace

// The renderer's channel is set before the process is shared and never
// again; its pidfd and `opened` are set and read under the renderer's lock
// or by the thread that calls.
struct PdfRenderer::Process
{
    RendererProcess renderer;
    render::Reply opened;
    // Only a renderer that found nothing wrong with its document is kept
    // for another: one that read a hostile file may be in any state.
    bool clean = true;
};

void PdfRenderer::setCallDeadline(std::chrono::milliseconds deadline)
{
    callDeadline = deadline.count();
}

Deadline PdfRenderer::deadlineFromNow()
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(callDeadline.load());
}

uint64_t PdfRenderer::drawsSent()
{
    return draws;
}

PdfRenderer::PdfRenderer(UniqueFd document) : m_document(std::move(document)) {}

PdfRenderer::~PdfRenderer()
{
    std::shared_ptr<Process> process;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped) {
            return; // its renderer was ended then
        }
        process = std::move(m_process);
    }
    if (process && process->clean) {
        keepRenderer(std::move(process->renderer));
    } else if (process) {
        process->renderer.end();
    }
}

void PdfRenderer::stop()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = true;
    if (m_process) {
        m_process->renderer.end();
    }
}

void PdfRenderer::retire(const std::shared_ptr<Process>& process)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    process->renderer.end();
    if (m_process == process) {
        m_process.reset();
    }
}

NyResult PdfRenderer::stoppedOr(NyResult otherwise)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopped ? NYIMGFMT_ERR_STOPPED : otherwise;
}

NyResult PdfRenderer::call(const render::Request& request, int descriptor, Deadline deadline,
                           render::Reply* reply)
{
    // A renderer, then the zygote that would fork the next, may have gone.
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (const Try result = this->attempt(request, descriptor, deadline, reply)) {
            return *result != NYBASE_ERR_OK ? stoppedOr(*result) : resultOf(reply->outcome);
        }
    }
    // Renderers that go before they take a call, one after the other: the
    // system is short of memory.
    return stoppedOr(NYBASE_ERR_OUTOFMEMORY);
}

// The reader's renderer, with the document open, then the call.
PdfRenderer::Try PdfRenderer::attempt(const render::Request& request, int descriptor,
                                      Deadline deadline, render::Reply* reply)
{
    std::shared_ptr<Process> process;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped) {
            return NYIMGFMT_ERR_STOPPED;
        }
        process = m_process;
    }
    if (!process) {
        if (const Try launched = launch(deadline, &process); launched != NYBASE_ERR_OK) {
            return launched;
        }
        render::Request open;
        open.call = render::Call::Open;
        const Try opened = exchange(process, open, m_document.get(), deadline, &process->opened);
        if (opened != NYBASE_ERR_OK) {
            return request.call == render::Call::Open || opened != NYBASE_ERR_FILEERROR
                       ? opened
                       : Try(kNotOpenedAgain);
        }
    }
    if (request.call == render::Call::Open) {
        *reply = process->opened;
        return NYBASE_ERR_OK;
    }
    if (process->opened.outcome != render::Outcome::Done || process->opened.locked != 0) {
        return kNotOpenedAgain;
    }
    return exchange(process, request, descriptor, deadline, reply);
}

// A renderer for the document: a kept one, or a new one once its Started
// brings its pidfd.
PdfRenderer::Try PdfRenderer::launch(Deadline deadline, std::shared_ptr<Process>* launched)
{
    auto process = std::make_shared<Process>();
    if (const NyResult taken = takeRenderer(deadline, &process->renderer)) {
        return taken;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped) {
            process->renderer.end();
            return NYIMGFMT_ERR_STOPPED;
        }
        m_process = process;
    }
    if (!process->renderer.pidfd.valid()) {
        render::Started started;
        std::vector<UniqueFd> handed;
        const Receipt receipt = receiveMessage(process->renderer.channel.get(), &started,
                                               sizeof started, &handed, deadline);
        if (receipt == Receipt::Closed) {
            // The zygote or its spare went with the request, or a stop came.
            retire(process);
            return std::nullopt;
        }
        if (receipt != Receipt::Message || started.protocol != render::kProtocol ||
            handed.size() != 1) {
            retire(process);
            return receipt == Receipt::TimedOut ? NYBASE_ERR_TIMEOUT : NYIMGFMT_ERR_FORMAT;
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        process->renderer.pidfd = std::move(handed.front());
    }
    *launched = std::move(process);
    return NYBASE_ERR_OK;
}

// The call sent, taken and answered before the deadline; a renderer that
// fails to answer is done.
PdfRenderer::Try PdfRenderer::exchange(const std::shared_ptr<Process>& process,
                                       const render::Request& request, int descriptor,
                                       Deadline deadline, render::Reply* reply)
{
    const int channel = process->renderer.channel.get();
    if (!send(channel, request, descriptor)) {
        retire(process);
        return std::nullopt;
    }
    if (request.call == render::Call::Draw) {
        ++draws;
    }
    render::Reply taken;
    std::vector<UniqueFd> handed;
    const Receipt receipt = receiveMessage(channel, &taken, sizeof taken, &handed, deadline);
    if (receipt == Receipt::Closed) {
        retire(process);
        return std::nullopt;
    }
    if (receipt != Receipt::Message || taken.stage != render::Stage::Taken) {
        retire(process);
        return receipt == Receipt::TimedOut ? NYBASE_ERR_TIMEOUT : NYBASE_ERR_FILEERROR;
    }
    // Past its memory or its deadline, or crashed, while on the call.
    if (receiveMessage(channel, reply, sizeof *reply, &handed, deadline) != Receipt::Message ||
        reply->stage != render::Stage::Answered || !handed.empty()) {
        retire(process);
        return NYBASE_ERR_FILEERROR;
    }
    if (reply->outcome != render::Outcome::Done) {
        process->clean = false;
    }
    return NYBASE_ERR_OK;
}

NyResult PdfRenderer::open(Deadline deadline, Document* document)
{
    render::Request request;
    request.call = render::Call::Open;
    render::Reply reply;
    if (const NyResult result = call(request, -1, deadline, &reply)) {
        return result;
    }
    document->pageCount = reply.pageCount;
    document->locked = reply.locked != 0;
    return NYBASE_ERR_OK;
}

NyResult PdfRenderer::pageBox(NyUInt page, Deadline deadline, PageBox* box)
{
    render::Request request;
    request.call = render::Call::PageFacts;
    request.page = page;
    render::Reply reply;
    if (const NyResult result = call(request, -1, deadline, &reply)) {
        return result;
    }
    box->width = reply.width;
    box->height = reply.height;
    box->quarterTurned = reply.quarterTurned != 0;
    box->image = imageOf(reply);
    return NYBASE_ERR_OK;
}

NyResult PdfRenderer::draw(const Drawing& drawing, Deadline deadline, const uint8_t** rows)
{
    const uint64_t bytes = uint64_t{drawing.width} * drawing.height * (drawing.gray ? 1 : 3);
    if (m_pixels.size() < bytes) {
        m_pixels = PixelFile();
        if (!PixelFile::create(bytes, &m_pixels)) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
    }
    render::Request request;
    request.call = render::Call::Draw;
    request.page = drawing.page;
    request.xDpi = drawing.xDpi;
    request.yDpi = drawing.yDpi;
    request.width = drawing.width;
    request.height = drawing.height;
    request.gray = drawing.gray ? 1 : 0;
    render::Reply reply;
    if (const NyResult result = call(request, m_pixels.descriptor(), deadline, &reply)) {
        return result;
    }
    *rows = m_pixels.rows();
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt::documents

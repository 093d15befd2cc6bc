#include "pdf_renderer.h"

#include "NyImgFmt.h"
#include "message_channel.h"
#include "renderer_launcher.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <vector>

namespace nyimgfmt::documents {
namespace {

std::atomic<std::chrono::milliseconds::rep> callDeadline{PdfRenderer::kCallDeadline.count()};

Deadline deadlineFromNow()
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(callDeadline.load());
}

bool send(int channel, const render::Request& request, int pixels = -1)
{
    return pixels >= 0 ? sendMessage(channel, &request, sizeof request, {pixels})
                       : sendMessage(channel, &request, sizeof request);
}

// The reply to the call sent last, before the deadline.
bool receive(int channel, render::Reply* reply)
{
    std::vector<UniqueFd> handed;
    return receiveMessage(channel, reply, sizeof *reply, &handed, deadlineFromNow()) ==
           Receipt::Message;
}

} // namespace

// channel is set before the process is shared and never again; pidfd is set
// and read under the renderer's lock.
struct PdfRenderer::Process
{
    UniqueFd channel;
    UniqueFd pidfd;
    // The document is being opened until its reply is taken.
    bool opening = false;
    render::Reply opened;

    void end() const
    {
        if (pidfd.valid()) {
            ::syscall(SYS_pidfd_send_signal, pidfd.get(), SIGKILL, nullptr, 0);
        }
        ::shutdown(channel.get(), SHUT_RDWR);
    }
};

void PdfRenderer::setCallDeadline(std::chrono::milliseconds deadline)
{
    callDeadline = deadline.count();
}

PdfRenderer::PdfRenderer(UniqueFd document) : m_document(std::move(document)) {}

PdfRenderer::~PdfRenderer()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_process) {
        m_process->end();
    }
}

void PdfRenderer::stop()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = true;
    if (m_process) {
        m_process->end();
    }
}

void PdfRenderer::retire(const std::shared_ptr<Process>& process)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    process->end();
    if (m_process == process) {
        m_process.reset();
    }
}

NyResult PdfRenderer::stoppedOr(NyResult otherwise)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopped ? NYIMGFMT_ERR_STOPPED : otherwise;
}

void PdfRenderer::start()
{
    NyResult result = NYBASE_ERR_OK;
    started(&result);
}

// The renderer of the document, started when there is none: the zygote's
// Started brings its pidfd, then it is asked to open the document.
std::shared_ptr<PdfRenderer::Process> PdfRenderer::started(NyResult* result)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped) {
            *result = NYIMGFMT_ERR_STOPPED;
            return nullptr;
        }
        if (m_process) {
            return m_process;
        }
    }
    auto process = std::make_shared<Process>();
    if (const NyResult launched = launchRenderer(m_document.get(), &process->channel)) {
        *result = launched;
        return nullptr;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped) {
            *result = NYIMGFMT_ERR_STOPPED;
            return nullptr;
        }
        m_process = process;
    }
    render::Started hello;
    std::vector<UniqueFd> handed;
    const bool isStarted = receiveMessage(process->channel.get(), &hello, sizeof hello, &handed,
                                          deadlineFromNow()) == Receipt::Message &&
                           hello.protocol == render::kProtocol && handed.size() == 1;
    if (isStarted) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        process->pidfd = std::move(handed.front());
    }
    if (!isStarted || !send(process->channel.get(), render::Request())) {
        retire(process);
        *result = stoppedOr(NYIMGFMT_ERR_FORMAT);
        return nullptr;
    }
    process->opening = true;
    return process;
}

// The renderer with its document open.
std::shared_ptr<PdfRenderer::Process> PdfRenderer::running(NyResult* result)
{
    std::shared_ptr<Process> process = started(result);
    if (process && process->opening) {
        process->opening = false;
        if (!receive(process->channel.get(), &process->opened)) {
            retire(process);
            *result = stoppedOr(NYBASE_ERR_FILEERROR);
            return nullptr;
        }
    }
    return process;
}

NyResult PdfRenderer::call(const render::Request& request, int pixels, render::Reply* reply)
{
    NyResult result = NYBASE_ERR_OK;
    const std::shared_ptr<Process> process = running(&result);
    if (!process) {
        return result;
    }
    if (send(process->channel.get(), request, pixels) && receive(process->channel.get(), reply)) {
        return static_cast<NyResult>(reply->result);
    }
    // Past its memory or its deadline, crashed or stopped: this renderer is
    // done.
    retire(process);
    return stoppedOr(NYBASE_ERR_FILEERROR);
}

NyResult PdfRenderer::open(Document* document)
{
    NyResult result = NYBASE_ERR_OK;
    const std::shared_ptr<Process> process = running(&result);
    if (!process) {
        return result;
    }
    if (process->opened.result != 0) {
        return static_cast<NyResult>(process->opened.result);
    }
    document->pageCount = process->opened.pageCount;
    document->locked = process->opened.locked != 0;
    return NYBASE_ERR_OK;
}

NyResult PdfRenderer::pageBox(NyUInt page, PageBox* box)
{
    render::Request request;
    request.call = render::Call::PageBox;
    request.page = page;
    render::Reply reply;
    if (const NyResult result = call(request, -1, &reply)) {
        return result;
    }
    box->width = reply.width;
    box->height = reply.height;
    box->quarterTurned = reply.quarterTurned != 0;
    return NYBASE_ERR_OK;
}

NyResult PdfRenderer::draw(const Drawing& drawing, const uint8_t** rows)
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
    if (const NyResult result = call(request, m_pixels.descriptor(), &reply)) {
        return result;
    }
    *rows = m_pixels.rows();
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt::documents

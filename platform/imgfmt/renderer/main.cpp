// The PDF renderer of libTavImgFmt. The library starts it once per process
// as a zygote, with its channel as descriptor 3: it loads poppler and qpdf
// and draws a small page, so that the font configuration and the rasteriser
// are ready, then forks the renderers the library asks for
// (page_service.h), one ahead of need. The zygote ends when the library's
// process goes, and its renderers with it.
#include "message_channel.h"
#include "page_service.h"
#include "pidfd.h"
#include "render_protocol.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <qpdf/QPDF.hh>

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using nyimgfmt::documents::pidfdOf;
using nyimgfmt::documents::Receipt;
using nyimgfmt::documents::UniqueFd;
namespace render = nyimgfmt::documents::render;

// A letter page with a line of text in a standard font.
constexpr char kWarmUpPage[] =
    "%PDF-1.4\n"
    "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
    "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R\n"
    "/Resources << /Font << /F1 5 0 R >> >> >> endobj\n"
    "4 0 obj << /Length 34 >> stream\nBT /F1 12 Tf 8 30 Td (Aa1) Tj ET\nendstream endobj\n"
    "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
    "trailer << /Root 1 0 R >>\n";
constexpr double kWarmUpDpi = 10;

// A renderer keeps the heap a page needs once it is freed, up to this much,
// so that the next page is drawn in memory written before.
constexpr int kKeptHeap = 64 << 20;

void ignorePopplerMessage(const std::string&, void*) {}

// The warm-up page's document, which the zygote and its renderers keep open
// while they run: poppler sets up its global state anew whenever its last
// open document closes, which would cost each new document of a renderer
// more than opening it.
std::unique_ptr<poppler::document> warmUp()
{
    try {
        QPDF structure;
        structure.setSuppressWarnings(true);
        structure.processMemoryFile("warm-up", kWarmUpPage, sizeof kWarmUpPage - 1);
        structure.getAllPages();
    } catch (const std::exception&) {
    }
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(kWarmUpPage, sizeof kWarmUpPage - 1));
    const std::unique_ptr<poppler::page> page(document ? document->create_page(0) : nullptr);
    if (page) {
        poppler::page_renderer renderer;
        renderer.set_render_hints(poppler::page_renderer::antialiasing |
                                  poppler::page_renderer::text_antialiasing);
        renderer.set_image_format(poppler::image::format_rgb24);
        renderer.render_page(page.get(), kWarmUpDpi, kWarmUpDpi);
    }
    return document;
}

void reapRenderers(int)
{
    const int saved = errno;
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    errno = saved;
}

// Renderers are reaped as they end; SIGCHLD stays blocked from a fork until
// the new renderer's pidfd is made, so that its pid cannot be reaped and
// reused in between.
sigset_t reapingHeld()
{
    struct sigaction reaping
    {
    };
    reaping.sa_handler = reapRenderers;
    reaping.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    ::sigaction(SIGCHLD, &reaping, nullptr);
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGCHLD);
    return held;
}

// A renderer forked ahead of need, with the zygote's end of the socket on
// which it is handed its channel.
struct Spare
{
    UniqueFd pidfd;
    UniqueFd handOver;
};

// Every descriptor above the standard ones but `kept` is closed: a renderer
// holds none of the zygote's, nor another renderer's.
void closeAllBut(int kept)
{
    ::syscall(SYS_close_range, STDERR_FILENO + 1, kept - 1, 0);
    ::syscall(SYS_close_range, kept + 1, ~0u, 0);
}

[[noreturn]] void becomeRenderer(pid_t zygote, UniqueFd handOver)
{
    ::signal(SIGCHLD, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    closeAllBut(handOver.get());
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != zygote) {
        ::_exit(1);
    }
    ::prctl(PR_SET_NAME, render::kSpareName);
    ::mallopt(M_MMAP_THRESHOLD, kKeptHeap / 2);
    ::mallopt(M_TRIM_THRESHOLD, kKeptHeap);
    render::SpawnRequest request;
    std::vector<UniqueFd> handed;
    if (nyimgfmt::documents::receiveMessage(handOver.get(), &request, sizeof request, &handed) !=
            Receipt::Message ||
        handed.size() != 1) {
        ::_exit(0);
    }
    handOver.reset();
    ::prctl(PR_SET_NAME, render::kIdleName);
    nyimgfmt::renderer::servePages(std::move(handed.front()));
}

// Forks the next spare; false when the system has no room for it.
bool forkSpare(pid_t zygote, const sigset_t& held, Spare* spare)
{
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        return false;
    }
    UniqueFd zygoteEnd(ends[0]);
    UniqueFd spareEnd(ends[1]);
    ::sigprocmask(SIG_BLOCK, &held, nullptr);
    const pid_t renderer = ::fork();
    if (renderer == 0) {
        becomeRenderer(zygote, std::move(spareEnd));
    }
    UniqueFd pidfd(renderer > 0 ? pidfdOf(renderer) : -1);
    if (renderer > 0 && !pidfd.valid()) {
        ::kill(renderer, SIGKILL);
    }
    ::sigprocmask(SIG_UNBLOCK, &held, nullptr);
    if (!pidfd.valid()) {
        return false;
    }
    *spare = Spare{std::move(pidfd), std::move(zygoteEnd)};
    return true;
}

// The library learns the spare's pidfd first, then the spare gets its
// channel.
void handOut(Spare& spare, const UniqueFd& channel)
{
    const render::Started started;
    const render::SpawnRequest request;
    if (!nyimgfmt::documents::sendMessage(channel.get(), &started, sizeof started,
                                          {spare.pidfd.get()}) ||
        !nyimgfmt::documents::sendMessage(spare.handOver.get(), &request, sizeof request,
                                          {channel.get()})) {
        nyimgfmt::documents::killThrough(spare.pidfd.get());
    }
    spare = Spare();
}

bool introduceItself()
{
    const render::ZygoteStarted started;
    return nyimgfmt::documents::sendMessage(render::kZygoteChannel, &started, sizeof started);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], render::kZygoteArgument) != 0 ||
        ::fcntl(render::kZygoteChannel, F_GETFD) < 0) {
        std::fprintf(stderr, "%s: started by libTavImgFmt only\n", argv[0]);
        return 2;
    }
    ::fcntl(render::kZygoteChannel, F_SETFD, FD_CLOEXEC);
    if (!introduceItself()) {
        return 1;
    }
    const sigset_t held = reapingHeld();
    poppler::set_debug_error_function(ignorePopplerMessage, nullptr);
    const std::unique_ptr<poppler::document> keptOpen = warmUp();
    const pid_t zygote = ::getpid();
    Spare spare;
    forkSpare(zygote, held, &spare);
    for (;;) {
        render::SpawnRequest request;
        std::vector<UniqueFd> handed;
        const Receipt receipt = nyimgfmt::documents::receiveMessage(
            render::kZygoteChannel, &request, sizeof request, &handed);
        if (receipt == Receipt::Closed) {
            return 0;
        }
        // A request of another build is dropped with its descriptor: the
        // library sees the renderer's channel close.
        if (receipt == Receipt::Message && request.protocol == render::kProtocol &&
            handed.size() == 1 && (spare.pidfd.valid() || forkSpare(zygote, held, &spare))) {
            handOut(spare, handed.front());
            forkSpare(zygote, held, &spare);
        }
    }
}

// The PDF renderer of libTavImgFmt. The library starts it once per process
// as a zygote, with its channel as descriptor 3: it loads poppler and draws a
// small page, so that the font configuration and the rasteriser are ready,
// then forks one renderer for each PDF the library opens (page_service.h).
// A renderer is forked ahead of need and readies itself to draw a page while
// nobody waits, as a new process takes a page fault for each page of memory
// it first writes. The zygote ends when the library's process goes, and its
// renderers with it.
#include "message_channel.h"
#include "page_service.h"
#include "render_protocol.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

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

void ignorePopplerMessage(const std::string&, void*) {}

// The zygote draws the page small; a renderer at the library's resolution.
constexpr double kZygoteWarmUpDpi = 10;
constexpr double kRendererWarmUpDpi = 200;
// A renderer keeps the heap a page needs once it is freed, up to this much,
// so that the next page is drawn in memory written before.
constexpr int kKeptHeap = 64 << 20;

void warmUp(double dpi)
{
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(kWarmUpPage, sizeof kWarmUpPage - 1));
    if (!document) {
        return;
    }
    const std::unique_ptr<poppler::page> page(document->create_page(0));
    if (page) {
        poppler::page_renderer renderer;
        renderer.set_render_hints(poppler::page_renderer::antialiasing |
                                  poppler::page_renderer::text_antialiasing);
        renderer.set_image_format(poppler::image::format_rgb24);
        renderer.render_page(page.get(), dpi, dpi);
    }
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

int pidfdOf(pid_t pid)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

// A renderer forked ahead of need, with the zygote's end of the socket on
// which it is handed its channel and document.
struct Spare
{
    UniqueFd pidfd;
    UniqueFd handOver;
};

[[noreturn]] void becomeRenderer(pid_t zygote, UniqueFd handOver)
{
    ::signal(SIGCHLD, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::close(render::kZygoteChannel);
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != zygote) {
        ::_exit(1);
    }
    ::prctl(PR_SET_NAME, render::kSpareName);
    ::mallopt(M_MMAP_THRESHOLD, kKeptHeap / 2);
    ::mallopt(M_TRIM_THRESHOLD, kKeptHeap);
    warmUp(kRendererWarmUpDpi);
    render::SpawnRequest request;
    std::vector<UniqueFd> handed;
    if (nyimgfmt::documents::receiveMessage(handOver.get(), &request, sizeof request, &handed) !=
            Receipt::Message ||
        handed.size() != 2) {
        ::_exit(0);
    }
    handOver.reset();
    ::prctl(PR_SET_NAME, render::kRendererProcessName);
    nyimgfmt::renderer::servePages(std::move(handed[0]), std::move(handed[1]));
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
        zygoteEnd.reset();
        becomeRenderer(zygote, std::move(spareEnd));
    }
    UniqueFd pidfd(renderer > 0 ? pidfdOf(renderer) : -1);
    ::sigprocmask(SIG_UNBLOCK, &held, nullptr);
    if (!pidfd.valid()) {
        if (renderer > 0) {
            ::kill(renderer, SIGKILL);
        }
        return false;
    }
    *spare = Spare{std::move(pidfd), std::move(zygoteEnd)};
    return true;
}

// The library learns the spare's pidfd first, then the spare gets its
// channel and document.
void handOut(Spare& spare, std::vector<UniqueFd>& handed)
{
    const render::Started started;
    const render::SpawnRequest request;
    if (!nyimgfmt::documents::sendMessage(handed[0].get(), &started, sizeof started,
                                          {spare.pidfd.get()}) ||
        !nyimgfmt::documents::sendMessage(spare.handOver.get(), &request, sizeof request,
                                          {handed[0].get(), handed[1].get()})) {
        ::syscall(SYS_pidfd_send_signal, spare.pidfd.get(), SIGKILL, nullptr, 0);
    }
    spare = Spare();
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
    const sigset_t held = reapingHeld();
    poppler::set_debug_error_function(ignorePopplerMessage, nullptr);
    warmUp(kZygoteWarmUpDpi);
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
        // A request of another build is dropped with its descriptors: the
        // library sees the renderer's channel close.
        if (receipt == Receipt::Message && request.protocol == render::kProtocol &&
            handed.size() == 2 && (spare.pidfd.valid() || forkSpare(zygote, held, &spare))) {
            handOut(spare, handed);
            // Closed first: the next spare must not hold this renderer's
            // channel open, or its end would not be seen.
            handed.clear();
            forkSpare(zygote, held, &spare);
        }
    }
}

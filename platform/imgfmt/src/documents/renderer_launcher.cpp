#include "renderer_launcher.h"

#include "NyImgFmt.h"
#include "pidfd.h"
#include "render_protocol.h"

#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

extern char** environ;

namespace nyimgfmt::documents {
namespace {

// Renderers kept between documents: enough for a few readers opened at once,
// each new reader then costs no process. An idle renderer gives back the
// memory its last document took a moment after it closed.
constexpr size_t kKeptRenderers = 4;

struct ModuleSearch
{
    const void* address;
    std::string path;
};

// The folder of the loaded object that holds this code; the main program
// has no name of its own in the loader's list.
std::string moduleFolder()
{
    ModuleSearch search{reinterpret_cast<const void*>(&rendererPath), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* wanted = static_cast<ModuleSearch*>(data);
            const auto address = reinterpret_cast<ElfW(Addr)>(wanted->address);
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                const ElfW(Addr) start = info->dlpi_addr + segment.p_vaddr;
                if (segment.p_type == PT_LOAD && address >= start &&
                    address < start + segment.p_memsz) {
                    wanted->path = info->dlpi_name != nullptr ? info->dlpi_name : "";
                    return 1;
                }
            }
            return 0;
        },
        &search);
    std::string path = search.path;
    if (path.empty()) {
        char program[PATH_MAX] = {};
        const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
        path.assign(program, length > 0 ? static_cast<size_t>(length) : 0);
    }
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The renderer's environment: this process's, with malloc asked for huge
// pages where the system gives them on request, as a page fault for every
// 4 KiB of a page's bitmap costs more than drawing the page.
std::vector<std::string> rendererEnvironment()
{
    constexpr char kTunables[] = "GLIBC_TUNABLES=";
    std::string tunables = std::string(kTunables) + "glibc.malloc.hugetlb=1";
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        if (variable.rfind(kTunables, 0) == 0) {
            tunables += ':' + variable.substr(sizeof kTunables - 1);
        } else {
            environment.push_back(variable);
        }
    }
    environment.push_back(tunables);
    return environment;
}

// The zygote's standard descriptors lead to /dev/null, and it holds no other
// descriptor of this process's but its channel.
struct ZygoteDescriptors
{
    explicit ZygoteDescriptors(int channel)
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, channel, render::kZygoteChannel);
        posix_spawn_file_actions_addclosefrom_np(&actions, render::kZygoteChannel + 1);
    }
    ~ZygoteDescriptors() { posix_spawn_file_actions_destroy(&actions); }
    ZygoteDescriptors(const ZygoteDescriptors&) = delete;
    ZygoteDescriptors& operator=(const ZygoteDescriptors&) = delete;

    posix_spawn_file_actions_t actions{};
};

// The zygote of this process and the renderers kept.
class Renderers
{
public:
    static Renderers& instance()
    {
        // Never destroyed: threads may still read while the process ends,
        // and the zygote ends with the process anyway.
        static Renderers* const renderers = new Renderers;
        return *renderers;
    }

    NyResult take(Deadline deadline, RendererProcess* renderer)
    {
        if (takeKept(renderer)) {
            return NYBASE_ERR_OK;
        }
        if (!waitForTurn(deadline)) {
            return NYBASE_ERR_TIMEOUT;
        }
        const NyResult spawned = spawn(deadline, renderer);
        endTurn();
        return spawned;
    }

    void keep(RendererProcess renderer)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_kept.size() < kKeptRenderers) {
            m_kept.push_back(std::move(renderer));
        } else {
            renderer.end();
        }
    }

private:
    bool takeKept(RendererProcess* renderer)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        while (!m_kept.empty()) {
            RendererProcess kept = std::move(m_kept.back());
            m_kept.pop_back();
            if (isWaiting(kept)) {
                *renderer = std::move(kept);
                return true;
            }
            kept.end();
        }
        return false;
    }

    // One thread at a time reaches the zygote, which may have to be started
    // first; the others wait for their turn until their deadline at most.
    bool waitForTurn(Deadline deadline)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_turnEnded.wait_until(lock, deadline, [this] { return !m_turnTaken; })) {
            return false;
        }
        m_turnTaken = true;
        return true;
    }

    void endTurn()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_turnTaken = false;
        }
        m_turnEnded.notify_one();
    }

    // A kept renderer says nothing until it is called: one whose channel
    // holds a message or closed went, or is of no use.
    static bool isWaiting(const RendererProcess& renderer)
    {
        pollfd watched{renderer.channel.get(), POLLIN | POLLRDHUP, 0};
        return ::poll(&watched, 1, 0) == 0;
    }

    NyResult spawn(Deadline deadline, RendererProcess* renderer)
    {
        int ends[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        UniqueFd mine(ends[0]);
        const UniqueFd theirs(ends[1]);
        const render::SpawnRequest request;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!m_channel.valid()) {
                if (const NyResult started = startZygote(deadline)) {
                    return started;
                }
            }
            if (sendMessage(m_channel.get(), &request, sizeof request, {theirs.get()})) {
                renderer->channel = std::move(mine);
                return NYBASE_ERR_OK;
            }
            endZygote();
        }
        return NYIMGFMT_ERR_FORMAT;
    }

    NyResult startZygote(Deadline deadline)
    {
        int ends[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        UniqueFd mine(ends[0]);
        UniqueFd theirs(ends[1]);
        const std::string path = rendererPath();
        const ZygoteDescriptors descriptors(theirs.get());
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        char* arguments[] = {const_cast<char*>(render::kRendererName),
                             const_cast<char*>(render::kZygoteArgument), nullptr};
        std::vector<std::string> environment = rendererEnvironment();
        std::vector<char*> variables;
        variables.reserve(environment.size() + 1);
        for (std::string& variable : environment) {
            variables.push_back(variable.data());
        }
        variables.push_back(nullptr);
        pid_t pid = -1;
        const int failed = ::posix_spawn(&pid, path.c_str(), &descriptors.actions, &attributes,
                                         arguments, variables.data());
        posix_spawnattr_destroy(&attributes);
        // The zygote's end alone now, so that a zygote that goes is seen.
        theirs.reset();
        if (failed != 0) {
            tellOnce(path, std::strerror(failed));
            return NYIMGFMT_ERR_UNSUPPORTED;
        }
        // Taken before anything reaps the new child: once it went, a program
        // that lets its children be reaped for it may give its pid to another.
        m_pidfd.reset(pidfdOf(pid));
        render::ZygoteStarted started;
        std::vector<UniqueFd> handed;
        if (receiveMessage(mine.get(), &started, sizeof started, &handed, deadline) !=
                Receipt::Message ||
            started.protocol != render::kProtocol) {
            tellOnce(path, "it did not start");
            endZygote();
            return NYIMGFMT_ERR_FORMAT;
        }
        m_channel = std::move(mine);
        return NYBASE_ERR_OK;
    }

    void tellOnce(const std::string& path, const char* why)
    {
        if (!m_failureTold) {
            m_failureTold = true;
            std::fprintf(stderr, "libTavImgFmt: PDF pages cannot be drawn: %s: %s\n", path.c_str(),
                         why);
        }
    }

    // The zygote went or cannot be reached: it is ended and reaped; its
    // renderers, the kept ones too, end with it.
    void endZygote()
    {
        m_channel.reset();
        if (m_pidfd.valid()) {
            killThrough(m_pidfd.get());
            siginfo_t ended{};
            ::waitid(P_PIDFD, static_cast<id_t>(m_pidfd.get()), &ended, WEXITED);
            m_pidfd.reset();
        }
    }

    // Guards the kept renderers and the turn.
    std::mutex m_mutex;
    std::condition_variable m_turnEnded;
    bool m_turnTaken = false;
    std::vector<RendererProcess> m_kept;
    // Reached by the thread whose turn it is.
    UniqueFd m_channel;
    UniqueFd m_pidfd;
    bool m_failureTold = false;
};

} // namespace

void RendererProcess::end() const
{
    if (pidfd.valid()) {
        killThrough(pidfd.get());
    }
    ::shutdown(channel.get(), SHUT_RDWR);
}

std::string rendererPath()
{
    return moduleFolder() + '/' + render::kRendererName;
}

NyResult takeRenderer(Deadline deadline, RendererProcess* renderer)
{
    return Renderers::instance().take(deadline, renderer);
}

void keepRenderer(RendererProcess renderer)
{
    render::Request close;
    close.call = render::Call::Close;
    if (sendMessage(renderer.channel.get(), &close, sizeof close)) {
        Renderers::instance().keep(std::move(renderer));
    } else {
        renderer.end();
    }
}

} // namespace nyimgfmt::documents

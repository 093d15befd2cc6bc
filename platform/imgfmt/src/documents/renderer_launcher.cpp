#include "renderer_launcher.h"

#include "NyImgFmt.h"
#include "message_channel.h"
#include "render_protocol.h"

#include <link.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

extern char** environ;

namespace nyimgfmt::documents {
namespace {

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
// pages where the system gives them on request. A renderer is new for each
// document, and a page fault for every 4 KiB of a page's bitmap costs more
// than drawing the page.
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

// The zygote of this process; reached under its lock only.
class Zygote
{
public:
    static Zygote& instance()
    {
        // Never destroyed: threads may still read while the process ends,
        // and the zygote ends with the process anyway.
        static Zygote* const zygote = new Zygote;
        return *zygote;
    }

    NyResult spawn(int channel, int document)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const render::SpawnRequest request;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!m_channel.valid()) {
                if (const NyResult started = start()) {
                    return started;
                }
            }
            if (sendMessage(m_channel.get(), &request, sizeof request, {channel, document})) {
                return NYBASE_ERR_OK;
            }
            end();
        }
        return NYIMGFMT_ERR_FORMAT;
    }

private:
    NyResult start()
    {
        int ends[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        UniqueFd mine(ends[0]);
        const UniqueFd theirs(ends[1]);
        const std::string path = rendererPath();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, theirs.get(), render::kZygoteChannel);
        posix_spawn_file_actions_addclosefrom_np(&actions, render::kZygoteChannel + 1);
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
        const int failed =
            ::posix_spawn(&pid, path.c_str(), &actions, &attributes, arguments, variables.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            if (!m_failureTold) {
                m_failureTold = true;
                std::fprintf(stderr, "libTavImgFmt: PDF pages cannot be drawn: %s: %s\n",
                             path.c_str(), std::strerror(failed));
            }
            return NYIMGFMT_ERR_UNSUPPORTED;
        }
        m_pid = pid;
        m_channel = std::move(mine);
        return NYBASE_ERR_OK;
    }

    // The zygote went or cannot be reached: it is ended and reaped.
    void end()
    {
        m_channel.reset();
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

    std::mutex m_mutex;
    UniqueFd m_channel;
    pid_t m_pid = -1;
    bool m_failureTold = false;
};

} // namespace

std::string rendererPath()
{
    return moduleFolder() + '/' + render::kRendererName;
}

NyResult launchRenderer(int document, UniqueFd* channel)
{
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    UniqueFd mine(ends[0]);
    const UniqueFd theirs(ends[1]);
    if (const NyResult spawned = Zygote::instance().spawn(theirs.get(), document)) {
        return spawned;
    }
    *channel = std::move(mine);
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt::documents

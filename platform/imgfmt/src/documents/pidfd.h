// Processes named by pidfds, which, unlike pids, cannot come to name another
// process once theirs went. (The C library of this system declares its
// wrappers without C linkage.)
#ifndef NYIMGFMT_DOCUMENTS_PIDFD_H
#define NYIMGFMT_DOCUMENTS_PIDFD_H

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace nyimgfmt::documents {

// -1 when the process is gone or the system has no pidfds.
inline int pidfdOf(pid_t pid)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

inline void killThrough(int pidfd)
{
    ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0);
}

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PIDFD_H

/*
 * Sends and receives single datagrams, each carrying up to kMaxHandedDescriptors descriptors in an
 * SCM_RIGHTS control message. receiveMessage first polls until the deadline, then reads one
 * datagram into a fixed-size control buffer. It moves any received descriptors into UniqueFd
 * ownership before it classifies the result, so descriptors are owned even when the message is
 * rejected. Both sides retry calls that a signal interrupted.
 */
#include "message_channel.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace nyimgfmt::documents {
namespace {

// Room for the most descriptors one message may carry. If a sender passes more, the receiver sees
// MSG_CTRUNC.
constexpr size_t kControlSpace = CMSG_SPACE(sizeof(int) * kMaxHandedDescriptors);

int millisecondsUntil(const std::optional<Deadline>& deadline)
{
    if (!deadline) {
        return -1;
    }
    // Rounded up, so 0.3 ms left waits 1 ms instead of returning at once. A past deadline gives 0,
    // and values above INT_MAX are capped.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT_MAX));
}

// False when the deadline passed first; a peer gone counts as readable.
bool waitReadable(int socket, const std::optional<Deadline>& deadline)
{
    for (;;) {
        pollfd watched{socket, POLLIN, 0};
        const int ready = ::poll(&watched, 1, millisecondsUntil(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0) {
            return false;
        }
        if (errno != EINTR) {
            return true; // recvmsg reports it
        }
    }
}

void takeDescriptors(msghdr& message, std::vector<UniqueFd>* descriptors)
{
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
         header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) {
            continue;
        }
        // The number of descriptors in this header is the payload length over the size of an int:
        // 8 bytes of payload give 2.
        const size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; ++i) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(header) + i * sizeof(int), sizeof fd);
            descriptors->emplace_back(fd);
        }
    }
}

} // namespace

bool sendMessage(int socket, const void* data, size_t size, std::initializer_list<int> descriptors)
{
    if (descriptors.size() > kMaxHandedDescriptors) {
        return false;
    }
    iovec part{const_cast<void*>(data), size};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[kControlSpace] = {};
    if (descriptors.size() != 0) {
        message.msg_control = control;
        message.msg_controllen = CMSG_SPACE(sizeof(int) * descriptors.size());
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int) * descriptors.size());
        std::memcpy(CMSG_DATA(header), descriptors.begin(), sizeof(int) * descriptors.size());
    }
    for (;;) {
        // MSG_NOSIGNAL turns a write to a gone peer into an error instead of a SIGPIPE.
        const ssize_t sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
        if (sent >= 0) {
            // A datagram is sent whole or not at all, so any count other than size means failure.
            return static_cast<size_t>(sent) == size;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

Receipt receiveMessage(int socket, void* data, size_t size, std::vector<UniqueFd>* descriptors,
                       std::optional<Deadline> deadline)
{
    if (!waitReadable(socket, deadline)) {
        return Receipt::TimedOut;
    }
    iovec part{data, size};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[kControlSpace] = {};
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got = -1;
    do {
        // MSG_CMSG_CLOEXEC marks received descriptors close-on-exec as they arrive.
        got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        return Receipt::Closed;
    }
    // Taken before any return below, so the descriptors of a closed, truncated or wrong-sized
    // message are still closed with the vector.
    takeDescriptors(message, descriptors);
    if (got == 0) {
        return Receipt::Closed;
    }
    // A truncated payload, truncated control data, or any length other than size is reported as
    // Malformed.
    if ((message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0 || static_cast<size_t>(got) != size) {
        return Receipt::Malformed;
    }
    return Receipt::Message;
}

} // namespace nyimgfmt::documents

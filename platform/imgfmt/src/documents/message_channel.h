// Messages between the library and its PDF renderer: each is one datagram of
// a sequenced-packet socket, with the descriptors it hands over.
#ifndef NYIMGFMT_DOCUMENTS_MESSAGE_CHANNEL_H
#define NYIMGFMT_DOCUMENTS_MESSAGE_CHANNEL_H

#include "unique_fd.h"

#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

namespace nyimgfmt::documents {

constexpr size_t kMaxHandedDescriptors = 2;

using Deadline = std::chrono::steady_clock::time_point;

// False when the peer is gone or the message cannot be sent whole.
bool sendMessage(int socket, const void* data, size_t size,
                 std::initializer_list<int> descriptors = {});

enum class Receipt
{
    Message,
    Closed,    // the peer is gone, or the socket was shut down
    TimedOut,  // nothing came before the deadline
    Malformed, // a message of another size
};

// One message of exactly `size` bytes and the descriptors it brings (closed
// with the vector). Waits until the deadline, or for ever without one.
Receipt receiveMessage(int socket, void* data, size_t size, std::vector<UniqueFd>* descriptors,
                       std::optional<Deadline> deadline = std::nullopt);

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_MESSAGE_CHANNEL_H

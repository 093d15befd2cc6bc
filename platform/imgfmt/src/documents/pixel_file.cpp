#include "pixel_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

namespace nyimgfmt::documents {
namespace {

// Rows at a time in one system call.
constexpr size_t kRowsPerCall = IOV_MAX;

template <typename Transfer>
bool transferRows(size_t firstRow, uint8_t* rows, size_t stride, size_t rowBytes, size_t count,
                  Transfer transfer)
{
    std::vector<iovec> parts(std::min(count, kRowsPerCall));
    for (size_t first = 0; first < count; first += parts.size()) {
        const size_t batch = std::min(parts.size(), count - first);
        for (size_t i = 0; i < batch; ++i) {
            parts[i] = iovec{rows + (first + i) * stride, rowBytes};
        }
        size_t done = 0;
        const size_t wanted = batch * rowBytes;
        while (done < wanted) {
            // Skips what is done: whole rows, then part of the next one.
            const size_t skipRows = done / rowBytes;
            iovec* part = parts.data() + skipRows;
            const size_t skipBytes = done % rowBytes;
            iovec saved = *part;
            part->iov_base = static_cast<uint8_t*>(part->iov_base) + skipBytes;
            part->iov_len -= skipBytes;
            const ssize_t moved =
                transfer(part, static_cast<int>(batch - skipRows),
                         static_cast<off_t>((firstRow + first) * rowBytes + done));
            *part = saved;
            if (moved < 0 && errno == EINTR) {
                continue;
            }
            if (moved <= 0) {
                return false;
            }
            done += static_cast<size_t>(moved);
        }
    }
    return true;
}

} // namespace

bool createPixelFile(uint64_t size, UniqueFd* file)
{
    UniqueFd made(::memfd_create("pdf page", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!made.valid() || size == 0 || size > static_cast<uint64_t>(LLONG_MAX) ||
        ::ftruncate(made.get(), static_cast<off_t>(size)) != 0 ||
        ::fcntl(made.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
        return false;
    }
    *file = std::move(made);
    return true;
}

uint64_t pixelFileSize(int file)
{
    struct stat status
    {
    };
    return ::fstat(file, &status) == 0 && status.st_size > 0 ? static_cast<uint64_t>(status.st_size)
                                                             : 0;
}

bool writeRows(int file, size_t firstRow, const uint8_t* rows, size_t stride, size_t rowBytes,
               size_t count)
{
    return transferRows(
        firstRow, const_cast<uint8_t*>(rows), stride, rowBytes, count,
        [file](const iovec* parts, int n, off_t at) { return ::pwritev(file, parts, n, at); });
}

bool readRows(int file, uint8_t* rows, size_t stride, size_t rowBytes, size_t count)
{
    return transferRows(
        0, rows, stride, rowBytes, count,
        [file](const iovec* parts, int n, off_t at) { return ::preadv(file, parts, n, at); });
}

} // namespace nyimgfmt::documents

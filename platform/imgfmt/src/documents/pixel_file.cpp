/*
 * Makes the shared memory file that page pixels pass through and writes rows into such a file by
 * its descriptor. create builds a memfd, fixes its size with seals and maps it read-only. The
 * moves hand on the mapping and descriptor and leave the source empty, so only one object unmaps a
 * mapping. writeRows gathers up to IOV_MAX rows per pwritev and, after a short write, resumes from
 * the exact byte reached.
 */
#include "pixel_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>
#include <vector>

namespace nyimgfmt::documents {
namespace {

// Rows at a time in one system call.
constexpr size_t kRowsPerCall = IOV_MAX;

} // namespace

bool PixelFile::create(uint64_t size, PixelFile* file)
{
    PixelFile made;
    made.m_file.reset(::memfd_create("pdf page", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    // Size 0 is refused, and sizes beyond off_t or size_t cannot be truncated to or mapped. The
    // seals go on after ftruncate, since F_SEAL_GROW and F_SEAL_SHRINK would block setting the
    // size, and F_SEAL_SEAL stops any seal being removed later.
    if (!made.m_file.valid() || size == 0 || size > static_cast<uint64_t>(LLONG_MAX) ||
        size > SIZE_MAX || ::ftruncate(made.m_file.get(), static_cast<off_t>(size)) != 0 ||
        ::fcntl(made.m_file.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
        return false;
    }
    void* mapped =
        ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, made.m_file.get(), 0);
    if (mapped == MAP_FAILED) {
        return false;
    }
    // m_rows and m_size are set together here and moved together below, so unmap passes the size
    // that was mapped.
    made.m_rows = static_cast<const uint8_t*>(mapped);
    made.m_size = size;
    *file = std::move(made);
    return true;
}

PixelFile::~PixelFile()
{
    unmap();
}

PixelFile::PixelFile(PixelFile&& other) noexcept
    : m_file(std::move(other.m_file)), m_rows(std::exchange(other.m_rows, nullptr)),
      m_size(std::exchange(other.m_size, 0))
{}

PixelFile& PixelFile::operator=(PixelFile&& other) noexcept
{
    // Without the check, self-assignment would unmap the mapping and then take back its own nulled
    // pointer.
    if (this != &other) {
        unmap();
        m_file = std::move(other.m_file);
        m_rows = std::exchange(other.m_rows, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void PixelFile::unmap()
{
    if (m_rows != nullptr) {
        ::munmap(const_cast<uint8_t*>(m_rows), static_cast<size_t>(m_size));
        m_rows = nullptr;
    }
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
    std::vector<iovec> parts(std::min(count, kRowsPerCall));
    for (size_t first = 0; first < count; first += parts.size()) {
        const size_t batch = std::min(parts.size(), count - first);
        for (size_t i = 0; i < batch; ++i) {
            parts[i] = iovec{const_cast<uint8_t*>(rows + (first + i) * stride), rowBytes};
        }
        // With rowBytes 0, wanted is 0 and nothing is written; with count 0 the outer loop never
        // runs.
        const size_t wanted = batch * rowBytes;
        size_t done = 0;
        while (done < wanted) {
            // What is written already is skipped: whole rows, then part of one.
            iovec* part = parts.data() + done / rowBytes;
            const iovec whole = *part;
            // Example: with rowBytes 100, batch 3 and 250 bytes done, part is row 2, advanced by
            // 50 bytes, one iovec is left, and it goes at the batch's offset plus 250. The entry
            // is restored after the call so each pass starts from whole rows.
            part->iov_base = static_cast<uint8_t*>(part->iov_base) + done % rowBytes;
            part->iov_len -= done % rowBytes;
            const ssize_t written =
                ::pwritev(file, part, static_cast<int>(batch - done / rowBytes),
                          static_cast<off_t>((firstRow + first) * rowBytes + done));
            *part = whole;
            if (written < 0 && errno == EINTR) {
                continue;
            }
            // A return of 0 would never advance done, so it fails like any error other than EINTR.
            if (written <= 0) {
                return false;
            }
            done += static_cast<size_t>(written);
        }
    }
    return true;
}

} // namespace nyimgfmt::documents

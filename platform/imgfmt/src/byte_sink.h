// Where an encoder puts the bytes it makes: a file being written, or memory
// for an image stream that a document embeds.
#ifndef NYIMGFMT_BYTE_SINK_H
#define NYIMGFMT_BYTE_SINK_H

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace nyimgfmt {

class ByteSink
{
public:
    // Called from inside the C codecs' callbacks, so it reports failures by
    // state, never by an exception.
    virtual void write(const void* data, size_t size) = 0;

protected:
    ~ByteSink() = default;
};

// Appends to a byte vector; an allocation that fails is kept for failed().
class MemorySink final : public ByteSink
{
public:
    explicit MemorySink(std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

    void write(const void* data, size_t size) override
    {
        if (m_failed)
            return;
        const auto* first = static_cast<const uint8_t*>(data);
        try {
            m_bytes.insert(m_bytes.end(), first, first + size);
        } catch (const std::bad_alloc&) {
            m_failed = true;
        }
    }

    bool failed() const { return m_failed; }

private:
    std::vector<uint8_t>& m_bytes;
    bool m_failed = false;
};

} // namespace nyimgfmt

#endif // NYIMGFMT_BYTE_SINK_H

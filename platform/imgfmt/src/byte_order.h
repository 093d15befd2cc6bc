// Little- and big-endian integers in byte buffers.
#ifndef NYIMGFMT_BYTE_ORDER_H
#define NYIMGFMT_BYTE_ORDER_H

#include <cstdint>
#include <vector>

namespace nyimgfmt {

inline uint16_t readLe16(const uint8_t* p)
{
    // p[1] is promoted to int before the shift, so no bits are lost.
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t readLe32(const uint8_t* p)
{
    // Each byte is widened to uint32_t before shifting, so a top byte of 0x80 or more never shifts
    // into an int's sign bit.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline void appendLe16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void appendLe32(std::vector<uint8_t>& out, uint32_t value)
{
    // The low half goes first, so 0x12345678 appends 78 56 34 12.
    appendLe16(out, value & 0xFFFFu);
    appendLe16(out, value >> 16);
}

} // namespace nyimgfmt

#endif // NYIMGFMT_BYTE_ORDER_H

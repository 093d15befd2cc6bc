/*
 * Computes MD5 digests. md5Init sets the starting state; md5Update counts bits, buffers input and
 * compresses each complete 64-byte block through transform. md5Final pads, appends the bit length,
 * writes the 16-byte digest and wipes the context, so calls must go init, updates, final.
 */
#include "md5.h"

#include "NyBase.h"
#include "c_api_guard.h"

#include <cstring>

namespace nybase {

namespace {

// A single 0x80 byte followed by zeros; md5Final takes between 1 and 64 of its bytes.
const uint8_t MD5_PADDING[64] = {0x80};

constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Rotation amounts for each round, cycling through four per step: step 5 of round 0 rotates by 12.
constexpr unsigned kShifts[4][4] = {
    {7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

uint32_t rotateLeft(uint32_t value, unsigned bits)
{
    return value << bits | value >> (32 - bits);
}

void transform(uint32_t state[4], const uint8_t block[64])
{
    uint32_t words[16];
    for (size_t i = 0; i < 16; ++i) {
        // Words are assembled little-endian, so bytes 01 02 03 04 give 0x04030201 whatever the
        // host byte order.
        words[i] = static_cast<uint32_t>(block[4 * i]) |
                   static_cast<uint32_t>(block[4 * i + 1]) << 8 |
                   static_cast<uint32_t>(block[4 * i + 2]) << 16 |
                   static_cast<uint32_t>(block[4 * i + 3]) << 24;
    }
    uint32_t a = state[0];
    uint32_t b = state[1];
    uint32_t c = state[2];
    uint32_t d = state[3];
    for (unsigned step = 0; step < 64; ++step) {
        const unsigned round = step / 16;
        uint32_t mix = 0;
        size_t word = 0;
        switch (round) {
        case 0:
            mix = (b & c) | (~b & d);
            word = step;
            break;
        case 1:
            mix = (b & d) | (c & ~d);
            // Round 1 visits words in a stride of 5: step 16 gives 81 % 16 = 1, step 17 gives 86 %
            // 16 = 6, step 18 gives 11.
            word = (5 * step + 1) % 16;
            break;
        case 2:
            mix = b ^ c ^ d;
            word = (3 * step + 5) % 16;
            break;
        default:
            mix = c ^ (b | ~d);
            word = (7 * step) % 16;
            break;
        }
        const uint32_t rotated =
            rotateLeft(a + mix + words[word] + kSines[step], kShifts[round][step % 4]);
        // The four registers trade roles each step: only b takes the new value, and the others
        // shift along by one.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void encodeLittleEndian(const uint32_t* words, size_t count, uint8_t* bytes)
{
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = 0; j < 4; ++j) {
            bytes[4 * i + j] = static_cast<uint8_t>(words[i] >> (8 * j));
        }
    }
}

} // namespace

void md5Init(MD5_CTX& context)
{
    context.count[0] = 0;
    context.count[1] = 0;
    context.state[0] = 0x67452301;
    context.state[1] = 0xefcdab89;
    context.state[2] = 0x98badcfe;
    context.state[3] = 0x10325476;
}

void md5Update(MD5_CTX& context, const uint8_t* input, size_t length)
{
    // count holds the length in bits, so shifting by 3 and masking with 63 gives the bytes already
    // buffered: after 100 bytes, 800 >> 3 & 63 = 36.
    size_t index = (context.count[0] >> 3) & 0x3F;
    const uint64_t bits = (static_cast<uint64_t>(context.count[1]) << 32 | context.count[0]) +
                          (uint64_t{length} << 3);
    context.count[0] = static_cast<uint32_t>(bits);
    context.count[1] = static_cast<uint32_t>(bits >> 32);
    const size_t room = 64 - index;
    size_t done = 0;
    // With 36 buffered and 200 new bytes, 28 fill the buffer, the blocks at 28 and 92 go straight
    // from input, and the last 44 bytes wait at the start of the buffer.
    if (length >= room) {
        std::memcpy(&context.buffer[index], input, room);
        transform(context.state, context.buffer);
        for (done = room; done + 63 < length; done += 64) {
            transform(context.state, &input[done]);
        }
        index = 0;
    }
    std::memcpy(&context.buffer[index], &input[done], length - done);
}

void md5Final(MD5_CTX& context, uint8_t digest[16])
{
    uint8_t bits[8];
    // The length is encoded before padding because padding through md5Update grows count.
    encodeLittleEndian(context.count, 2, bits);
    const size_t index = (context.count[0] >> 3) & 0x3F;
    // Padding brings the buffer to 56 bytes so the 8 length bytes close a block: index 36 pads 20,
    // while index 60 pads 60 and so spans two blocks.
    const size_t padding = index < 56 ? 56 - index : 120 - index;
    md5Update(context, MD5_PADDING, padding);
    md5Update(context, bits, sizeof bits);
    encodeLittleEndian(context.state, 4, digest);
    // Once wiped, the context must be initialised again before any reuse.
    std::memset(&context, 0, sizeof context);
}

} // namespace nybase

extern "C" {

NYBASE_API NyResult NyBase_MakeMd5(const NyByte* data, NyUInt size, NyByte* digest)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (data == nullptr || digest == nullptr || size == 0) {
            return NYBASE_ERR_INVALIDARG;
        }
        nybase::MD5_CTX context{};
        nybase::md5Init(context);
        nybase::md5Update(context, data, size);
        nybase::md5Final(context, digest);
        return NYBASE_ERR_OK;
    });
}

} // extern "C"

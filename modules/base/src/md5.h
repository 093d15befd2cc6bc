// The MD5 message digest of RFC 1321.
#ifndef NYBASE_MD5_H
#define NYBASE_MD5_H

#include <cstddef>
#include <cstdint>

namespace nybase {

struct MD5_CTX
{
    uint32_t state[4];
    uint32_t count[2]; // number of bits, low word first
    uint8_t buffer[64];
};

void md5Init(MD5_CTX& context);
void md5Update(MD5_CTX& context, const uint8_t* input, size_t length);
void md5Final(MD5_CTX& context, uint8_t digest[16]);

} // namespace nybase

#endif // NYBASE_MD5_H

/*
 * Checks MD5 digests two ways. The one-shot NyBase_MakeMd5 is tested against fixed digests. The
 * incremental md5Init, md5Update and md5Final context must give the same result however the input
 * is split. The one-shot call refuses zero-length input, so the empty case goes only through the
 * context.
 */
#include "NyBase.h"
#include "md5.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string hex(const NyByte* digest)
{
    std::string text;
    char pair[3];
    // Each of the 16 bytes becomes two lower-case hex digits, 32 characters in all; pair holds the
    // two digits plus the terminator.
    for (int i = 0; i < 16; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        text += pair;
    }
    return text;
}

std::string md5OfText(const std::string& text)
{
    NyByte digest[16] = {};
    EXPECT_EQ(NyBase_MakeMd5(reinterpret_cast<const NyByte*>(text.data()),
                             static_cast<NyUInt>(text.size()), digest),
              NYBASE_ERR_OK);
    return hex(digest);
}

TEST(Md5, Rfc1321TestSuite)
{
    const struct
    {
        const char* text;
        const char* digest;
    } suite[] = {
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& entry : suite) {
        SCOPED_TRACE(entry.text);
        EXPECT_EQ(md5OfText(entry.text), entry.digest);
    }
}

TEST(Md5, EmptyInputOnlyThroughTheContext)
{
    NyByte digest[16] = {};
    const NyByte byte = 0;
    // A zero length is refused even with a valid pointer.
    EXPECT_EQ(NyBase_MakeMd5(&byte, 0, digest), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_MakeMd5(nullptr, 1, digest), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_MakeMd5(&byte, 1, nullptr), NYBASE_ERR_INVALIDARG);
    nybase::MD5_CTX context{};
    nybase::md5Init(context);
    // Calling final right after init, with no update, gives the digest of zero bytes.
    nybase::md5Final(context, digest);
    EXPECT_EQ(hex(digest), "d41d8cd98f00b204e9800998ecf8427e");
}

// Block and padding boundaries: chunks of any size give the one-shot digest.
TEST(Md5, PiecewiseUpdatesMatchOneShot)
{
    std::string data;
    for (int i = 0; i < 200; ++i) {
        data += static_cast<char>(i * 7);
    }
    // The sizes sit on the 64-byte block and padding edges: 55 bytes plus the pad byte and the
    // 8-byte length fill exactly one block, while 56 needs a second.
    for (size_t size : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 200u}) {
        for (size_t chunk : {1u, 3u, 63u, 64u}) {
            SCOPED_TRACE(std::to_string(size) + " in chunks of " + std::to_string(chunk));
            nybase::MD5_CTX context{};
            nybase::md5Init(context);
            for (size_t at = 0; at < size; at += chunk) {
                // The last piece is shorter when needed, e.g. size 200 in chunks of 63 feeds 63,
                // 63, 63 and 11.
                nybase::md5Update(context, reinterpret_cast<const uint8_t*>(data.data()) + at,
                                  std::min(chunk, size - at));
            }
            NyByte digest[16];
            nybase::md5Final(context, digest);
            EXPECT_EQ(hex(digest), md5OfText(data.substr(0, size)));
        }
    }
}

} // namespace

/*
 * Checks the base64 C functions through two helpers. Each helper sizes the output with a
 * null-buffer query, writes into a string one sentinel byte longer, and confirms that the written
 * length matches and the sentinel survives. The tests cover the standard vectors, round trips of
 * byte runs, decoding of short or padded final groups, and refusal of empty or null input.
 */
#include "NyBase.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string encode(const std::string& bytes)
{
    NyUInt length = 0;
    EXPECT_EQ(NyBase_Base64Encode(reinterpret_cast<const NyByte*>(bytes.data()),
                                  static_cast<NyUInt>(bytes.size()), nullptr, &length),
              NYBASE_ERR_OK);
    // The trailing '#' is a sentinel. Encode writes exactly length characters and no terminator,
    // so the sentinel must still be there afterwards.
    std::string text(length + 1, '#');
    NyUInt written = 0;
    EXPECT_EQ(NyBase_Base64Encode(reinterpret_cast<const NyByte*>(bytes.data()),
                                  static_cast<NyUInt>(bytes.size()), text.data(), &written),
              NYBASE_ERR_OK);
    EXPECT_EQ(written, length);
    EXPECT_EQ(text.back(), '#') << "no NUL or other byte after the text";
    text.pop_back();
    return text;
}

std::string decode(const std::string& text)
{
    NyUInt size = 0;
    EXPECT_EQ(NyBase_Base64Decode(text.data(), static_cast<NyUInt>(text.size()), nullptr, &size),
              NYBASE_ERR_OK);
    // Same sentinel check as in encode; the size query and the decode must also agree on the byte
    // count.
    std::string bytes(size + 1, '#');
    NyUInt decoded = 0;
    EXPECT_EQ(NyBase_Base64Decode(text.data(), static_cast<NyUInt>(text.size()),
                                  reinterpret_cast<NyByte*>(bytes.data()), &decoded),
              NYBASE_ERR_OK);
    EXPECT_EQ(decoded, size) << "size query agrees with decoding";
    EXPECT_EQ(bytes.back(), '#') << "nothing written past the bytes";
    bytes.pop_back();
    return bytes;
}

TEST(Base64, Rfc4648Vectors)
{
    const struct
    {
        const char* bytes;
        const char* text;
    } vectors[] = {
        {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"Man", "TWFu"}, {"M", "TQ=="},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.bytes);
        // Each vector is checked both ways, so encoding and decoding of one-, two- and three-byte
        // tails are all covered.
        EXPECT_EQ(encode(v.bytes), v.text);
        EXPECT_EQ(decode(v.text), v.bytes);
    }
}

TEST(Base64, EveryByteValueRoundTrips)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    // Sizes 1, 38, 75 and so on up to 223 take each remainder modulo 3, so inputs ending with one,
    // two or no leftover bytes all round trip.
    for (size_t size = 1; size <= bytes.size(); size += 37) {
        SCOPED_TRACE(size);
        EXPECT_EQ(decode(encode(bytes.substr(0, size))), bytes.substr(0, size));
    }
}

TEST(Base64, OnlyTheLastGroupHonoursPadding)
{
    const struct
    {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"TWE=", "Ma"}, {"TWE", "Ma"},       {"T", ""},  {"TWFuT", "Man"}, {"TW=u", ""},
        {"T===", ""},   {"TWFuTW=u", "Man"}, {"==", ""}, {"TQ", "M"},      {"TWFuTQ==", "ManM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Per these cases, a missing padding still decodes the final group ("TWE" gives "Ma"), and
        // a single leftover character yields no byte ("T" and "TWFuT").
        EXPECT_EQ(decode(c.text), c.bytes);
    }
    // A '=' inside the data is not checked: its value 64 mixes into the bytes.
    EXPECT_EQ(decode("=AAATWFu").size(), 6u);
}

TEST(Base64, EmptyOrNullInputGivesThree)
{
    const NyByte byte = 1;
    NyUInt length = 99;
    EXPECT_EQ(NyBase_Base64Encode(&byte, 0, nullptr, &length), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_Base64Encode(nullptr, 1, nullptr, &length), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_Base64Decode("TQ==", 0, nullptr, &length), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_Base64Decode(nullptr, 4, nullptr, &length), NYBASE_ERR_INVALIDARG);
    // Every refused call leaves length at 99, so nothing is written on refusal.
    EXPECT_EQ(length, 99u);
}

} // namespace

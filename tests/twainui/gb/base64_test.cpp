/*
 * Tests the base64 codec: encoding with and without padding or line breaks, lenient decoding, and
 * swapping the 64-character alphabet. The helpers build a fresh codec per call, so only the
 * alphabet tests, which keep one codec, carry a table from one call to the next.
 */
#include "gb/base64.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// UINT32_MAX as the line length means no line breaks in these tests; padding is on unless a row
// turns it off.
std::string encode(const std::string& bytes, uint32_t line_length = UINT32_MAX, bool pad = true)
{
    return gb::base64().encode(bytes.data(), bytes.size(), line_length, pad);
}

std::string decode(const std::string& text)
{
    return gb::base64().decode(text.data(), text.size());
}

TEST(Base64, EncodesStandardVectors)
{
    struct row
    {
        std::string bytes;
        bool pad;
        std::string text;
    };
    // Unpadded rows drop only the trailing '='; the last row checks that zero and high bytes are
    // encoded as raw bytes.
    const row rows[] = {
        {"Man", true, "TWFu"},        {"Ma", true, "TWE="},
        {"Ma", false, "TWE"},         {"M", true, "TQ=="},
        {"M", false, "TQ"},           {"", true, ""},
        {"foobar", true, "Zm9vYmFy"}, {std::string("\0\xff\xfe", 3), true, "AP/+"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(encode(r.bytes, UINT32_MAX, r.pad), r.text) << "bytes " << r.bytes;
    }
}

TEST(Base64, DecodesLenientlyUpToThePadding)
{
    struct row
    {
        std::string text;
        std::string bytes;
    };
    // Decoding stops at the first '=', skips CR and LF, and reads an unpadded 'TWE' as two bytes.
    const row rows[] = {
        {"TWFu", "Man"},
        {"TWE", "Ma"},
        {"TWE=", "Ma"},
        {"TW\r\nFu", "Man"},
        {"TWFu=garbage", "Man"},
        {"", ""},
        {"AP/+", std::string("\0\xff\xfe", 3)},
        // A character outside the alphabet counts as 0.
        {"T*Fu", std::string("\x4c\x01\x6e", 3)},
        {"T\xc3"
         "Fu",
         std::string("\x4c\x01\x6e", 3)},
        // One leftover character gives its six bits at the top of a byte.
        {"TWFuT", std::string("Man\x4c", 4)},
    };
    for (const row& r : rows) {
        EXPECT_EQ(decode(r.text), r.bytes) << "text " << r.text;
    }
}

// 57 bytes make exactly 76 characters, so with a line length of 76 a CRLF follows that full line
// and a shorter remainder gets none; a line length of 3 gives no breaks at all, and decoding skips
// the breaks again.
TEST(Base64, LineBreaksFollowFullLinesOnly)
{
    const std::string bytes57(57, 'x');
    const std::string line = encode(bytes57);
    ASSERT_EQ(line.size(), 76U);
    EXPECT_EQ(encode(bytes57, 76), line + "\r\n");
    EXPECT_EQ(encode(bytes57 + "y", 76), line + "\r\n" + encode("y"));
    EXPECT_EQ(encode("abcdef", 4), "YWJj\r\nZGVm\r\n");
    EXPECT_EQ(encode("abcdef", 3), "YWJjZGVm");
    EXPECT_EQ(decode(encode(bytes57 + "yz", 8)), bytes57 + "yz");
}

TEST(Base64, ReplaceableAlphabetAndItsPadding)
{
    gb::base64 codec;
    const char* url_safe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // With '-' and '_' in the last two places, the bytes FB FF encode to '-_8=' where the standard
    // alphabet gives '+/8='.
    ASSERT_TRUE(codec.set_base64_table(url_safe));
    const std::string bytes("\xfb\xff", 2);
    EXPECT_EQ(codec.encode(bytes.data(), bytes.size()), "-_8=");
    EXPECT_EQ(codec.decode("-_8=", 4), bytes);

    // An alphabet holding '=' pads with the first character it lacks.
    const char* with_equals = "=BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    ASSERT_TRUE(codec.set_base64_table(with_equals));
    EXPECT_EQ(codec.encode("M", 1), "TQ!!");
    EXPECT_EQ(codec.decode("TQ!!", 4), "M");
    // Here '=' is data at index 0, not padding: '=Q' gives the bits 000000 then 010000, the single
    // byte 01.
    EXPECT_EQ(codec.decode("=Q!!", 4), "\x01");

    // A null alphabet restores the standard one and counts as success.
    EXPECT_TRUE(codec.set_base64_table(nullptr));
    EXPECT_EQ(codec.encode("M", 1), "TQ==");
}

TEST(Base64, RejectsUnusableAlphabets)
{
    struct row
    {
        const char* alphabet;
        bool valid;
    };
    // Rows: the standard alphabet, 63 characters, a repeated 'A', 65 characters, a two-byte UTF-8
    // character in place of the last two, and null.
    const row rows[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+", false},
        {"AACDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/A", false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz012345678\xc3\xa9", false},
        {nullptr, false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(gb::base64::is_valid_base64_table(r.alphabet), r.valid)
            << (r.alphabet != nullptr ? r.alphabet : "(null)");
    }
    gb::base64 codec;
    // A refused table leaves the codec on its previous alphabet, as the encode that follows shows.
    EXPECT_FALSE(codec.set_base64_table(rows[2].alphabet));
    EXPECT_FALSE(codec.set_base64_table("short"));
    EXPECT_EQ(codec.encode("Man", 3), "TWFu");
}

} // namespace

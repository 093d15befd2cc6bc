/*
 * Checks the library's DES block cipher in three layers. The helpers turn 8-byte blocks into
 * 64-entry bit arrays in the standard's most-significant-bit-first order and back, and run the
 * internal nybase::des table routines with the standard PC-2 as a reference that must reproduce
 * the worked example. The public NyBase_DesEncrypt is then compared against that reference with
 * every byte bit-reversed on the way in and out. Further tests check block independence,
 * decryption and the refusal of bad arguments.
 */
#include "NyBase.h"
#include "des_cipher.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using Block = std::array<NyByte, 8>;
namespace des = nybase::des;

// The standard's own bit order: most significant bit of each byte first.
des::Bits64 bitsMsbFirst(const Block& bytes)
{
    des::Bits64 bits{};
    for (size_t i = 0; i < 64; ++i) {
        // Bit i comes from byte i / 8, counting from its top bit: i = 9 reads byte 1 with mask
        // 0x40.
        bits[i] = (bytes[i / 8] >> (7 - i % 8)) & 1u;
    }
    return bits;
}

Block bytesMsbFirst(const des::Bits64& bits)
{
    Block bytes{};
    for (size_t i = 0; i < 64; ++i) {
        // The inverse of bitsMsbFirst; each entry is ORed into place, so entries must be 0 or 1.
        bytes[i / 8] = static_cast<NyByte>(bytes[i / 8] | bits[i] << (7 - i % 8));
    }
    return bytes;
}

Block standardDes(const Block& key, const Block& plain)
{
    const auto subkeys = des::makeSubkeys(bitsMsbFirst(key), des::kStandardPc2);
    return bytesMsbFirst(des::cryptBlock(bitsMsbFirst(plain), subkeys, false));
}

Block reverseBits(Block bytes)
{
    for (NyByte& byte : bytes) {
        NyByte reversed = 0;
        for (int j = 0; j < 8; ++j) {
            // Mirrors each byte: 0x01 becomes 0x80 and 0x13 (00010011) becomes 0xC8 (11001000).
            reversed = static_cast<NyByte>(reversed | ((byte >> j) & 1u) << (7 - j));
        }
        byte = reversed;
    }
    return bytes;
}

Block encrypt(const Block& key, Block data)
{
    // The block is taken by value, so encryption happens in place on a copy and the caller's block
    // stays as it was.
    EXPECT_EQ(NyBase_DesEncrypt(data.data(), 8, key.data()), NYBASE_ERR_OK);
    return data;
}

TEST(DesCipher, TablesReproduceTheStandardWorkedExample)
{
    const Block key = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    const Block plain = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const Block cipher = {0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05};
    EXPECT_EQ(standardDes(key, plain), cipher);
    EXPECT_EQ(standardDes(Block{}, Block{}),
              (Block{0x8C, 0xA6, 0x4D, 0xE9, 0xC1, 0xB1, 0x23, 0xA7}));
}

TEST(DesCipher, ZeroKeyEqualsStandardDesOnReversedBits)
{
    const Block plains[] = {Block{}, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    for (const Block& plain : plains) {
        // The public function must equal the reference run on bit-reversed input, with the output
        // reversed back.
        EXPECT_EQ(encrypt(Block{}, plain), reverseBits(standardDes(Block{}, reverseBits(plain))));
    }
}

TEST(DesCipher, ChangedPc2EntryMakesOtherKeysDiffer)
{
    // The variant table differs from the standard one in entry 35.
    EXPECT_EQ(des::kVariantPc2[35], 47);
    EXPECT_EQ(des::kStandardPc2[35], 48);
    const Block key = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    const Block plain = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    // With this key, the one differing PC-2 entry changes a subkey, so the reversed reference no
    // longer matches.
    EXPECT_NE(encrypt(key, plain), reverseBits(standardDes(reverseBits(key), reverseBits(plain))));
}

TEST(DesCipher, BlocksAreIndependentAndDecryptRestores)
{
    const Block key = {'p', 'e', 'l', 'm', 'o', 'r', '!', '?'};
    NyByte data[24];
    const char text[] = "same8bytsame8bytother8by";
    std::memcpy(data, text, sizeof data);
    ASSERT_EQ(NyBase_DesEncrypt(data, sizeof data, key.data()), NYBASE_ERR_OK);
    // The first two plain blocks are both "same8byt", so equal cipher blocks show that no state
    // carries over from one block to the next.
    EXPECT_EQ(std::memcmp(data, data + 8, 8), 0) << "equal plain blocks, equal cipher blocks";
    EXPECT_NE(std::memcmp(data, text, 8), 0);
    EXPECT_NE(std::memcmp(data + 16, data, 8), 0);
    ASSERT_EQ(NyBase_DesDecrypt(data, sizeof data, key.data()), NYBASE_ERR_OK);
    EXPECT_EQ(std::memcmp(data, text, sizeof data), 0);
}

TEST(DesCipher, LengthMustBeWholeBlocks)
{
    const Block key{};
    NyByte data[16] = {1, 2, 3};
    NyByte copy[16];
    std::memcpy(copy, data, sizeof data);
    // 12 is not a multiple of 8, and a length of 0 is refused as well.
    EXPECT_EQ(NyBase_DesEncrypt(data, 12, key.data()), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_DesDecrypt(data, 0, key.data()), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_DesEncrypt(nullptr, 8, key.data()), NYBASE_ERR_INVALIDARG);
    EXPECT_EQ(NyBase_DesEncrypt(data, 8, nullptr), NYBASE_ERR_INVALIDARG);
    // None of the refused calls may have written to the buffer.
    EXPECT_EQ(std::memcmp(data, copy, sizeof data), 0);
}

} // namespace

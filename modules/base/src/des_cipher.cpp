/*
 * Encrypts and decrypts the caller's buffer in place with DES, working on arrays that hold one bit
 * per byte. cryptInPlace turns each 8-byte block into bits, least significant first, and runs it
 * through cryptBlock. The result goes back into the same bytes. makeSubkeys builds the 16-round
 * schedule once per call, and cryptBlock only reads it. Every block is processed on its own with
 * the same subkeys.
 */
#include "des_cipher.h"
#include "c_api_guard.h"

#include <utility>

namespace nybase::des {

namespace {

// Every table here holds 1-based positions into the input given to permute, which subtracts one
// before indexing.
constexpr uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,  62, 54, 46, 38, 30, 22,
    14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7};

constexpr uint8_t kFinalPermutation[64] = {
    40, 8,  48, 16, 56, 24, 64, 32, 39, 7,  47, 15, 55, 23, 63, 31, 38, 6,  46, 14, 54, 22,
    62, 30, 37, 5,  45, 13, 53, 21, 61, 29, 36, 4,  44, 12, 52, 20, 60, 28, 35, 3,  43, 11,
    51, 19, 59, 27, 34, 2,  42, 10, 50, 18, 58, 26, 33, 1,  41, 9,  49, 17, 57, 25};

constexpr uint8_t kExpansion[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

constexpr uint8_t kPermutation[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23,
                                      26, 5, 18, 31, 10, 2,  8,  24, 14, 32, 27,
                                      3,  9, 19, 13, 30, 6,  22, 11, 4,  25};

constexpr uint8_t kPc1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                              10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                              63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                              14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

// Per-round left rotations of each 28-bit half. They add up to 28, so after the sixteenth round
// each half is back in its starting order.
constexpr uint8_t kRotations[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// feistel reads each box's 64 values as 4 rows of 16, at index 16 * row + column, and each value
// supplies four output bits.
constexpr uint8_t kSBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4, 9,  7,  2, 13, 12, 0,  5,  10, 3,  13, 4,  7, 15, 2,
     8,  14, 12, 0,  1,  10, 6,  9, 11, 5,  0, 14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,
     9,  3,  2,  15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0,  8,  13, 3, 12, 9,  7, 5,  10, 6,  1,  13, 0,  11, 7,  4, 9,
     1, 10, 14, 3,  5,  12, 2,  15, 8, 6,  1,  4, 11, 13, 12, 3,  7,  14, 10, 15, 6, 8,
     0, 5,  9,  2,  6,  11, 13, 8,  1, 4,  10, 7, 9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2, 8,  4, 6, 15, 11, 1,  10, 9,  3, 14, 5,  0,  12, 7,  1,  15, 13, 8, 10, 3,
     7,  4, 12, 5, 6, 11, 0,  14, 9,  2,  7, 11, 4,  1,  9,  12, 14, 2,  0,  6, 10, 13,
     15, 3, 5,  8, 2, 1,  14, 7,  4,  10, 8, 13, 15, 12, 9,  0,  3,  5,  6,  11}};

// The table is taken by value, so kStandardPc2 stays unchanged and only the returned copy differs.
constexpr Pc2Table withVariantEntry(Pc2Table table)
{
    table[35] = 47;
    return table;
}

// Output bit i is input bit table[i] - 1. Entries must lie in 1..M, and this is not checked.
template <size_t N, size_t M>
std::array<uint8_t, N> permute(const std::array<uint8_t, M>& bits, const uint8_t (&table)[N])
{
    std::array<uint8_t, N> result{};
    for (size_t i = 0; i < N; ++i) {
        result[i] = bits[table[i] - 1];
    }
    return result;
}

// Rotates a 28-element half one step at a time. With amount 2, element 2 moves to 0, and elements
// 0 and 1 move to 26 and 27.
void rotateLeft(uint8_t* half, unsigned amount)
{
    for (unsigned step = 0; step < amount; ++step) {
        const uint8_t first = half[0];
        for (size_t i = 0; i + 1 < 28; ++i) {
            half[i] = half[i + 1];
        }
        half[27] = first;
    }
}

// Expands the 32 right-half bits to 48 and XORs them with the round subkey. It then squeezes eight
// 6-bit groups through the S-boxes into 32 bits and applies the final round permutation.
std::array<uint8_t, 32> feistel(const std::array<uint8_t, 32>& right, const Subkey& subkey)
{
    std::array<uint8_t, 48> mixed = permute(right, kExpansion);
    for (size_t i = 0; i < mixed.size(); ++i) {
        mixed[i] ^= subkey[i];
    }
    std::array<uint8_t, 32> substituted{};
    for (size_t box = 0; box < 8; ++box) {
        const uint8_t* b = &mixed[6 * box];
        // The outer bits of a group choose the row and the middle four choose the column. Group
        // 1,0,1,1,0,1 gives row 3, column 6, entry 54.
        const unsigned row = 2u * b[0] + b[5];
        const unsigned column = 8u * b[1] + 4u * b[2] + 2u * b[3] + b[4];
        const uint8_t value = kSBoxes[box][16 * row + column];
        for (size_t bit = 0; bit < 4; ++bit) {
            // The box value is written most significant bit first: 9 (binary 1001) becomes
            // 1,0,0,1.
            substituted[4 * box + bit] = (value >> (3 - bit)) & 1u;
        }
    }
    return permute(substituted, kPermutation);
}

} // namespace

const Pc2Table kStandardPc2 = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                               26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                               51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

const Pc2Table kVariantPc2 = withVariantEntry(kStandardPc2);

// kPc1 picks 56 of the 64 key bits into the C-D register. The given pc2 then chooses 48 of those
// for each round.
Subkeys makeSubkeys(const Bits64& key, const Pc2Table& pc2)
{
    std::array<uint8_t, 56> cd = permute(key, kPc1);
    Subkeys subkeys{};
    for (size_t round = 0; round < 16; ++round) {
        // cd is never reset, so each rotation builds on the previous one. Round r's subkey
        // therefore reflects the sum of the shifts up to r.
        rotateLeft(cd.data(), kRotations[round]);
        rotateLeft(cd.data() + 28, kRotations[round]);
        for (size_t i = 0; i < 48; ++i) {
            subkeys[round][i] = cd[pc2[i] - 1];
        }
    }
    return subkeys;
}

Bits64 cryptBlock(const Bits64& block, const Subkeys& subkeys, bool decrypt)
{
    const Bits64 permuted = permute(block, kInitialPermutation);
    std::array<uint8_t, 32> left{};
    std::array<uint8_t, 32> right{};
    for (size_t i = 0; i < 32; ++i) {
        left[i] = permuted[i];
        right[i] = permuted[32 + i];
    }
    for (size_t round = 0; round < 16; ++round) {
        // Reversing the subkey order is the only difference between decryption and encryption.
        const Subkey& subkey = subkeys[decrypt ? 15 - round : round];
        const std::array<uint8_t, 32> f = feistel(right, subkey);
        for (size_t i = 0; i < 32; ++i) {
            left[i] ^= f[i];
        }
        // The last round leaves the halves unswapped. Together with the reversed subkeys, this
        // lets the same routine undo its own output.
        if (round != 15) {
            std::swap(left, right);
        }
    }
    Bits64 joined{};
    for (size_t i = 0; i < 32; ++i) {
        joined[i] = left[i];
        joined[32 + i] = right[i];
    }
    return permute(joined, kFinalPermutation);
}

Bits64 bitsLsbFirst(const NyByte* bytes)
{
    Bits64 bits{};
    for (size_t i = 0; i < 64; ++i) {
        // Bit i comes from bit i % 8 of byte i / 8: bit 10 is bit 2 of byte 1.
        bits[i] = (bytes[i / 8] >> (i % 8)) & 1u;
    }
    return bits;
}

void bytesLsbFirst(const Bits64& bits, NyByte* bytes)
{
    for (size_t k = 0; k < 8; ++k) {
        NyByte value = 0;
        for (size_t j = 0; j < 8; ++j) {
            // This inverts bitsLsbFirst, so converting bytes to bits and back reproduces the same
            // 8 bytes.
            value = static_cast<NyByte>(value | bits[8 * k + j] << j);
        }
        bytes[k] = value;
    }
}

} // namespace nybase::des

namespace {

NyResult cryptInPlace(NyByte* data, NyUInt length, const NyByte* key, bool decrypt)
{
    // There is no padding: a length of 12 is rejected, and so is 0. The key is read as exactly 8
    // bytes.
    if (data == nullptr || key == nullptr || length == 0 || length % 8 != 0) {
        return NYBASE_ERR_INVALIDARG;
    }
    namespace des = nybase::des;
    // The subkeys are built once per call and reused for every block. This path always uses
    // kVariantPc2.
    const des::Subkeys subkeys = des::makeSubkeys(des::bitsLsbFirst(key), des::kVariantPc2);
    for (NyUInt at = 0; at < length; at += 8) {
        des::bytesLsbFirst(des::cryptBlock(des::bitsLsbFirst(data + at), subkeys, decrypt),
                           data + at);
    }
    return NYBASE_ERR_OK;
}

} // namespace

extern "C" {

// Overwrites length bytes of data with ciphertext. nybase::guarded receives NYBASE_ERR_FAIL as its
// other possible result.
NYBASE_API NyResult NyBase_DesEncrypt(NyByte* data, NyUInt length, const NyByte* key)
{
    return nybase::guarded(NYBASE_ERR_FAIL,
                           [&]() -> NyResult { return cryptInPlace(data, length, key, false); });
}

// Decrypting with the same key restores what NyBase_DesEncrypt wrote, since cryptBlock only
// reverses the subkey order.
NYBASE_API NyResult NyBase_DesDecrypt(NyByte* data, NyUInt length, const NyByte* key)
{
    return nybase::guarded(NYBASE_ERR_FAIL,
                           [&]() -> NyResult { return cryptInPlace(data, length, key, true); });
}

} // extern "C"

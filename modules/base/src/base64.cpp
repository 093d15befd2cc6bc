// Base64 with the standard alphabet and '=' padding (RFC 4648), no line
// breaks. The decoder checks nothing: only the last group honours '='.
#include "NyBase.h"
#include "c_api_guard.h"

#include <array>
#include <cstddef>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Marks a byte outside the alphabet in the decode table; the decoder uses this value as it is, and
// putByte keeps only the low eight bits of what it yields.
constexpr NyUInt kNotInAlphabet = 64;

constexpr std::array<NyUInt, 256> makeDecodeTable()
{
    std::array<NyUInt, 256> table{};
    for (auto& value : table) {
        value = kNotInAlphabet;
    }
    for (NyUInt i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    }
    return table;
}

constexpr std::array<NyUInt, 256> kDecodeTable = makeDecodeTable();

NyUInt valueOf(NyChar c)
{
    return kDecodeTable[static_cast<unsigned char>(c)];
}

// Writes byte i of a group when there is somewhere to write it.
void putByte(NyByte* data, size_t at, NyUInt value)
{
    // With data NULL the decoder only counts bytes, which is how NyBase_Base64Decode answers a
    // request for the length alone.
    if (data != nullptr) {
        data[at] = static_cast<NyByte>(value & 0xFFu);
    }
}

// count is how many characters of the group are used: 2 yield one byte, 3 yield two and 4 yield
// three, each byte built from the 6-bit values packed from high to low.
void decodeGroup(const NyChar* group, NyUInt count, NyByte* data, size_t at)
{
    const NyUInt x0 = valueOf(group[0]);
    const NyUInt x1 = valueOf(group[1]);
    const NyUInt x2 = count > 2 ? valueOf(group[2]) : 0;
    const NyUInt x3 = count > 3 ? valueOf(group[3]) : 0;
    putByte(data, at, x0 << 2 | x1 >> 4);
    if (count > 2) {
        putByte(data, at + 1, x1 << 4 | x2 >> 2);
    }
    if (count > 3) {
        putByte(data, at + 2, x2 << 6 | x3);
    }
}

// Bytes that the last group of 1 to 4 characters yields.
NyUInt lastGroupBytes(const NyChar* group, NyUInt count)
{
    // Fewer than two characters, or padding in either of the first two, carry no whole byte.
    if (count < 2 || group[0] == '=' || group[1] == '=') {
        return 0;
    }
    if (count == 2) {
        return 1;
    }
    if (group[2] == '=') {
        // For "QQ==" both group[2] and group[3] are '=', so one byte follows; an '=' at position 2
        // followed by a letter yields nothing.
        return count == 4 && group[3] != '=' ? 0 : 1;
    }
    // "QUI=" yields two bytes and "QUJD" three; a three-character group without padding also
    // yields two.
    return count == 4 && group[3] != '=' ? 3 : 2;
}

} // namespace

extern "C" {

NYBASE_API NyResult NyBase_Base64Encode(const NyByte* data, NyUInt size, NyChar* text,
                                        NyUInt* length)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (data == nullptr || size == 0) {
            return NYBASE_ERR_INVALIDARG;
        }
        if (text != nullptr) {
            NyChar* out = text;
            NyUInt i = 0;
            // Each full triple packs into 24 bits and is cut into four 6-bit indices, most
            // significant first.
            for (; i + 3 <= size; i += 3) {
                const NyUInt triple = data[i] << 16 | data[i + 1] << 8 | data[i + 2];
                *out++ = kAlphabet[triple >> 18 & 63];
                *out++ = kAlphabet[triple >> 12 & 63];
                *out++ = kAlphabet[triple >> 6 & 63];
                *out++ = kAlphabet[triple & 63];
            }
            // One leftover byte gives two characters and two '=', and two leftover bytes give
            // three characters and one '='; the single byte 0x41 becomes "QQ==".
            if (size - i == 1) {
                *out++ = kAlphabet[data[i] >> 2];
                *out++ = kAlphabet[(data[i] & 3) << 4];
                *out++ = '=';
                *out++ = '=';
            } else if (size - i == 2) {
                *out++ = kAlphabet[data[i] >> 2];
                *out++ = kAlphabet[(data[i] & 3) << 4 | data[i + 1] >> 4];
                *out++ = kAlphabet[(data[i + 1] & 15) << 2];
                *out++ = '=';
            }
        }
        // The length is computed even when text is NULL: every started triple costs four
        // characters, so 4 bytes need 8.
        if (length != nullptr) {
            *length = 4 * (size / 3) + (size % 3 != 0 ? 4 : 0);
        }
        return NYBASE_ERR_OK;
    });
}

NYBASE_API NyResult NyBase_Base64Decode(const NyChar* text, NyUInt length, NyByte* data,
                                        NyUInt* size)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (text == nullptr || length == 0) {
            return NYBASE_ERR_INVALIDARG;
        }
        // The last group always keeps 1 to 4 characters: for length 8 the loop decodes one group
        // and the second goes through lastGroupBytes, while for length 4 the loop decodes none.
        const NyUInt fullGroups = (length - 1) / 4;
        for (size_t g = 0; g < fullGroups; ++g) {
            decodeGroup(text + 4 * g, 4, data, 3 * g);
        }
        const NyChar* last = text + size_t{4} * fullGroups;
        const NyUInt lastCount = length - 4 * fullGroups;
        const NyUInt lastBytes = lastGroupBytes(last, lastCount);
        if (lastBytes > 0) {
            // Only lastBytes + 1 characters are decoded, so padding characters are never looked
            // up.
            decodeGroup(last, lastBytes + 1, data, size_t{3} * fullGroups);
        }
        // Three bytes are counted for each full group, whatever its characters, plus the bytes of
        // the last group.
        if (size != nullptr) {
            *size = 3 * fullGroups + lastBytes;
        }
        return NYBASE_ERR_OK;
    });
}

} // extern "C"

// The block cipher behind NyBase_DesEncrypt: DES with the bytes read least
// significant bit first and one changed entry in PC-2.
#ifndef NYBASE_DES_CIPHER_H
#define NYBASE_DES_CIPHER_H

#include "NyBase.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace nybase::des {

// Bit i holds bit i + 1 of the standard's 1-based numbering, one per byte.
using Bits64 = std::array<uint8_t, 64>;
using Pc2Table = std::array<uint8_t, 48>;
using Subkey = std::array<uint8_t, 48>;
using Subkeys = std::array<Subkey, 16>;

extern const Pc2Table kStandardPc2;
// Entry 36 selects bit 47 of C-D instead of bit 48.
extern const Pc2Table kVariantPc2;

Subkeys makeSubkeys(const Bits64& key, const Pc2Table& pc2);
// Decryption takes the subkeys from the sixteenth to the first.
Bits64 cryptBlock(const Bits64& block, const Subkeys& subkeys, bool decrypt);

// Bit 8k + j of the string is bit j (value 2^j) of byte k.
Bits64 bitsLsbFirst(const NyByte* bytes);
void bytesLsbFirst(const Bits64& bits, NyByte* bytes);

} // namespace nybase::des

#endif // NYBASE_DES_CIPHER_H

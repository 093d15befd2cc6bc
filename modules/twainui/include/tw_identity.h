// The TWAIN identity record, laid out as the TWAIN standard's header does on
// 64-bit Linux, where its 32-bit integer type is an 8-byte unsigned long.
// Callers pass arrays of it, so its size and offsets are interface.
#ifndef TW_IDENTITY_H
#define TW_IDENTITY_H

#include <cstddef>
#include <cstdint>

typedef unsigned long TW_UINT32;
typedef uint16_t TW_UINT16;
typedef char TW_STR32[34];

struct TW_VERSION
{
    TW_UINT16 MajorNum;
    TW_UINT16 MinorNum;
    TW_UINT16 Language;
    TW_UINT16 Country;
    TW_STR32 Info;
};

struct TW_IDENTITY
{
    TW_UINT32 Id;
    TW_VERSION Version;
    TW_UINT16 ProtocolMajor;
    TW_UINT16 ProtocolMinor;
    TW_UINT32 SupportedGroups;
    TW_STR32 Manufacturer;
    TW_STR32 ProductFamily;
    TW_STR32 ProductName;
};

static_assert(sizeof(TW_UINT32) == 8, "TW_UINT32 is unsigned long on 64-bit Linux");
static_assert(offsetof(TW_IDENTITY, Id) == 0, "Id");
static_assert(offsetof(TW_IDENTITY, Version) == 8, "Version");
static_assert(offsetof(TW_IDENTITY, Version) + offsetof(TW_VERSION, MinorNum) == 10, "MinorNum");
static_assert(offsetof(TW_IDENTITY, Version) + offsetof(TW_VERSION, Language) == 12, "Language");
static_assert(offsetof(TW_IDENTITY, Version) + offsetof(TW_VERSION, Country) == 14, "Country");
static_assert(offsetof(TW_IDENTITY, Version) + offsetof(TW_VERSION, Info) == 16, "Info");
static_assert(offsetof(TW_IDENTITY, ProtocolMajor) == 50, "ProtocolMajor");
static_assert(offsetof(TW_IDENTITY, ProtocolMinor) == 52, "ProtocolMinor");
static_assert(offsetof(TW_IDENTITY, SupportedGroups) == 56, "SupportedGroups");
static_assert(offsetof(TW_IDENTITY, Manufacturer) == 64, "Manufacturer");
static_assert(offsetof(TW_IDENTITY, ProductFamily) == 98, "ProductFamily");
static_assert(offsetof(TW_IDENTITY, ProductName) == 132, "ProductName");
static_assert(sizeof(TW_IDENTITY) == 168, "TW_IDENTITY is 168 bytes");

#endif

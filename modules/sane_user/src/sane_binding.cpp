/*
 * Builds each SANE entry-point name by putting the backend name into a pattern, looks the symbol
 * up in the loaded library through NyBase, and writes the address into the SANEAPI slot at the
 * recorded offset. The same kEntryPoints table drives hasAllEntryPoints, so binding and checking
 * agree on which slots count.
 */
#include "sane_binding.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// Each row pairs a printf pattern with one %s for the backend name and the byte offset of the
// matching SANEAPI field.
struct EntryPoint
{
    const char* pattern;
    size_t slotOffset;
};

// The order of resolution; a missing symbol stops it.
const EntryPoint kEntryPoints[] = {
    {"sane_%s_init", offsetof(SANEAPI, init)},
    {"sane_%s_exit", offsetof(SANEAPI, exit)},
    {"sane_%s_get_devices", offsetof(SANEAPI, get_devices)},
    {"sane_%s_open", offsetof(SANEAPI, open)},
    {"sane_%s_close", offsetof(SANEAPI, close)},
    {"sane_%s_start", offsetof(SANEAPI, start)},
    {"sane_%s_read", offsetof(SANEAPI, read)},
    {"sane_%s_cancel", offsetof(SANEAPI, cancel)},
    {"sane_%s_set_io_mode", offsetof(SANEAPI, set_io_mode)},
    {"sane_%s_strstatus", offsetof(SANEAPI, strstatus)},
    {"sane_%s_get_parameters", offsetof(SANEAPI, get_parameters)},
    {"sane_%s_get_option_descriptor", offsetof(SANEAPI, get_option_descriptor)},
    {"sane_%s_control_option", offsetof(SANEAPI, control_option)},
};

// This capacity includes the NUL. For backend "foo", "sane_%s_get_option_descriptor" becomes
// "sane_foo_get_option_descriptor"; a name that would reach 256 bytes ends the binding with FAIL.
constexpr size_t kSymbolCapacity = 256;

// The table is a row of pointer-sized slots; a slot is written and read as
// raw bytes so that one loop serves every function type.
void storeSlot(SANEAPI* api, size_t offset, void* address)
{
    std::memcpy(reinterpret_cast<unsigned char*>(api) + offset, &address, sizeof(address));
}

void* loadSlot(const SANEAPI& api, size_t offset)
{
    void* address = nullptr;
    std::memcpy(&address, reinterpret_cast<const unsigned char*>(&api) + offset, sizeof(address));
    return address;
}

} // namespace

NyResult bindEntryPoints(NyDll library, const char* backendName, SANEAPI* api)
{
    if (library == nullptr || backendName == nullptr || api == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    for (const EntryPoint& entry : kEntryPoints) {
        char symbol[kSymbolCapacity];
        // snprintf returns the full length even when it truncates, so comparing against the
        // capacity catches a name that did not fit.
        const int length = std::snprintf(symbol, sizeof(symbol), entry.pattern, backendName);
        if (length < 0 || static_cast<size_t>(length) >= sizeof(symbol)) {
            return NYBASE_ERR_FAIL;
        }
        void* address = nullptr;
        const NyResult result = NyBase_GetDllProcAddress(library, symbol, &address);
        if (result != NYBASE_ERR_OK) {
            // The lookup's own result is returned unchanged, and the slots bound before it stay
            // set.
            return result;
        }
        storeSlot(api, entry.slotOffset, address);
    }
    return NYBASE_ERR_OK;
}

bool hasAllEntryPoints(const SANEAPI& api)
{
    for (const EntryPoint& entry : kEntryPoints) {
        // A slot left null, for example after a binding that stopped early, makes the table
        // incomplete.
        if (loadSlot(api, entry.slotOffset) == nullptr) {
            return false;
        }
    }
    return true;
}

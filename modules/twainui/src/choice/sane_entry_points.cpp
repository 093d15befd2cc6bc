/*
 * Builds each symbol name from the backend name and a function name, looks it up in the loaded
 * library, and copies the address into a fixed slot of the SANEAPI table. It stops at the first
 * lookup that fails, and slots written before that keep their new addresses.
 */
#include "sane_entry_points.h"

#include <cstdio>
#include <cstring>

namespace {

struct EntryPoint
{
    const char* function;
    int slot; // position in the 15-slot table
};

// In the order they are resolved.
constexpr EntryPoint kEntryPoints[] = {
    {"init", 13},         {"exit", 14},      {"get_devices", 0},    {"open", 1},
    {"close", 2},         {"start", 6},      {"read", 7},           {"cancel", 8},
    {"set_io_mode", 9},   {"strstatus", 11}, {"get_parameters", 5}, {"get_option_descriptor", 3},
    {"control_option", 4}};

} // namespace

NyResult FindFunctions(NyDll library, const char* backendName, SANEAPI* api)
{
    // Any null argument fails before any slot is written.
    if (library == nullptr || backendName == nullptr || api == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    for (const EntryPoint& entry : kEntryPoints) {
        char name[256];
        // For example, backend "abc" and function "open" give "sane_abc_open".
        std::snprintf(name, sizeof(name), "sane_%s_%s", backendName, entry.function);
        NyPointer address = nullptr;
        const NyResult result = NyBase_GetDllProcAddress(library, name, &address);
        if (result != NYBASE_ERR_OK) {
            return result;
        }
        // The table is fifteen pointer slots (checked where it is declared).
        std::memcpy(reinterpret_cast<char*>(api) + entry.slot * sizeof(void*), &address,
                    sizeof(address));
    }
    return NYBASE_ERR_OK;
}

// Value access to one open device's options: the backend-private options by
// number and the named options found by walking the option descriptors.
#ifndef NYSANE_DEVICE_OPTIONS_H
#define NYSANE_DEVICE_OPTIONS_H

#include "NyBase.h"
#include "sane_ui_types.h"

#include <array>
#include <string>

// A 256-byte value of a private option (login, logout, log path or clear).
using PrivateBlock = std::array<char, PRIVATE_TEXT_SIZE>;

class DeviceOptions
{
public:
    DeviceOptions(const SANEAPI* api, SANE_Handle handle) : m_api(api), m_handle(handle) {}

    // Private options. 0 on success, 1 when the backend refuses; a failed
    // get leaves the out-value as it was.
    NyResult getInt(int option, int* value) const;
    NyResult setInt(int option, int value) const;
    // 3 for a NULL destination, zero capacity, or a text that does not fit
    // with its NUL.
    NyResult getText(int option, char* dest, NyUInt capacity) const;
    // 3 for NULL or a text of 256 bytes or more.
    NyResult setText(int option, const char* text) const;
    NyResult getBlock(int option, PrivateBlock& block) const;
    NyResult setBlock(int option, PrivateBlock& block) const;

    // Named options: the first option of that name whose get or set
    // succeeds. false when there is none.
    bool getNamedInt(const char* name, int& value) const;
    bool setNamedInt(const char* name, int value) const;
    bool getNamedText(const char* name, std::string& value) const;
    bool setNamedText(const char* name, const std::string& value) const;

private:
    int optionCount() const;
    // Calls attempt(option number, descriptor) for each option of the name
    // until one answers true.
    template <typename Attempt> bool forEachNamed(const char* name, Attempt attempt) const;
    NyResult control(int option, int action, void* value) const;

    const SANEAPI* m_api;
    SANE_Handle m_handle;
};

#endif

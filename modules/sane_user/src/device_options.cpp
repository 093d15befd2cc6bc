/*
 * Wraps one open device's SANE control_option and get_option_descriptor calls. Numbered private
 * options pass through fixed 256-byte PrivateBlock buffers. Named options are found by scanning
 * descriptors from option 1 up to the count that option 0 reports, trying each match until a get
 * or set succeeds. Every value access goes through control, which turns any status other than
 * SANE_STATUS_GOOD into a failure and drops the info flags.
 */
#include "device_options.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Room for a text value of an option: twice its declared size and a margin,
// as some backends write longer texts than they declare.
size_t textRoom(const SANE_Option_Descriptor& descriptor)
{
    // A negative declared size counts as zero, which leaves only the 4-byte margin; a declared
    // size of 32 gives 68 bytes.
    const size_t size = descriptor.size > 0 ? static_cast<size_t>(descriptor.size) : 0;
    return size * 2 + 4;
}

} // namespace

NyResult DeviceOptions::control(int option, int action, void* value) const
{
    // The info pointer is null, so the backend's report that other options or parameters changed
    // is not passed on.
    const SANE_Status status = m_api->control_option(m_handle, option, action, value, nullptr);
    return status == SANE_STATUS_GOOD ? NYBASE_ERR_OK : NYBASE_ERR_FAIL;
}

NyResult DeviceOptions::getInt(int option, int* value) const
{
    // The backend writes into a local word that is copied out only on success, which is why a
    // failed get leaves *value as it was.
    SANE_Int word = 0;
    if (control(option, SANE_ACTION_GET_VALUE, &word) != NYBASE_ERR_OK) {
        return NYBASE_ERR_FAIL;
    }
    *value = word;
    return NYBASE_ERR_OK;
}

NyResult DeviceOptions::setInt(int option, int value) const
{
    SANE_Int word = value;
    return control(option, SANE_ACTION_SET_VALUE, &word);
}

NyResult DeviceOptions::getText(int option, char* dest, NyUInt capacity) const
{
    if (dest == nullptr || capacity == 0) {
        return NYBASE_ERR_INVALIDARG;
    }
    // The backend writes into a zeroed 256-byte block, never into dest, so a backend that ignores
    // capacity cannot overrun the caller's buffer.
    PrivateBlock buffer{};
    if (control(option, SANE_ACTION_GET_VALUE, buffer.data()) != NYBASE_ERR_OK) {
        return NYBASE_ERR_FAIL;
    }
    // The length is capped at 255, so a block with no NUL reads as 255 characters. The text "abc"
    // has length 3 and needs a capacity of 4; with capacity 3 the call returns INVALIDARG.
    const size_t length = strnlen(buffer.data(), buffer.size() - 1);
    if (length + 1 > capacity) {
        return NYBASE_ERR_INVALIDARG;
    }
    std::memcpy(dest, buffer.data(), length);
    dest[length] = '\0';
    return NYBASE_ERR_OK;
}

NyResult DeviceOptions::setText(int option, const char* text) const
{
    if (text == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    const size_t length = strnlen(text, PRIVATE_TEXT_SIZE);
    // At most 255 characters are accepted, so the zeroed block always keeps a NUL at its end.
    if (length >= PRIVATE_TEXT_SIZE) {
        return NYBASE_ERR_INVALIDARG;
    }
    // The backend may write into the value; it gets a copy of its own.
    PrivateBlock buffer{};
    std::memcpy(buffer.data(), text, length);
    return control(option, SANE_ACTION_SET_VALUE, buffer.data());
}

NyResult DeviceOptions::getBlock(int option, PrivateBlock& block) const
{
    // The block is handed over as raw bytes, so the option's value must fit in its 256 bytes.
    return control(option, SANE_ACTION_GET_VALUE, block.data());
}

NyResult DeviceOptions::setBlock(int option, PrivateBlock& block) const
{
    return control(option, SANE_ACTION_SET_VALUE, block.data());
}

int DeviceOptions::optionCount() const
{
    SANE_Int count = 0;
    // Option 0 holds SANE's option count. The status is not checked, so a failed read returns 0
    // and no named option is found.
    m_api->control_option(m_handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr);
    return count;
}

template <typename Attempt>
bool DeviceOptions::forEachNamed(const char* name, Attempt attempt) const
{
    const int count = optionCount();
    // The loop starts at 1 because option 0 is the count itself.
    for (int option = 1; option < count; ++option) {
        const SANE_Option_Descriptor* descriptor = m_api->get_option_descriptor(m_handle, option);
        // Options without a name are skipped. Several options may share a name, so a failed
        // attempt moves on to the next match.
        if (descriptor == nullptr || descriptor->name == nullptr ||
            std::strcmp(descriptor->name, name) != 0) {
            continue;
        }
        if (attempt(option, *descriptor)) {
            return true;
        }
    }
    return false;
}

bool DeviceOptions::getNamedInt(const char* name, int& value) const
{
    return forEachNamed(name, [&](int option, const SANE_Option_Descriptor&) {
        return getInt(option, &value) == NYBASE_ERR_OK;
    });
}

bool DeviceOptions::setNamedInt(const char* name, int value) const
{
    return forEachNamed(name, [&](int option, const SANE_Option_Descriptor&) {
        return setInt(option, value) == NYBASE_ERR_OK;
    });
}

bool DeviceOptions::getNamedText(const char* name, std::string& value) const
{
    return forEachNamed(name, [&](int option, const SANE_Option_Descriptor& descriptor) {
        // The buffer is sized from the option's own descriptor and zero-filled, so a text shorter
        // than the room ends in a NUL.
        std::vector<char> buffer(textRoom(descriptor), '\0');
        if (control(option, SANE_ACTION_GET_VALUE, buffer.data()) != NYBASE_ERR_OK) {
            return false;
        }
        // The read stops at room minus one, so a backend that fills the whole buffer still yields
        // a bounded string.
        value.assign(buffer.data(), strnlen(buffer.data(), buffer.size() - 1));
        return true;
    });
}

bool DeviceOptions::setNamedText(const char* name, const std::string& value) const
{
    return forEachNamed(name, [&](int option, const SANE_Option_Descriptor& descriptor) {
        std::vector<char> buffer(textRoom(descriptor), '\0');
        // At most room minus one bytes are copied, so a longer value is cut and the last byte
        // stays NUL. A declared size of 8 gives 20 bytes, which keeps up to 19 characters.
        std::memcpy(buffer.data(), value.data(), std::min(value.size(), buffer.size() - 1));
        return control(option, SANE_ACTION_SET_VALUE, buffer.data()) == NYBASE_ERR_OK;
    });
}

/*
 * Wraps an open device handle and its own copy of the backend's entry-point table, and moves
 * option values through buffers sized from the option. Every value call goes through control(),
 * which answers INVAL when the table has no control_option slot. Word calls read and write the
 * option's whole buffer, so the other words of an array option survive a SET of the first. Text
 * calls translate between the operator's language and the backend's on both the way in and the way
 * back.
 */
#include "option_device.h"

#include "langkit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace nytwainui {

namespace {

// A backend keeps a text in a buffer of the option's size with its
// terminator: a longer text is cut there, at a whole UTF-8 character.
size_t fittingTextLength(const std::string& text, SANE_Int size)
{
    // The length is at most size - 1, leaving room for the terminator; a size of 0 or less counts
    // as 1, giving length 0. A cut text steps back over UTF-8 continuation bytes (10xxxxxx).
    // Example: "aé" is 61 C3 A9; with size 3 the length is 2, text[2] is A9, a continuation byte,
    // so it drops to 1 and only "a" goes.
    size_t length = std::min(text.size(), static_cast<size_t>(std::max<SANE_Int>(size, 1)) - 1);
    if (length < text.size()) {
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    return length;
}

std::string shownText(const char* backend)
{
    return from_default_language(backend, nullptr);
}

} // namespace

QString backendTextOf(const QString& shown)
{
    return QString::fromUtf8(to_default_language(shown.toUtf8().constData(), nullptr));
}

// m_api is value-initialised, so with a null api every slot is null and control() and describe()
// fail instead of calling through.
OptionDevice::OptionDevice(void* handle, const SANEAPI* api) : m_handle(handle), m_api()
{
    if (api != nullptr) {
        m_api = *api;
    }
}

SANE_Status OptionDevice::control(int n, int action, void* value, SANE_Int* info) const
{
    if (m_api.control_option == nullptr) {
        return SANE_STATUS_INVAL;
    }
    return m_api.control_option(m_handle, n, action, value, info);
}

int OptionDevice::optionCount() const
{
    SANE_Int count = 0;
    // The status is ignored; a backend that writes nothing leaves the count at 0.
    control(0, SANE_ACTION_GET_VALUE, &count, nullptr);
    return count;
}

bool OptionDevice::describe(int n, OptionInfo& info) const
{
    if (m_api.get_option_descriptor == nullptr) {
        return false;
    }
    const SANE_Option_Descriptor* descriptor = m_api.get_option_descriptor(m_handle, n);
    if (descriptor == nullptr) {
        return false;
    }
    info = OptionInfo::from(*descriptor);
    // Only the string-list texts are translated; name, title and desc stay as the backend gave
    // them.
    for (std::string& text : info.texts) {
        text = shownText(text.c_str());
    }
    return true;
}

SANE_Status OptionDevice::getWord(int n, const OptionInfo& option, SANE_Word& value, int action,
                                  SANE_Int* info) const
{
    // The zero-filled buffer makes value 0 when the backend writes nothing; only the first word is
    // copied out.
    std::vector<char> buffer(option.wordBufferSize(), '\0');
    const SANE_Status status = control(n, action, buffer.data(), info);
    std::memcpy(&value, buffer.data(), sizeof value);
    return status;
}

SANE_Status OptionDevice::setWord(int n, const OptionInfo& option, SANE_Word& value,
                                  SANE_Int& info) const
{
    std::vector<char> buffer(option.wordBufferSize(), '\0');
    // An array option takes all its words at once: the others go back as
    // they are.
    if (buffer.size() > sizeof value) {
        // The GET first fills the buffer with the array's current words; its status is not
        // checked.
        control(n, SANE_ACTION_GET_VALUE, buffer.data(), nullptr);
    }
    std::memcpy(buffer.data(), &value, sizeof value);
    const SANE_Status status = control(n, SANE_ACTION_SET_VALUE, buffer.data(), &info);
    // value takes back the first word as the backend left it, which may differ from what was
    // asked.
    std::memcpy(&value, buffer.data(), sizeof value);
    return status;
}

SANE_Status OptionDevice::getText(int n, const OptionInfo& option, std::string& text, int action,
                                  SANE_Int* info) const
{
    std::vector<char> buffer(option.textBufferSize(), '\0');
    const SANE_Status status = control(n, action, buffer.data(), info);
    // The terminator is forced in case the backend filled the whole buffer.
    buffer.back() = '\0';
    text = shownText(buffer.data());
    return status;
}

SANE_Status OptionDevice::setText(int n, const OptionInfo& option, std::string& text,
                                  SANE_Int& info) const
{
    // The text is translated before it is fitted, since the translation can differ in length from
    // the operator's text.
    const std::string backend = to_default_language(text.c_str(), nullptr);
    std::vector<char> buffer(option.textBufferSize(), '\0');
    const size_t length = fittingTextLength(backend, option.size);
    std::memcpy(buffer.data(), backend.data(), length);
    const SANE_Status status = control(n, SANE_ACTION_SET_VALUE, buffer.data(), &info);
    buffer.back() = '\0';
    // text takes back what the backend left in the buffer, translated back to the operator's
    // language.
    text = shownText(buffer.data());
    return status;
}

SANE_Status OptionDevice::press(int n, SANE_Int* info) const
{
    // A button carries no value, so the value pointer is null.
    return control(n, SANE_ACTION_SET_VALUE, nullptr, info);
}

SANE_Status OptionDevice::getBlock(int n, void* block) const
{
    return control(n, SANE_ACTION_GET_VALUE, block, nullptr);
}

SANE_Status OptionDevice::setBlock(int n, void* block, SANE_Int* info) const
{
    return control(n, SANE_ACTION_SET_VALUE, block, info);
}

} // namespace nytwainui

#include "scheme_apply.h"

#include "gb/sane_config_schm.h"

#include "langkit.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

int m_customCutAreaUnit = 0;

namespace {

constexpr char kRestoreOption[] = "restore";
constexpr char kGammaExtra[] = "is-custom-gamma";
constexpr char kAreaExtra[] = "is-custom-area";

using Option = std::pair<int, const SANE_Option_Descriptor*>;

int optionCount(void* device, const SANEAPI* api)
{
    SANE_Int count = 0;
    api->control_option(device, 0, SANE_ACTION_GET_VALUE, &count, nullptr);
    return count;
}

void setValue(void* device, const SANEAPI* api, int option, void* value)
{
    SANE_Int info = 0;
    api->control_option(device, option, SANE_ACTION_SET_VALUE, value, &info);
}

// Presses "restore" where the device has it and lists the options that hold
// values.
std::vector<Option> restoreAndListOptions(void* device, const SANEAPI* api)
{
    std::vector<Option> options;
    const int count = optionCount(device, api);
    for (int n = 1; n < count; ++n) {
        const SANE_Option_Descriptor* descriptor = api->get_option_descriptor(device, n);
        if (descriptor == nullptr)
            continue;
        if (descriptor->name != nullptr && std::strcmp(descriptor->name, kRestoreOption) == 0)
            api->control_option(device, n, SANE_ACTION_SET_VALUE, nullptr, nullptr);
        if (descriptor->type != SANE_TYPE_BUTTON && descriptor->type != SANE_TYPE_GROUP)
            options.emplace_back(n, descriptor);
    }
    return options;
}

void applyExtra(void* device, const SANEAPI* api, const std::string& option,
                const std::string& value)
{
    if (option == kGammaExtra && value.size() == GAMMA_TABLE_SIZE) {
        std::vector<char> block(value.begin(), value.end());
        setValue(device, api, OPT_ID_GAMMA_TABLE, block.data());
    } else if (option == kAreaExtra && value.size() >= sizeof(int)) {
        std::memcpy(&m_customCutAreaUnit, value.data(), sizeof(int));
    }
}

void applyText(void* device, const SANEAPI* api, const Option& option, const std::string& value)
{
    // The stored text, cut to what the option holds, with its terminator.
    const size_t room = static_cast<size_t>(std::max<SANE_Int>(option.second->size, 0)) + 4;
    std::vector<char> stored(room, '\0');
    std::memcpy(stored.data(), value.data(), std::min(value.size(), room - 1));
    const char* shown = from_default_language(stored.data(), nullptr);
    // The backend may write the value it took back into the buffer.
    const size_t length = std::strlen(shown);
    std::vector<char> buffer(std::max(room, length + 1), '\0');
    std::memcpy(buffer.data(), shown, length);
    setValue(device, api, option.first, buffer.data());
}

void applyWord(void* device, const SANEAPI* api, const Option& option, const std::string& value)
{
    // Short stored values are zero-filled to the option's size.
    const size_t room =
        std::max<size_t>({static_cast<size_t>(std::max<SANE_Int>(option.second->size, 0)),
                          sizeof(SANE_Word), value.size()});
    std::vector<char> buffer(room, '\0');
    std::memcpy(buffer.data(), value.data(), value.size());
    setValue(device, api, option.first, buffer.data());
}

} // namespace

void applySchemeToDevice(void* device, const SANEAPI* api, gb::sane_config_schm* scheme)
{
    if (api == nullptr || api->control_option == nullptr || api->get_option_descriptor == nullptr)
        return;
    const std::vector<Option> options = restoreAndListOptions(device, api);
    if (scheme == nullptr)
        return;

    std::string key;
    std::string value;
    for (bool more = scheme->first_config(key, value); more;
         more = scheme->next_config(key, value)) {
        if (gb::sane_config_schm::is_option_data(key)) {
            applyExtra(device, api, key, value);
            continue;
        }
        const auto option =
            std::find_if(options.begin(), options.end(), [&key](const Option& candidate) {
                return candidate.second->name != nullptr && key == candidate.second->name;
            });
        if (option == options.end())
            continue;
        if (option->second->type == SANE_TYPE_STRING)
            applyText(device, api, *option, value);
        else
            applyWord(device, api, *option, value);
    }
}

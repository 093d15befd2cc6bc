// Putting a stored scheme onto an open device: the device's "restore" first,
// then every stored value. It runs at device open as well as in the dialog.
#include "ny_settingdialog.h"
#include "option_names.h"

#include "scheme/scheme_apply.h"

#include "gb/sane_config_schm.h"

#include "langkit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace nytwainui;

namespace {

using NamedOption = std::pair<int, OptionInfo>;

// Presses "restore" where the device has it and lists the options that hold
// values, as copies: a SET that reloads the options ends the descriptors.
std::vector<NamedOption> restoreAndListOptions(const OptionDevice& device)
{
    std::vector<NamedOption> options;
    const int count = device.optionCount();
    for (int n = 1; n < count; ++n) {
        OptionInfo info;
        if (!device.describe(n, info)) {
            continue;
        }
        if (info.name == optname::kRestore) {
            device.press(n, nullptr);
        }
        if (info.holdsValue()) {
            options.emplace_back(n, std::move(info));
        }
    }
    return options;
}

void applyExtra(const OptionDevice& device, const std::string& option, const std::string& value)
{
    if (option == optname::kCustomGamma && value.size() == GAMMA_TABLE_SIZE) {
        std::array<char, GAMMA_TABLE_SIZE> block{};
        std::copy(value.begin(), value.end(), block.begin());
        SANE_Int changed = 0;
        device.setBlock(OPT_ID_GAMMA_TABLE, block.data(), &changed);
    } else if (option == optname::kCustomArea && value.size() >= sizeof(int)) {
        int unit = 0;
        std::memcpy(&unit, value.data(), sizeof unit);
        m_customCutAreaUnit = unit;
    }
}

void applyText(const OptionDevice& device, const NamedOption& option, const std::string& value)
{
    // The stored text as far as the option's buffer holds it, terminated.
    std::vector<char> stored(option.second.textBufferSize(), '\0');
    std::memcpy(stored.data(), value.data(), std::min(value.size(), stored.size() - 1));
    std::string text = from_default_language(stored.data(), nullptr);
    SANE_Int changed = 0;
    device.setText(option.first, option.second, text, changed);
}

void applyWord(const OptionDevice& device, const NamedOption& option, const std::string& value)
{
    // A short stored value is zero-filled to a word.
    SANE_Word word = 0;
    std::memcpy(&word, value.data(), std::min(value.size(), sizeof word));
    SANE_Int changed = 0;
    device.setWord(option.first, option.second, word, changed);
}

} // namespace

void ny_settingdialog::apply_scheme(void* device, SANEAPI* api, gb::sane_config_schm* scheme)
{
    const OptionDevice target(device, api);
    const std::vector<NamedOption> options = restoreAndListOptions(target);
    if (scheme == nullptr) {
        return;
    }

    std::string key;
    std::string value;
    for (bool more = scheme->first_config(key, value); more;
         more = scheme->next_config(key, value)) {
        if (gb::sane_config_schm::is_option_data(key)) {
            applyExtra(target, key, value);
            continue;
        }
        const auto option =
            std::find_if(options.begin(), options.end(), [&key](const NamedOption& candidate) {
                return candidate.second.name == key;
            });
        if (option == options.end()) {
            continue;
        }
        if (option->second.type == SANE_TYPE_STRING) {
            applyText(target, *option, value);
        } else {
            applyWord(target, *option, value);
        }
    }
}

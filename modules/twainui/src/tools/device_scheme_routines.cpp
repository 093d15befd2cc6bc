/*
 * Restores an open device from a scheme after a reset, presses its restore button, reads its
 * driver version and hashes text. Helpers set every value option to automatic, copy the driver's
 * defaults into a scheme that lacks them, and write stored bytes back as text or words. All of
 * them walk option numbers from 1, since SANE's option 0 is the option count.
 */
#include "device_scheme_routines.h"
#include "option_names.h"

#include "gb/sane_config_schm.h"
#include "langkit.h"

#include "NyBase.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace nytwainui {

namespace {

constexpr char kToneCurveData[] = "is-custom-gamma_data";
constexpr int kSetAuto = SANE_ACTION_SET_AUTO;

// Asks the backend to choose each value option itself, ignoring the status.
void setAutomatic(OptionDevice& device, int count)
{
    for (int n = 1; n < count; ++n) {
        OptionInfo info;
        if (device.describe(n, info) && info.holdsValue()) {
            device.api()->control_option(device.handle(), n, kSetAuto, nullptr, nullptr);
        }
    }
}

void recordDriverDefaults(OptionDevice& device, int count, gb::sane_config_schm* scheme)
{
    for (int n = 1; n < count; ++n) {
        OptionInfo info;
        if (!device.describe(n, info) || !info.holdsValue()) {
            continue;
        }
        if (info.type == SANE_TYPE_STRING) {
            std::string text;
            device.getText(n, info, text, SANE_ACTION_GET_DEFAULT_VALUE);
            const std::string converted = to_default_language(text.c_str(), nullptr);
            scheme->set_default_value(n, info.name.c_str(), converted.data(), converted.size());
            continue;
        }
        // If reading the default fails, a bool falls back to 1 and every other word type to 0.
        SANE_Word word = info.type == SANE_TYPE_BOOL ? 1 : 0;
        SANE_Word read = 0;
        if (device.getWord(n, info, read, SANE_ACTION_GET_DEFAULT_VALUE) == SANE_STATUS_GOOD) {
            word = read;
        }
        // A word default is stored as the raw bytes of one SANE_Word.
        scheme->set_default_value(n, info.name.c_str(), reinterpret_cast<const char*>(&word),
                                  sizeof(word));
    }
}

void setStoredValue(OptionDevice& device, int n, const OptionInfo& info, const std::string& bytes)
{
    SANE_Int changed = 0;
    if (info.type == SANE_TYPE_STRING) {
        // Copying through c_str() cuts the stored bytes at their first NUL before the language
        // conversion.
        std::string text = from_default_language(std::string(bytes.c_str()).c_str(), nullptr);
        device.setText(n, info, text, changed);
        return;
    }
    // The buffer is zero-filled to the option's size, so a shorter stored value leaves zeros in
    // the words it does not cover.
    std::vector<char> value(info.wordBufferSize(), '\0');
    std::memcpy(value.data(), bytes.data(), std::min(bytes.size(), value.size()));
    device.api()->control_option(device.handle(), n, SANE_ACTION_SET_VALUE, value.data(), &changed);
}

} // namespace

void applySchemeAfterReset(OptionDevice& device, gb::sane_config_schm* scheme)
{
    const int count = device.optionCount();
    // Automatic goes first so that the options the scheme does not hold are left to the backend.
    setAutomatic(device, count);
    if (scheme == nullptr) {
        return;
    }
    // A scheme with no "mode" entry is taken to lack defaults and gets them from the driver before
    // its values are applied.
    if (scheme->id_from_name(optname::kColourMode) == -1) {
        recordDriverDefaults(device, count, scheme);
    }

    std::string key;
    std::string bytes;
    for (bool more = scheme->first_config(key, bytes); more;
         more = scheme->next_config(key, bytes)) {
        const int n = scheme->id_from_name(key.c_str());
        // Keys that name no option are skipped, except the tone-curve data, which is applied only
        // at its exact block size.
        if (n == -1) {
            if (key == kToneCurveData && bytes.size() == GAMMA_TABLE_SIZE) {
                device.setBlock(OPT_ID_GAMMA_TABLE, bytes.data(), nullptr);
            }
            continue;
        }
        OptionInfo info;
        if (device.describe(n, info)) {
            setStoredValue(device, n, info, bytes);
        }
    }
}

void pressRestore(OptionDevice& device)
{
    const int count = device.optionCount();
    for (int n = 1; n < count; ++n) {
        OptionInfo info;
        if (device.describe(n, info) && info.name == optname::kRestore) {
            // A button option is pressed by a SET with no value.
            device.api()->control_option(device.handle(), n, SANE_ACTION_SET_VALUE, nullptr,
                                         nullptr);
            return;
        }
    }
}

QString driverVersion(OptionDevice& device)
{
    // The zero-filled buffer is why a device that writes nothing reads as empty; the status itself
    // is not checked.
    std::array<char, PRIVATE_TEXT_SIZE> text{};
    device.api()->control_option(device.handle(), OPT_ID_DRIVER_VERSION, SANE_ACTION_GET_VALUE,
                                 text.data(), nullptr);
    text.back() = '\0';
    return QString::fromUtf8(text.data());
}

QString md5(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The library refuses an empty input; its digest is the RFC 1321 one.
    if (utf8.isEmpty()) {
        return QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
    }
    std::array<NyByte, 16> digest{};
    NyBase_MakeMd5(reinterpret_cast<const NyByte*>(utf8.constData()),
                   static_cast<NyUInt>(utf8.size()), digest.data());
    // Sixteen digest bytes become 32 lower-case hex digits.
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest.data()), digest.size()).toHex());
}

} // namespace nytwainui

#include "gb/base64.h"

#include "NyBase.h"

#include <algorithm>
#include <cstring>

namespace gb {
namespace {

constexpr char standard_alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t alphabet_size = 64;
// Bytes encoded, or characters decoded, by one call of the base library:
// whole groups, well inside its 32-bit sizes.
constexpr size_t chunk_groups = size_t{1} << 20;

// Position of a character of the standard alphabet.
unsigned standard_value(char c)
{
    return static_cast<unsigned>(std::strchr(standard_alphabet, c) - standard_alphabet);
}

// Standard Base64 with '=' padding.
std::string standard_encode(const char* data, size_t length)
{
    std::string text;
    const auto* bytes = reinterpret_cast<const NyByte*>(data);
    for (size_t done = 0; done < length; done += 3 * chunk_groups) {
        const auto size = static_cast<NyUInt>(std::min(3 * chunk_groups, length - done));
        NyUInt chars = 0;
        NyBase_Base64Encode(bytes + done, size, nullptr, &chars);
        const size_t at = text.size();
        text.resize(at + chars);
        NyBase_Base64Encode(bytes + done, size, text.data() + at, &chars);
    }
    return text;
}

// Standard Base64 without padding, its last group of 1 to 4 characters
// included.
std::string standard_decode(const std::string& text)
{
    std::string bytes;
    for (size_t done = 0; done < text.size(); done += 4 * chunk_groups) {
        const auto length = static_cast<NyUInt>(std::min(4 * chunk_groups, text.size() - done));
        NyUInt size = 0;
        NyBase_Base64Decode(text.data() + done, length, nullptr, &size);
        const size_t at = bytes.size();
        bytes.resize(at + size);
        NyBase_Base64Decode(text.data() + done, length,
                            reinterpret_cast<NyByte*>(bytes.data() + at), &size);
    }
    return bytes;
}

} // namespace

base64::base64()
{
    install(standard_alphabet);
}

bool base64::set_base64_table(const char* alphabet)
{
    return initialize_base64_table(alphabet == nullptr ? standard_alphabet : alphabet);
}

bool base64::is_valid_base64_table(const char* alphabet)
{
    if (alphabet == nullptr) {
        return false;
    }
    const size_t length = std::strlen(alphabet);
    if (length < alphabet_size) {
        return false;
    }
    // The decoding table only has room for 7-bit characters.
    for (size_t i = 0; i < alphabet_size; ++i) {
        if (static_cast<unsigned char>(alphabet[i]) > 127) {
            return false;
        }
    }
    for (size_t i = 0; i + 1 < alphabet_size; ++i) {
        if (std::strchr(alphabet + i + 1, alphabet[i]) != nullptr) {
            return false;
        }
    }
    return true;
}

bool base64::initialize_base64_table(const char* alphabet)
{
    if (alphabet == nullptr || std::strlen(alphabet) < alphabet_size) {
        if (std::strcmp(m_alphabet, standard_alphabet) == 0) {
            return alphabet == nullptr;
        }
        install(standard_alphabet);
        return true;
    }
    if (std::strcmp(alphabet, m_alphabet) == 0) {
        return true;
    }
    if (!is_valid_base64_table(alphabet)) {
        return false;
    }
    install(alphabet);
    return true;
}

void base64::install(const char* alphabet)
{
    std::memcpy(m_alphabet, alphabet, alphabet_size);
    m_alphabet[alphabet_size] = '\0';
    std::memset(m_decoding, 0, sizeof(m_decoding));
    for (size_t i = 0; i < alphabet_size; ++i) {
        m_decoding[static_cast<unsigned char>(m_alphabet[i])] = static_cast<unsigned char>(i);
    }
    m_padding = '=';
    if (std::memchr(m_alphabet, '=', alphabet_size) != nullptr) {
        for (char c = '!'; c <= '}'; ++c) {
            if (std::memchr(m_alphabet, c, alphabet_size) == nullptr) {
                m_padding = c;
                break;
            }
        }
    }
}

// The base library does the bit work in the standard alphabet; the text is
// then carried over into this codec's alphabet, padding and line breaks.
std::string base64::encode(const char* data, size_t length, uint32_t line_length, bool pad) const
{
    std::string text;
    if (data == nullptr || length == 0) {
        return text;
    }
    const std::string standard = standard_encode(data, length);
    const size_t full_groups = length / 3;
    const size_t unpadded =
        standard.find('=') == std::string::npos ? standard.size() : standard.find('=');
    text.reserve(standard.size() + 2);
    const uint32_t break_after = line_length - 4;
    uint32_t since_break = 0;
    for (size_t i = 0; i < unpadded; ++i) {
        text += m_alphabet[standard_value(standard[i])];
        if (i % 4 == 3 && i / 4 < full_groups) {
            since_break += 4;
            if (since_break > break_after) {
                text += "\r\n";
                since_break = 0;
            }
        }
    }
    if (pad) {
        text.append(standard.size() - unpadded, m_padding);
    }
    return text;
}

// Line breaks are dropped and the text ends at the first padding character;
// every other character outside the alphabet counts as 0. A lone last
// character still gives its six bits as a byte, which the base library's
// decoder leaves out.
std::string base64::decode(const char* text, size_t length) const
{
    std::string standard;
    if (text == nullptr || length == 0) {
        return standard;
    }
    standard.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            continue;
        }
        if (c == static_cast<unsigned char>(m_padding)) {
            break;
        }
        standard += standard_alphabet[c < 128 ? m_decoding[c] : 0];
    }
    std::string bytes = standard_decode(standard);
    if (standard.size() % 4 == 1) {
        bytes += static_cast<char>(standard_value(standard.back()) << 2);
    }
    return bytes;
}

} // namespace gb

#include "gb/base64.h"

#include <cstring>

namespace gb {
namespace {

constexpr char standard_alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t alphabet_size = 64;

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

std::string base64::encode(const char* data, size_t length, uint32_t line_length, bool pad) const
{
    std::string text;
    if (data == nullptr || length == 0) {
        return text;
    }
    text.reserve((length + 2) / 3 * 4 + 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const uint32_t break_after = line_length - 4;
    uint32_t since_break = 0;
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const unsigned b0 = bytes[i];
        const unsigned b1 = bytes[i + 1];
        const unsigned b2 = bytes[i + 2];
        text += m_alphabet[b0 >> 2];
        text += m_alphabet[((b0 & 3) << 4) | (b1 >> 4)];
        text += m_alphabet[((b1 & 15) << 2) | (b2 >> 6)];
        text += m_alphabet[b2 & 63];
        since_break += 4;
        if (since_break > break_after) {
            text += "\r\n";
            since_break = 0;
        }
    }
    const size_t left = length - i;
    if (left == 1) {
        const unsigned b0 = bytes[i];
        text += m_alphabet[b0 >> 2];
        text += m_alphabet[(b0 & 3) << 4];
        if (pad) {
            text.append(2, m_padding);
        }
    } else if (left == 2) {
        const unsigned b0 = bytes[i];
        const unsigned b1 = bytes[i + 1];
        text += m_alphabet[b0 >> 2];
        text += m_alphabet[((b0 & 3) << 4) | (b1 >> 4)];
        text += m_alphabet[(b1 & 15) << 2];
        if (pad) {
            text += m_padding;
        }
    }
    return text;
}

std::string base64::decode(const char* text, size_t length) const
{
    std::string bytes;
    if (text == nullptr || length == 0) {
        return bytes;
    }
    bytes.reserve(length / 4 * 3 + 3);
    uint32_t group = 0;
    int in_group = 0;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            continue;
        }
        if (c == static_cast<unsigned char>(m_padding)) {
            break;
        }
        group = (group << 6) | (c < 128 ? m_decoding[c] : 0);
        if (++in_group == 4) {
            bytes += static_cast<char>(group >> 16);
            bytes += static_cast<char>(group >> 8);
            bytes += static_cast<char>(group);
            group = 0;
            in_group = 0;
        }
    }
    if (in_group == 1) {
        bytes += static_cast<char>(group << 2);
    } else if (in_group == 2) {
        bytes += static_cast<char>(group >> 4);
    } else if (in_group == 3) {
        bytes += static_cast<char>(group >> 10);
        bytes += static_cast<char>(group >> 2);
    }
    return bytes;
}

} // namespace gb

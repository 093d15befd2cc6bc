#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gb {

// Base64 with a replaceable 64-character alphabet; the padding character is
// '=' unless the alphabet uses it.
class base64
{
public:
    base64();

    bool set_base64_table(const char* alphabet = nullptr);
    static bool is_valid_base64_table(const char* alphabet);

    // Lines break after line_length characters; the default, like any length
    // below 4, writes one line.
    std::string encode(const char* data, size_t length, uint32_t line_length = UINT32_MAX,
                       bool pad = true) const;
    std::string decode(const char* text, size_t length) const;

private:
    bool initialize_base64_table(const char* alphabet);
    void install(const char* alphabet);

    unsigned char m_decoding[128] = {};
    char m_alphabet[65] = {};
    char m_padding = '=';
};

} // namespace gb

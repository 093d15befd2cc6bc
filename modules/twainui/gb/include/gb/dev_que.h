#pragma once

#include <string>
#include <vector>

namespace gb {
class scanner_cfg;
}

// The UI library's list of devices with their scheme stores, and the
// converters that the legacy scheme migration applies to option titles and
// value texts.
class dev_que
{
public:
    struct _scanner
    {
        std::string name;
        std::string cfg_name;
        bool online = false;
        gb::scanner_cfg* cfg = nullptr;
    };

    dev_que() = default;
    dev_que(const dev_que&) = delete;
    dev_que& operator=(const dev_que&) = delete;
    ~dev_que();

    // The option name of a legacy option title; the title itself, less its
    // leading blanks, when it is not known.
    static const char* title_2_name(const char* title, void* param);
    // A legacy value text becomes the option's 4-byte little-endian word
    // when the option takes a number or a boolean.
    static void trans_number(const char* name, std::string& value, void* param);

    std::vector<_scanner> m_scanners;
    std::string m_root_dir;
    std::string m_opened_scanner;
    std::string m_applied_scheme;
    int m_scanning = 0;
};

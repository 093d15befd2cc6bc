#pragma once

#include "gb/refer.h"

#include <map>
#include <string>

namespace gb {

class json;

// One named set of option values: the raw value bytes of every option that
// differs from the driver default, as upper-case hexadecimal text keyed by
// the option name. Extra data of an option sits under its name + "_data".
// A scheme of a store keeps the store alive; it knows it only as counted.
class sane_config_schm : public refer
{
public:
    using remove_test_func = bool (*)(int id, void* param);
    using title_to_name_func = const char* (*)(const char* title);

    static const char opt_data_appendix_[];

    explicit sane_config_schm(refer* owner = nullptr);

    std::string get_scheme_name() const;
    void set_scheme_name(const char* name);

    static bool hex(unsigned char c, unsigned char* out);
    static bool hex_char(const char* two, unsigned char* out);
    static std::string to_hex_letter(const char* data, size_t len);
    static std::string from_hex_letter(const char* text, size_t len);
    static bool is_option_data(std::string& key);

    bool load_from_mem(const char* text, bool base64);
    bool load_from_file(const char* path);

    bool first_config(std::string& name, std::string& value);
    bool next_config(std::string& name, std::string& value);
    bool get_config(const char* name, std::string& value) const;
    std::string default_value(const char* name) const;
    std::string get_version() const;
    int id_from_name(const char* name) const;

    void set_value(const char* name, const char* data, size_t len, bool extra);
    void config_changed(const char* name, const char* data, size_t len, bool extra);
    void config_changed(int id, const char* data, size_t len, bool extra);
    void set_default_value(int id, const char* name, const char* data, size_t len);
    void remove_config(const char* name);
    void copy_default_value(const sane_config_schm* from);

    void begin_setting(bool start_empty);
    void end_setting(bool cancel);

    bool has_changed(int* count);
    bool is_equal(sane_config_schm* other);

    std::string to_text_stream(bool base64, bool with_version);
    bool save_to(const char* path);

    void clear();
    sane_config_schm* copy() const;
    void update(remove_test_func remove_test, void* param, title_to_name_func title_to_name,
                std::string* removed);

protected:
    ~sane_config_schm() override;

private:
    friend class scanner_cfg;

    // The store's own default scheme points back at the store without a
    // counted reference, so that the pair can be freed.
    sane_config_schm(refer* owner, bool count_owner);
    void detach_owner();
    bool answer_config(bool found, const std::string& key, const std::string& text,
                       std::string& name, std::string& value) const;

    std::string m_name;
    refer* m_owner = nullptr;
    bool m_owner_counted = false;
    std::string m_file;
    json* m_values = nullptr;
    json* m_backup = nullptr;
    json* m_defaults = nullptr;
    bool m_in_setting = false;
    std::map<int, std::string> m_id_names;
};

} // namespace gb

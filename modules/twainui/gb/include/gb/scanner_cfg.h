#pragma once

#include "gb/refer.h"

#include <string>
#include <vector>

namespace gb {

class json;
class sane_config_schm;

// The scheme store of one scanner model: its default scheme, the user's
// named schemes in their order, and the "global" object with the file's
// version and the index of the current scheme ("cur", -1 for the default).
// It is kept in one file of Base64-wrapped, compact JSON.
class scanner_cfg : public refer
{
public:
    struct _cfg_schm
    {
        std::string name;
        sane_config_schm* scheme = nullptr;

        bool operator==(const std::string& other) const { return name == other; }
    };

    struct _update_func
    {
        void (*trans_value)(const char* name, std::string& value, void* param) = nullptr;
        const char* (*title_to_name)(const char* title, void* param) = nullptr;
        std::string text;
        void* param = nullptr;
    };

    static std::string default_setting_name_;
    static const char global_name_[];
    static const char cur_sel_[];

    scanner_cfg();

    int load_file(const char* path);
    // A text that does not parse is dumped into dump_dir, else beside the loaded file.
    int load_mem(const char* text, bool base64, const char* dump_dir = nullptr);
    std::string to_text(bool base64);
    int save(const char* path = nullptr);

    sane_config_schm* get_scheme(const char* name = nullptr);
    bool select_scheme(const char* name);
    bool remove_scheme(const char* name);
    bool rename_scheme(const char* from, const char* to);
    sane_config_schm* copy_scheme(const char* name);
    bool add_scheme(sane_config_schm* scheme, const char* name = nullptr);
    void remove_all_schemes();
    void get_all_schemes(std::vector<std::string>& names) const;
    std::string get_current_scheme_name() const;

    void init_select();
    void init_version();
    void clear();

    static std::string user_default_scheme_name();
    static bool update(const char* path, _update_func* funcs);

protected:
    ~scanner_cfg() override;

private:
    int load_text(const std::string& text, bool base64, const std::string& dump_dir);
    int current_index() const;
    std::vector<_cfg_schm>::iterator find_listed(const char* name);
    bool is_listable_name(const std::string& name) const;
    void replace_user_default(sane_config_schm* scheme);
    void release_listed();

    std::string m_dir;
    std::string m_stem;
    json* m_global = nullptr;
    std::vector<_cfg_schm> m_schemes;
    sane_config_schm* m_user_default = nullptr;
};

} // namespace gb

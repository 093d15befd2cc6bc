/*
 * Keeps a device's list of named schemes, a separate default scheme, and a "global" json holding
 * the scheme version and the current selection index under "cur". The whole store is one json
 * object, base64-encoded on disk: "global" first, then each scheme under its hex-encoded name, the
 * default last. load_text parses that object and rebuilds the list, taking the member named like
 * the default out as the default; to_text writes it back. The store holds one reference on each
 * listed scheme and on the default, and gives an extra reference to callers of get_scheme.
 */
#include "gb/scanner_cfg.h"

#include "c_locale_scope.h"
#include "cjson_ptr.h"
#include "gb/base64.h"
#include "gb/file_io.h"
#include "gb/json.h"
#include "gb/sane_config_schm.h"
#include "path_text.h"
#include "scheme_version.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>

namespace gb {
namespace {

constexpr char version_key[] = "ver";
constexpr char damaged_text_file[] = "err_cfg.txt";
constexpr char scheme_file_extension[] = ".cfg";

std::string print_unformatted(const cJSON* node)
{
    char* text = cJSON_PrintUnformatted(node);
    if (text == nullptr) {
        return std::string();
    }
    std::string printed(text);
    cJSON_free(text);
    return printed;
}

} // namespace

std::string scanner_cfg::default_setting_name_;
const char scanner_cfg::global_name_[] = "global";
const char scanner_cfg::cur_sel_[] = "cur";

scanner_cfg::scanner_cfg() : m_global(new json())
{
    // The default's name is shared by every store and set by the first one built.
    if (default_setting_name_.empty()) {
        default_setting_name_ = "默认设置";
    }
    replace_user_default(nullptr);
    init_version();
    init_select();
}

scanner_cfg::~scanner_cfg()
{
    release_listed();
    m_user_default->detach_owner();
    m_user_default->release();
    m_global->release();
}

// Installs scheme as the default, or a new empty default of this store when
// scheme is null; the old default gives up its back-pointer to the store.
void scanner_cfg::replace_user_default(sane_config_schm* scheme)
{
    if (m_user_default != nullptr) {
        m_user_default->detach_owner();
        m_user_default->release();
    }
    // A default created here points back at this store but does not count a reference on it.
    m_user_default = scheme != nullptr ? scheme : new sane_config_schm(this, false);
    m_user_default->set_scheme_name(default_setting_name_.c_str());
}

void scanner_cfg::release_listed()
{
    for (const _cfg_schm& entry : m_schemes) {
        entry.scheme->release();
    }
    m_schemes.clear();
}

int scanner_cfg::load_file(const char* path)
{
    if (path == nullptr) {
        return 0;
    }
    const std::string file(path);
    const std::string dir = directory_of(file);
    std::string content;
    // The result of loading is ignored: an unreadable or damaged file still returns 0, and the
    // directory and stem below are updated either way.
    if (load_mini_file(path, content) == 0) {
        // A damaged file is kept beside the file it came from.
        load_text(content, true, dir.empty() ? m_dir : dir);
    }
    if (!dir.empty()) {
        m_dir = dir;
    }
    m_stem = stem_of(file);
    return 0;
}

int scanner_cfg::load_mem(const char* text, bool base64, const char* dump_dir)
{
    return load_text(text == nullptr ? std::string() : std::string(text), base64,
                     dump_dir == nullptr ? m_dir : std::string(dump_dir));
}

int scanner_cfg::load_text(const std::string& text, bool base64, const std::string& dump_dir)
{
    const std::string decoded = base64 ? gb::base64().decode(text.data(), text.size()) : text;
    nybase::CjsonPtr document;
    {
        c_locale_scope c_numbers;
        document.reset(cJSON_ParseWithLength(decoded.data(), decoded.size()));
    }
    // On a parse failure the decoded text is dumped and the current schemes are left untouched.
    if (!document) {
        write_file_atomically(dump_dir + damaged_text_file, decoded);
        return EINVAL;
    }
    clear();
    for (const cJSON* member = document->child; member != nullptr; member = member->next) {
        std::string printed;
        {
            c_locale_scope c_numbers;
            printed = print_unformatted(member);
        }
        const std::string key = member->string == nullptr ? std::string() : member->string;
        if (key == global_name_) {
            // A "global" of another type would collect unnamed members on every write.
            if (cJSON_IsObject(member)) {
                m_global->attach_text(printed.c_str());
            }
            continue;
        }
        auto* scheme = new sane_config_schm();
        // A member that is not a valid scheme is dropped without failing the load.
        if (!scheme->load_from_mem(printed.c_str(), false)) {
            scheme->release();
            continue;
        }
        // Keys are scheme names in hex, so any text can be a key.
        const std::string name = sane_config_schm::from_hex_letter(key.c_str(), key.size());
        scheme->set_scheme_name(name.c_str());
        m_schemes.push_back({name, scheme});
    }
    // Because to_text writes the default last, taking it out here leaves the positions of the
    // listed schemes, and so the stored "cur" index, as they were saved.
    const auto stored_default =
        std::find(m_schemes.begin(), m_schemes.end(), default_setting_name_);
    if (stored_default != m_schemes.end()) {
        sane_config_schm* scheme = stored_default->scheme;
        m_schemes.erase(stored_default);
        replace_user_default(scheme);
    } else {
        replace_user_default(nullptr);
    }
    return 0;
}

std::string scanner_cfg::to_text(bool base64)
{
    std::string version;
    if (!m_global->get_value(version_key, version) || version.empty()) {
        init_version();
    }
    int cur = -1;
    // The unsigned cast sends -1 and any negative index above every size, so they and too-large
    // values reset to -1: with 3 schemes, 5 becomes -1.
    if (!m_global->get_value(cur_sel_, cur) ||
        static_cast<unsigned>(cur) >= static_cast<unsigned>(m_schemes.size())) {
        init_select();
    }
    std::string text = "{\"";
    text += global_name_;
    text += "\":";
    text += m_global->to_string(false);
    const auto append_scheme = [&text](const std::string& name, sane_config_schm* scheme) {
        std::string values = scheme->to_text_stream(false, false);
        text += ",\"";
        text += sane_config_schm::to_hex_letter(name.data(), name.size());
        text += "\":";
        // A scheme with no values is written as an empty object so the text stays valid json.
        text += values.empty() ? "{}" : values;
    };
    for (const _cfg_schm& entry : m_schemes) {
        append_scheme(entry.name, entry.scheme);
    }
    append_scheme(default_setting_name_, m_user_default);
    text += '}';
    return base64 ? gb::base64().encode(text.data(), text.size()) : text;
}

int scanner_cfg::save(const char* path)
{
    std::string target;
    if (path == nullptr) {
        if (m_dir.empty() && m_stem.empty()) {
            return EINVAL;
        }
        // Without a path the store saves beside its loaded file with the ".cfg" extension: a store
        // loaded from "/a/b.txt" saves to "/a/b.cfg".
        target = m_dir + m_stem + scheme_file_extension;
    } else {
        target = path;
    }
    return write_file_atomically(target, to_text(true));
}

int scanner_cfg::current_index() const
{
    int cur = -1;
    // A missing or out-of-range index means the default is current.
    if (!m_global->get_value(cur_sel_, cur) || cur < 0 ||
        cur >= static_cast<int>(m_schemes.size())) {
        return -1;
    }
    return cur;
}

std::vector<scanner_cfg::_cfg_schm>::iterator scanner_cfg::find_listed(const char* name)
{
    if (name == nullptr) {
        return m_schemes.end();
    }
    return std::find(m_schemes.begin(), m_schemes.end(), std::string(name));
}

sane_config_schm* scanner_cfg::get_scheme(const char* name)
{
    sane_config_schm* scheme = nullptr;
    // A null or empty name means the current scheme. The returned scheme carries a reference the
    // caller must release.
    if (name == nullptr || *name == '\0') {
        const int cur = current_index();
        scheme = cur < 0 ? m_user_default : m_schemes[static_cast<size_t>(cur)].scheme;
    } else if (default_setting_name_ == name) {
        scheme = m_user_default;
    } else {
        const auto found = find_listed(name);
        scheme = found == m_schemes.end() ? nullptr : found->scheme;
    }
    if (scheme != nullptr) {
        scheme->add_ref();
    }
    return scheme;
}

bool scanner_cfg::select_scheme(const char* name)
{
    const auto found = find_listed(name);
    // An unknown name, including the default's, stores -1, which selects the default; the call
    // always reports success.
    const int cur = found == m_schemes.end() ? -1 : static_cast<int>(found - m_schemes.begin());
    m_global->set_value(cur_sel_, cur);
    return true;
}

bool scanner_cfg::remove_scheme(const char* name)
{
    const auto found = find_listed(name);
    if (found == m_schemes.end()) {
        return false;
    }
    const int removed = static_cast<int>(found - m_schemes.begin());
    found->scheme->release();
    m_schemes.erase(found);
    int cur = -1;
    if (m_global->get_value(cur_sel_, cur)) {
        // Keeps "cur" on the same scheme: removing the current one selects the default, and
        // removing an earlier one shifts it down, so 2 becomes 1 after index 0 goes.
        if (removed == cur) {
            m_global->set_value(cur_sel_, -1);
        } else if (removed < cur) {
            m_global->set_value(cur_sel_, cur - 1);
        }
    }
    return true;
}

// The name of a listed scheme: "global" is the key of the global object,
// and a listed scheme under the default's name would be taken for the
// default at the next load.
bool scanner_cfg::is_listable_name(const std::string& name) const
{
    return !name.empty() && name != global_name_ && name != default_setting_name_ &&
           std::find(m_schemes.begin(), m_schemes.end(), name) == m_schemes.end();
}

bool scanner_cfg::rename_scheme(const char* from, const char* to)
{
    if (to == nullptr || !is_listable_name(to)) {
        return false;
    }
    const auto found = find_listed(from);
    if (found == m_schemes.end()) {
        return false;
    }
    found->name = to;
    found->scheme->set_scheme_name(to);
    return true;
}

sane_config_schm* scanner_cfg::copy_scheme(const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    sane_config_schm* source = nullptr;
    if (default_setting_name_ == name) {
        source = m_user_default;
    } else {
        const auto found = find_listed(name);
        source = found == m_schemes.end() ? nullptr : found->scheme;
    }
    if (source == nullptr) {
        return nullptr;
    }
    // Only values travel through the text, with a version added; the copy gets no driver defaults
    // or id map, is not listed, and is left to the caller to release.
    const std::string text = source->to_text_stream(true, true);
    if (text.empty()) {
        return nullptr;
    }
    auto* twin = new sane_config_schm();
    if (!twin->load_from_mem(text.c_str(), true)) {
        twin->release();
        return nullptr;
    }
    return twin;
}

bool scanner_cfg::add_scheme(sane_config_schm* scheme, const char* name)
{
    if (scheme == nullptr) {
        return false;
    }
    const std::string used = name != nullptr ? std::string(name) : scheme->get_scheme_name();
    if (!is_listable_name(used)) {
        return false;
    }
    // The store takes its own reference, so the caller keeps and must release the one it holds.
    m_schemes.push_back({used, scheme});
    scheme->set_scheme_name(used.c_str());
    scheme->add_ref();
    return true;
}

void scanner_cfg::remove_all_schemes()
{
    release_listed();
    // "cur" is left as is; with no listed schemes current_index reads it as out of range, so the
    // default becomes current.
    m_user_default->remove_config(nullptr);
}

void scanner_cfg::get_all_schemes(std::vector<std::string>& names) const
{
    // The default is listed first under a translated display name, not default_setting_name_;
    // names is appended to, not cleared.
    names.push_back(QCoreApplication::translate("QObject", "default_setting").toStdString());
    for (const _cfg_schm& entry : m_schemes) {
        names.push_back(entry.name);
    }
}

std::string scanner_cfg::get_current_scheme_name() const
{
    const int cur = current_index();
    return cur < 0 ? default_setting_name_ : m_schemes[static_cast<size_t>(cur)].name;
}

void scanner_cfg::init_select()
{
    m_global->set_value(cur_sel_, -1);
}

void scanner_cfg::init_version()
{
    m_global->set_value(version_key, scheme_version);
}

void scanner_cfg::clear()
{
    // An empty version makes to_text write the current one; the directory and the default scheme
    // are kept.
    m_global->set_value(version_key, "");
    init_select();
    release_listed();
    m_stem.clear();
}

std::string scanner_cfg::user_default_scheme_name()
{
    return default_setting_name_;
}

} // namespace gb

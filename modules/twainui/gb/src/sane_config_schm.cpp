/*
 * Holds one scan scheme: option values in a json object keyed by option name, each value stored as
 * uppercase hexadecimal of its bytes, plus a json of driver defaults and a map from option ids to
 * names filled by set_default_value. Values come from base64 text or a file and go back the same
 * way with a "ver" member added. begin_setting moves the current values to m_backup and edits a
 * copy; end_setting restores or drops that backup, and has_changed compares the two. update
 * rewrites schemes saved by older versions and saves them when anything changed.
 */
#include "gb/sane_config_schm.h"

#include "gb/base64.h"
#include "gb/file_io.h"
#include "gb/json.h"
#include "scheme_version.h"

#include <cstdlib>
#include <unordered_map>

namespace gb {
namespace {

constexpr char version_key[] = "ver";

json* release_json(json* document)
{
    if (document != nullptr) {
        document->release();
    }
    return nullptr;
}

// The decimal number at the start of text; 0 when there is none.
long leading_number(const char* text)
{
    // strtol skips leading spaces and stops at the first non-digit: "4.29" gives 4, and text with
    // no digits gives 0.
    return std::strtol(text, nullptr, 10);
}

std::unordered_map<std::string, std::string> members_of(json* document)
{
    std::unordered_map<std::string, std::string> members;
    if (document == nullptr) {
        return members;
    }
    std::string key;
    std::string text;
    for (bool more = document->first_child(text, &key); more;
         more = document->next_child(text, &key)) {
        members[key] = text;
        key.clear();
    }
    return members;
}

// True when walking document finds every pair of expected, and nothing else.
bool same_members(std::unordered_map<std::string, std::string> expected, json* document)
{
    if (document != nullptr) {
        std::string key;
        std::string text;
        for (bool more = document->first_child(text, &key); more;
             more = document->next_child(text, &key)) {
            const auto found = expected.find(key);
            if (found == expected.end() || found->second != text) {
                return false;
            }
            // Erasing each match means a key met twice in document fails at its second visit.
            expected.erase(found);
            key.clear();
        }
    }
    return expected.empty();
}

} // namespace

const char sane_config_schm::opt_data_appendix_[] = "_data";

sane_config_schm::sane_config_schm(refer* owner) : sane_config_schm(owner, true) {}

// count_owner false lets a holder keep this scheme without the scheme adding a reference to it; a
// null owner is never counted.
sane_config_schm::sane_config_schm(refer* owner, bool count_owner)
    : m_owner(owner), m_owner_counted(owner != nullptr && count_owner), m_values(new json("{}")),
      m_defaults(new json())
{
    if (m_owner_counted) {
        m_owner->add_ref();
    }
}

sane_config_schm::~sane_config_schm()
{
    release_json(m_values);
    release_json(m_backup);
    release_json(m_defaults);
    detach_owner();
}

// Drops the reference taken in the constructor, if any, and forgets the owner, so a second call
// does nothing.
void sane_config_schm::detach_owner()
{
    if (m_owner_counted) {
        m_owner->release();
    }
    m_owner = nullptr;
    m_owner_counted = false;
}

std::string sane_config_schm::get_scheme_name() const
{
    return m_name;
}

void sane_config_schm::set_scheme_name(const char* name)
{
    m_name = name == nullptr ? "" : name;
}

bool sane_config_schm::hex(unsigned char c, unsigned char* out)
{
    unsigned char digit = 0;
    if (c >= '0' && c <= '9') {
        digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
    } else {
        return false;
    }
    // Only the low four bits of *out are replaced; hex_char passes zeroed bytes, so each ends up
    // with just the digit's value.
    if (out != nullptr) {
        *out = static_cast<unsigned char>((*out & 0xF0) | digit);
    }
    return true;
}

bool sane_config_schm::hex_char(const char* two, unsigned char* out)
{
    unsigned char high = 0;
    unsigned char low = 0;
    if (two == nullptr || !hex(static_cast<unsigned char>(two[0]), &high) ||
        !hex(static_cast<unsigned char>(two[1]), &low)) {
        return false;
    }
    if (out != nullptr) {
        *out = static_cast<unsigned char>(high * 16 + low);
    }
    return true;
}

std::string sane_config_schm::to_hex_letter(const char* data, size_t len)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    if (data == nullptr) {
        return text;
    }
    text.reserve(len * 2);
    for (size_t i = 0; i < len; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::string sane_config_schm::from_hex_letter(const char* text, size_t len)
{
    std::string bytes;
    if (text == nullptr) {
        return bytes;
    }
    bytes.reserve(len / 2);
    unsigned char byte = 0;
    // Decoding stops at the first pair that is not two hex digits, and an odd last character is
    // ignored: "1F2" and "1Fz0" both give the one byte 0x1F.
    for (size_t i = 0; i + 1 < len && hex_char(text + i, &byte); i += 2) {
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

bool sane_config_schm::is_option_data(std::string& key)
{
    const size_t at = key.find(opt_data_appendix_);
    // Only a key ending in the first "_data" it contains counts, and the suffix is then cut off:
    // "gamma_data" becomes "gamma", while "a_data_data" is refused. sizeof counts the terminator,
    // hence the minus one.
    if (at == std::string::npos || at + sizeof(opt_data_appendix_) - 1 != key.size()) {
        return false;
    }
    key.erase(at);
    return true;
}

bool sane_config_schm::load_from_mem(const char* text, bool base64)
{
    std::string decoded;
    // The decoded text must outlive the parse below, so it is held in decoded while text points
    // into it.
    if (base64 && text != nullptr) {
        decoded = gb::base64().decode(text, std::char_traits<char>::length(text));
        text = decoded.c_str();
    }
    // Old values and any backup are dropped before parsing, so a failed load leaves m_values null
    // and the value methods that check it do nothing until the next load.
    clear();
    auto* values = new json();
    if (!values->attach_text(text)) {
        values->release();
        return false;
    }
    m_values = values;
    return true;
}

bool sane_config_schm::load_from_file(const char* path)
{
    clear();
    // The path is kept even when reading fails, so save_to(nullptr) later writes there; file
    // contents are always taken as base64.
    m_file = path == nullptr ? "" : path;
    std::string content;
    if (load_mini_file(path, content) != 0) {
        return false;
    }
    return load_from_mem(content.c_str(), true);
}

bool sane_config_schm::first_config(std::string& name, std::string& value)
{
    if (m_values == nullptr) {
        return false;
    }
    std::string key;
    std::string text;
    return answer_config(m_values->first_child(text, &key), key, text, name, value);
}

bool sane_config_schm::next_config(std::string& name, std::string& value)
{
    if (m_values == nullptr) {
        return false;
    }
    std::string key;
    std::string text;
    return answer_config(m_values->next_child(text, &key), key, text, name, value);
}

// Shared tail of first_config and next_config: on a member it gives the key as the name and the
// value decoded from hex into raw bytes.
bool sane_config_schm::answer_config(bool found, const std::string& key, const std::string& text,
                                     std::string& name, std::string& value) const
{
    if (!found) {
        return false;
    }
    name = key;
    value = from_hex_letter(text.c_str(), text.size());
    return true;
}

bool sane_config_schm::get_config(const char* name, std::string& value) const
{
    std::string text;
    // A value set by the user wins; the driver default is used only when the name is absent from
    // m_values.
    const bool found = (m_values != nullptr && m_values->get_value(name, text)) ||
                       m_defaults->get_value(name, text);
    if (!found) {
        return false;
    }
    value = from_hex_letter(text.c_str(), text.size());
    return true;
}

std::string sane_config_schm::default_value(const char* name) const
{
    std::string text;
    m_defaults->get_value(name, text);
    return text;
}

std::string sane_config_schm::get_version() const
{
    std::string version;
    if (m_values != nullptr) {
        m_values->get_value(version_key, version);
    }
    return version;
}

int sane_config_schm::id_from_name(const char* name) const
{
    if (name == nullptr) {
        return -1;
    }
    for (const auto& [id, option] : m_id_names) {
        if (option == name) {
            return id;
        }
    }
    return -1;
}

void sane_config_schm::set_value(const char* name, const char* data, size_t len, bool extra)
{
    if (m_values == nullptr || name == nullptr) {
        return;
    }
    const std::string key = extra ? std::string(name) + opt_data_appendix_ : std::string(name);
    m_values->set_value(key.c_str(), to_hex_letter(data, len));
}

void sane_config_schm::config_changed(const char* name, const char* data, size_t len, bool extra)
{
    if (m_values == nullptr || name == nullptr) {
        return;
    }
    const std::string text = to_hex_letter(data, len);
    const std::string data_key = std::string(name) + opt_data_appendix_;
    if (extra) {
        m_values->set_value(data_key.c_str(), text);
        return;
    }
    // A value equal to a non-empty driver default is not stored; the option and its extra-data
    // entry are removed so get_config falls back to the default. Example: default byte 0x01 gives
    // "01", and setting 0x01 removes the entry.
    const std::string driver_default = default_value(name);
    if (!driver_default.empty() && driver_default == text) {
        m_values->remove(name);
        m_values->remove(data_key.c_str());
    } else {
        m_values->set_value(name, text);
    }
}

void sane_config_schm::config_changed(int id, const char* data, size_t len, bool extra)
{
    const auto found = m_id_names.find(id);
    if (found != m_id_names.end()) {
        config_changed(found->second.c_str(), data, len, extra);
    }
}

void sane_config_schm::set_default_value(int id, const char* name, const char* data, size_t len)
{
    if (name == nullptr) {
        return;
    }
    m_id_names[id] = name;
    m_defaults->set_value(name, to_hex_letter(data, len));
}

void sane_config_schm::remove_config(const char* name)
{
    if (m_values == nullptr) {
        return;
    }
    if (name == nullptr) {
        m_values->create_empty(false);
    } else {
        m_values->remove(name);
    }
}

void sane_config_schm::copy_default_value(const sane_config_schm* from)
{
    if (from == nullptr || from == this) {
        return;
    }
    m_id_names = from->m_id_names;
    m_defaults->attach_text(from->m_defaults->to_string(false).c_str());
}

void sane_config_schm::begin_setting(bool start_empty)
{
    // Any backup from an earlier unfinished edit is dropped first, so at most one backup exists.
    m_backup = release_json(m_backup);
    m_in_setting = true;
    m_backup = m_values;
    m_values = new json();
    // Unless start_empty, the new values begin as a copy of the saved ones made through their text
    // form, so edits never touch the backup.
    if (!start_empty && m_backup != nullptr) {
        const std::string text = m_backup->to_string(false);
        if (!text.empty()) {
            m_values->attach_text(text.c_str());
        }
    }
}

void sane_config_schm::end_setting(bool cancel)
{
    if (m_in_setting) {
        // A scheme loaded while editing has no backup; its loaded values stay.
        if (cancel && m_backup != nullptr) {
            release_json(m_values);
            m_values = m_backup;
        } else {
            release_json(m_backup);
        }
        m_backup = nullptr;
    }
    m_in_setting = false;
}

bool sane_config_schm::has_changed(int* count)
{
    if (count != nullptr) {
        *count = m_values == nullptr ? 0 : m_values->count();
    }
    // Without a backup, that is outside begin_setting, nothing counts as changed.
    if (m_backup == nullptr) {
        return false;
    }
    return !same_members(members_of(m_backup), m_values);
}

bool sane_config_schm::is_equal(sane_config_schm* other)
{
    if (other == nullptr) {
        return false;
    }
    return same_members(members_of(other->m_values), m_values);
}

std::string sane_config_schm::to_text_stream(bool base64, bool with_version)
{
    if (m_values == nullptr) {
        return std::string();
    }
    if (with_version) {
        m_values->set_value(version_key, scheme_version);
    }
    const std::string text = m_values->to_string(false);
    return base64 ? gb::base64().encode(text.data(), text.size()) : text;
}

bool sane_config_schm::save_to(const char* path)
{
    const std::string text = to_text_stream(true, true);
    // An empty or null path saves to the file this scheme was loaded from.
    const std::string target = path != nullptr && *path != '\0' ? std::string(path) : m_file;
    if (text.empty()) {
        return false;
    }
    return write_file_atomically(target, text) == 0;
}

void sane_config_schm::clear()
{
    m_values = release_json(m_values);
    m_backup = release_json(m_backup);
}

sane_config_schm* sane_config_schm::copy() const
{
    // The one-argument constructor counts the owner, so the copy holds its own reference on it; no
    // backup is copied.
    auto* twin = new sane_config_schm(m_owner);
    twin->m_name = m_name;
    twin->m_file = m_file;
    if (m_values != nullptr) {
        twin->m_values->attach_text(m_values->to_string(false).c_str());
    }
    twin->m_id_names = m_id_names;
    twin->m_defaults->attach_text(m_defaults->to_string(false).c_str());
    return twin;
}

void sane_config_schm::update(remove_test_func remove_test, void* param,
                              title_to_name_func title_to_name, std::string* removed)
{
    if (m_values == nullptr) {
        return;
    }
    const std::string version = get_version();
    const size_t dot = version.find('.');
    // Old key layout: major below 5 and, if there is a dot, minor below 30. Examples: "4.29", "4"
    // and empty text are old; "4.30" and "5.1" are not.
    const bool old_keys =
        leading_number(version.c_str()) < 5 &&
        (dot == std::string::npos || leading_number(version.c_str() + dot + 1) < 30);
    bool changed = false;
    std::string key;
    std::string text;
    if (old_keys) {
        // Schemes of that age are keyed by the option title in hexadecimal.
        for (bool more = m_values->first_child(text, &key); more;
             more = m_values->next_child(text, &key)) {
            // Every member sets changed, renamed or not, so an old scheme with any member is
            // saved.
            changed = true;
            const std::string title = from_hex_letter(key.c_str(), key.size());
            const char* option = title_to_name == nullptr ? nullptr : title_to_name(title.c_str());
            if (option != nullptr && *option != '\0') {
                m_values->change_key(key.c_str(), option);
            }
        }
    }
    // Only a scheme with no version is pruned: keys with no registered id, or that remove_test
    // accepts, are removed and appended to removed, each followed by CRLF.
    if (version.empty()) {
        for (bool more = m_values->first_child(text, &key); more;
             more = m_values->next_child(text, &key)) {
            const int id = id_from_name(key.c_str());
            if (id == -1 || (remove_test != nullptr && remove_test(id, param))) {
                m_values->remove(key.c_str());
                if (removed != nullptr) {
                    *removed += key + "\r\n";
                }
                changed = true;
            }
        }
    }
    // The current version is written in any case, but the file is rewritten only when changed was
    // set above.
    m_values->set_value(version_key, scheme_version);
    if (changed) {
        save_to(nullptr);
    }
}

} // namespace gb

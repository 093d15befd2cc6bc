// Migration of the old single-file store ("scanner.schm") into one scheme
// file per device.

#include "gb/scanner_cfg.h"

#include "c_locale_scope.h"
#include "cjson_ptr.h"
#include "gb/base64.h"
#include "gb/file_io.h"
#include "gb/legacy_device_title.h"
#include "gb/sane_config_schm.h"
#include "path_text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace gb {
namespace {

// Appended to a converted file's name to set it aside. is_store_file skips any path with this
// ending, so a file already set aside is never read again as extra data.
constexpr char backup_suffix[] = "_bk";
constexpr char scheme_file_extension[] = ".cfg";
// Extra data is a tone-curve block or a crop unit; anything larger is no
// file the old release wrote.
constexpr off_t max_extra_size = 1 << 20;

// Deleter for counted_ptr: it calls release() on the object instead of deleting it, so a
// scanner_cfg or sane_config_schm held here is given back through its own reference count.
struct refer_releaser
{
    void operator()(refer* object) const { object->release(); }
};
template <typename T> using counted_ptr = std::unique_ptr<T, refer_releaser>;

// Records of the old file are either JSON values or texts that hold one.
nybase::CjsonPtr parse_record(const cJSON* node)
{
    // A record that is a string is parsed as JSON text, and any other node is deep-copied, so the
    // caller always owns the result. Text that does not parse yields a null pointer. cJSON reads
    // numbers with strtod, which follows the process locale.
    c_locale_scope c_numbers;
    if (cJSON_IsString(node)) {
        return nybase::CjsonPtr(cJSON_Parse(node->valuestring));
    }
    return nybase::CjsonPtr(cJSON_Duplicate(node, true));
}

const char* text_member(const cJSON* record, const char* name)
{
    // Null when the record is null, the member is absent, or the member is not a string; for
    // example {"name": 5} gives null for "name".
    const cJSON* member = cJSON_GetObjectItemCaseSensitive(record, name);
    return cJSON_IsString(member) ? member->valuestring : nullptr;
}

std::string real_path(const std::string& path)
{
    // realpath follows symbolic links and removes . and .. parts. An empty result stands for a
    // path that cannot be resolved, and callers treat it as failure.
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) == nullptr ? std::string() : std::string(resolved);
}

bool ends_with(const std::string& text, const std::string& end)
{
    // Suffix test: "a_bk" ends with "_bk", and a text shorter than the ending never matches.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Files of the configuration directory that are never extra data: profiles,
// scheme files, the old file itself and backups.
bool is_store_file(const std::string& path, const std::string& legacy)
{
    return path == legacy || ends_with(path, scheme_file_extension) || ends_with(path, ".ini") ||
           ends_with(path, backup_suffix);
}

// The old file names extra data by path. It is only read when it resolves to
// a regular file inside the configuration directory: the old file must not
// reach, or later move, any other file of the user.
bool read_extra(const std::string& config_dir, const std::string& legacy, const char* path,
                std::string& data, std::string& resolved)
{
    // An empty directory means the current one. Both paths are resolved so that a link or a name
    // like dir/../x that leads outside fails the prefix test below.
    const std::string root = real_path(config_dir.empty() ? "." : config_dir);
    resolved = real_path(path);
    if (root.empty() || resolved.empty()) {
        return false;
    }
    // The trailing slash stops a sibling such as /cfg2/x from passing as inside /cfg. At the file
    // system root the prefix is "/" alone.
    const std::string prefix = root == "/" ? root : root + "/";
    if (resolved.compare(0, prefix.size(), prefix) != 0 || is_store_file(resolved, legacy)) {
        return false;
    }
    // Only regular files of at most max_extra_size bytes are read; a directory, a device node or a
    // larger file is refused.
    struct stat info = {};
    if (::stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > max_extra_size) {
        return false;
    }
    return load_mini_file(resolved.c_str(), data) == 0;
}

// What migrate_device needs for one device: references to the directory and the resolved old-file
// path owned by update, the device's key, its value node, and a callback table that is never null.
struct device_entry
{
    const std::string& dir;
    const std::string& legacy;
    const char* title;
    const cJSON* value;
    scanner_cfg::_update_func* funcs;
};

void add_options(sane_config_schm* scheme, const cJSON* options, const device_entry& entry,
                 std::vector<std::string>& extras)
{
    // A null or childless options node gives no iterations. An option lacking a name or value text
    // is skipped; it does not fail the device.
    for (const cJSON* node = options == nullptr ? nullptr : options->child; node != nullptr;
         node = node->next) {
        const nybase::CjsonPtr option = parse_record(node);
        const char* title = text_member(option.get(), "name");
        const char* text = text_member(option.get(), "value");
        if (title == nullptr || text == nullptr) {
            continue;
        }
        // When a callback is given, the title is mapped to an option name, and a null answer keeps
        // the title. trans_value may then rewrite the value in place for that name.
        const char* converted = entry.funcs->title_to_name == nullptr
                                    ? title
                                    : entry.funcs->title_to_name(title, entry.funcs->param);
        const std::string name = converted == nullptr ? title : converted;
        std::string value = text;
        if (entry.funcs->trans_value != nullptr) {
            entry.funcs->trans_value(name.c_str(), value, entry.funcs->param);
        }
        // False stores the plain value; the extra data below goes under the same name with true.
        scheme->set_value(name.c_str(), value.data(), value.size(), false);

        const char* extra = text_member(option.get(), "extra");
        std::string data;
        std::string resolved;
        // If the extra data cannot be read, the option still keeps its value, and that path is not
        // queued for renaming.
        if (extra != nullptr && *extra != '\0' &&
            read_extra(entry.dir, entry.legacy, extra, data, resolved)) {
            scheme->set_value(name.c_str(), data.data(), data.size(), true);
            extras.push_back(resolved);
        }
    }
}

// Converts one device of the old file; false when the entry stays unconverted.
bool migrate_device(const device_entry& entry)
{
    // The device value is an array: the first record holds the selection and each later record a
    // scheme. A non-array leaves the device unconverted, while an empty array has nothing to
    // convert and counts as done.
    const nybase::CjsonPtr records = parse_record(entry.value);
    if (!cJSON_IsArray(records.get())) {
        return false;
    }
    const cJSON* selection_node = records->child;
    if (selection_node == nullptr) {
        return true;
    }
    int selected = -1;
    // A first record that does not parse leaves selected at -1, so no scheme is selected. One that
    // parses but lacks a numeric cur_sel fails the device.
    if (const nybase::CjsonPtr selection = parse_record(selection_node)) {
        const cJSON* cur_sel = cJSON_GetObjectItemCaseSensitive(selection.get(), "cur_sel");
        if (!cJSON_IsNumber(cur_sel)) {
            return false;
        }
        selected = cur_sel->valueint;
    }

    const counted_ptr<scanner_cfg> store(new scanner_cfg());
    std::vector<std::string> extras;
    bool default_filled = false;
    int index = 0;
    // index counts scheme records from 0 after the selection record, so cur_sel 1 selects the
    // second scheme.
    for (const cJSON* node = selection_node->next; node != nullptr; node = node->next, ++index) {
        const nybase::CjsonPtr record = parse_record(node);
        const char* scheme_name = text_member(record.get(), "scheme");
        const cJSON* options = cJSON_GetObjectItemCaseSensitive(record.get(), "opts");
        if (scheme_name == nullptr || options == nullptr) {
            return false;
        }
        // An old scheme under the default's name becomes the default; the
        // store lists no scheme under that name.
        const bool fills_default =
            !default_filled && scanner_cfg::user_default_scheme_name() == scheme_name;
        // Options of an old default go into the store's existing default scheme. Every other
        // scheme is created here and added to the store under its name.
        const counted_ptr<sane_config_schm> scheme(fills_default ? store->get_scheme(scheme_name)
                                                                 : new sane_config_schm());
        add_options(scheme.get(), options, entry, extras);
        if (fills_default) {
            default_filled = true;
        } else {
            store->add_scheme(scheme.get(), scheme_name);
        }
        if (index == selected) {
            store->select_scheme(scheme_name);
        }
    }

    // A title whose first byte is 0x80 or above is mapped to a model. An empty model falls back to
    // the title, giving a path of the form dir + safe name + ".cfg".
    const std::string model = static_cast<unsigned char>(entry.title[0]) >= 0x80
                                  ? updater::scanner_chinese_name_2_model(entry.title)
                                  : std::string(entry.title);
    const std::string file =
        entry.dir + safe_file_name(model.empty() ? entry.title : model) + scheme_file_extension;
    // A scheme file that exists already holds newer settings than the old file.
    const int error = write_file_atomically(file, store->to_text(true), false);
    // The existing file and the extra files are both left as they are.
    if (error == EEXIST) {
        return true;
    }
    if (error != 0) {
        return false;
    }
    // Extras are renamed only after the scheme file was written, so a failed write leaves them in
    // place for the next run.
    for (const std::string& extra : extras) {
        std::rename(extra.c_str(), (extra + backup_suffix).c_str());
    }
    return true;
}

} // namespace

// Returns false only for a null path, an unreadable file, or decoded content that is not a JSON
// object. An empty file counts as done.
bool scanner_cfg::update(const char* path, _update_func* funcs)
{
    if (path == nullptr) {
        return false;
    }
    std::string content;
    if (load_mini_file(path, content) != 0) {
        return false;
    }
    if (content.empty()) {
        return true;
    }
    // The old file is base64 text of a JSON object whose keys are device titles.
    const std::string decoded = base64().decode(content.data(), content.size());
    nybase::CjsonPtr devices;
    {
        c_locale_scope c_numbers;
        devices.reset(cJSON_ParseWithLength(decoded.data(), decoded.size()));
    }
    if (!cJSON_IsObject(devices.get())) {
        return false;
    }
    // Stands in when funcs is null, so every entry carries a callback table.
    _update_func no_conversion;
    const std::string dir = directory_of(path);
    // Resolved once so that is_store_file can recognise the old file among extra paths.
    const std::string legacy = real_path(path);
    bool all_converted = true;
    for (const cJSON* device = devices->child; device != nullptr; device = device->next) {
        // A device without a key gets an empty title.
        const device_entry entry{dir, legacy, device->string == nullptr ? "" : device->string,
                                 device, funcs == nullptr ? &no_conversion : funcs};
        if (!migrate_device(entry)) {
            all_converted = false;
        }
    }
    if (all_converted) {
        // Set aside only when every device converted, so a partial run is repeated next time.
        std::rename(path, (std::string(path) + backup_suffix).c_str());
    }
    return true;
}

} // namespace gb

#pragma once

#include "gb/refer.h"

#include <string>
#include <vector>

struct cJSON;

namespace gb {

// A JSON document whose values are addressed by '/'-separated key paths
// ("a/b/c"); setters create the missing levels as objects. Names match byte
// for byte and the first of equally named siblings wins.
class json : public refer
{
public:
    explicit json(const char* text = nullptr);

    bool attach_text(const char* text);
    bool attach_cjson(const cJSON* node);
    bool create_empty(bool array);
    void clear();

    std::string to_string(bool formatted) const;
    int count() const;

    bool first_child(std::string& value, std::string* key = nullptr);
    bool next_child(std::string& value, std::string* key = nullptr);

    bool get_value(const char* path, bool& value) const;
    bool get_value(const char* path, int& value) const;
    bool get_value(const char* path, double& value) const;
    bool get_value(const char* path, std::string& value) const;
    bool get_value(const char* path, json*& value) const;
    bool get_value_as_string(const char* path, std::string& value, bool integer) const;
    bool get_as_array(const char* path, std::vector<std::string>& values) const;

    bool set_value(const char* path, bool value);
    bool set_value(const char* path, int value);
    bool set_value(const char* path, double value);
    bool set_value(const char* path, const std::string& value);
    bool set_value(const char* path, const char* value);
    bool set_value(const char* path, json* value);

    bool remove(const char* path);
    bool change_key(const char* path, const char* key);

protected:
    ~json() override;

private:
    struct location
    {
        cJSON* parent = nullptr;
        cJSON* node = nullptr;
    };

    location find(const char* path, bool create);
    location find(const char* path) const;
    bool set_node(const char* path, cJSON* fresh);
    bool append_node(cJSON* fresh);
    cJSON* take_root();
    void replace_node(const location& at, cJSON* fresh);
    bool answer_child(std::string& value, std::string* key) const;

    static std::string to_string(const cJSON* node, bool formatted);
    static std::string get_value_as_string(const cJSON* node, bool integer);

    cJSON* m_root = nullptr;
    // Walk cursor: the current direct child of the root. When the first child
    // is removed under the cursor, the walk restarts at the new first child.
    cJSON* m_cursor = nullptr;
    bool m_cursor_before_first = false;
    bool m_is_array = false;
};

} // namespace gb

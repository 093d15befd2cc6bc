/*
 * Wraps a cJSON tree addressed by key paths. find walks the split path one named child at a time.
 * When asked to create, it adds empty objects and turns any plain value in the way into an object.
 * The setters build a fresh cJSON node and hand it to set_node, which puts it in place of the
 * found node or appends it to an array root. The document owns its tree, deep-copies in
 * attach_cjson and get_value(json*&), and keeps a child cursor that remove and replace_node
 * adjust.
 */
#include "gb/json.h"

#include "c_locale_scope.h"

#include <cjson/cJSON.h>

#include <charconv>
#include <cstring>
#include <string_view>

namespace gb {
namespace {

// Empty segments are dropped, so "a//b/" gives {"a","b"}. A null, empty or all-slash path gives no
// segments, which find answers with an empty location.
std::vector<std::string_view> split_path(const char* path)
{
    std::vector<std::string_view> segments;
    if (path == nullptr) {
        return segments;
    }
    const std::string_view all(path);
    size_t start = 0;
    // Running up to start == size lets the last segment, which has no '/' after it, be taken.
    while (start <= all.size()) {
        size_t end = all.find('/', start);
        if (end == std::string_view::npos) {
            end = all.size();
        }
        if (end > start) {
            segments.push_back(all.substr(start, end - start));
        }
        start = end + 1;
    }
    return segments;
}

// Unnamed nodes, such as array elements, never match, so a path cannot step into an array by
// position.
cJSON* find_sibling(cJSON* first, std::string_view name)
{
    for (cJSON* node = first; node != nullptr; node = node->next) {
        if (node->string != nullptr && name == node->string) {
            return node;
        }
    }
    return nullptr;
}

// Releases a node's text or children and leaves it an empty object, so that
// a path can continue below a node that held a plain value.
void make_empty_object(cJSON* node)
{
    // Nodes flagged as references do not own their child or text, so those are only unlinked, not
    // freed.
    if ((node->type & cJSON_IsReference) == 0) {
        if (node->child != nullptr) {
            cJSON_Delete(node->child);
        }
        if (node->valuestring != nullptr) {
            cJSON_free(node->valuestring);
        }
    }
    node->child = nullptr;
    node->valuestring = nullptr;
    node->valueint = 0;
    node->valuedouble = 0;
    // Keeping the StringIsConst bit keeps the rule for freeing the node's own name. All other
    // flags, the reference flag among them, are dropped.
    node->type = (node->type & cJSON_StringIsConst) | cJSON_Object;
}

// Allocates with cJSON_malloc so that cJSON_free and cJSON_Delete can release the copy; null when
// the allocation fails.
char* copy_name(const char* name)
{
    const size_t size = std::strlen(name) + 1;
    auto* copy = static_cast<char*>(cJSON_malloc(size));
    if (copy != nullptr) {
        std::memcpy(copy, name, size);
    }
    return copy;
}

// Six fixed decimals whatever the locale: 2.5 gives "2.500000". 400 bytes hold the widest double
// in fixed notation.
std::string fixed_six(double value)
{
    char text[400];
    const auto result =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 6);
    return std::string(text, result.ptr);
}

} // namespace

// A null text leaves the document without a root; the answer of attach_text is not kept.
json::json(const char* text)
{
    attach_text(text);
}

json::~json()
{
    clear();
}

bool json::attach_text(const char* text)
{
    // Clearing first means a text that fails to parse leaves an empty document and a false answer,
    // not the old content.
    clear();
    if (text != nullptr) {
        c_locale_scope c_numbers;
        m_root = cJSON_Parse(text);
    }
    m_is_array = cJSON_IsArray(m_root);
    return m_root != nullptr;
}

bool json::attach_cjson(const cJSON* node)
{
    clear();
    if (node != nullptr) {
        // Copies by printing and reparsing, so the new tree shares nothing with node. The node's
        // own key is not part of the printed text, so the copy's root has no name.
        const std::string text = to_string(node, false);
        c_locale_scope c_numbers;
        m_root = cJSON_Parse(text.c_str());
    }
    m_is_array = cJSON_IsArray(m_root);
    return m_root != nullptr;
}

bool json::create_empty(bool array)
{
    clear();
    m_root = array ? cJSON_CreateArray() : cJSON_CreateObject();
    m_is_array = array;
    return true;
}

void json::clear()
{
    cJSON_Delete(m_root);
    m_root = nullptr;
    // Resetting the cursor ends any walk, so a following next_child answers false.
    m_cursor = nullptr;
    m_cursor_before_first = false;
}

std::string json::to_string(bool formatted) const
{
    return m_root == nullptr ? std::string() : to_string(m_root, formatted);
}

int json::count() const
{
    // cJSON_GetArraySize counts the direct children of an object as well as those of an array.
    return m_root == nullptr ? 0 : cJSON_GetArraySize(m_root);
}

bool json::first_child(std::string& value, std::string* key)
{
    m_cursor_before_first = false;
    m_cursor = m_root == nullptr ? nullptr : m_root->child;
    return answer_child(value, key);
}

bool json::next_child(std::string& value, std::string* key)
{
    if (m_cursor_before_first) {
        m_cursor_before_first = false;
        m_cursor = m_root == nullptr ? nullptr : m_root->child;
    } else if (m_cursor != nullptr) {
        // Past the end the cursor stays null, so further calls keep answering false.
        m_cursor = m_cursor->next;
    }
    return answer_child(value, key);
}

bool json::answer_child(std::string& value, std::string* key) const
{
    value.clear();
    if (m_cursor == nullptr) {
        return false;
    }
    // Numbers come back with six decimals here; objects and arrays come back as compact JSON.
    value = get_value_as_string(m_cursor, false);
    // key is only written for named children, so for array elements it keeps whatever it held
    // before.
    if (key != nullptr && m_cursor->string != nullptr) {
        *key = m_cursor->string;
    }
    return true;
}

bool json::get_value(const char* path, bool& value) const
{
    const cJSON* node = find(path).node;
    if (!cJSON_IsBool(node)) {
        return false;
    }
    value = cJSON_IsTrue(node);
    return true;
}

bool json::get_value(const char* path, int& value) const
{
    const cJSON* node = find(path).node;
    if (!cJSON_IsNumber(node)) {
        return false;
    }
    // valueint is cJSON's int copy of the number, so 2.7 reads as 2.
    value = node->valueint;
    return true;
}

bool json::get_value(const char* path, double& value) const
{
    const cJSON* node = find(path).node;
    if (!cJSON_IsNumber(node)) {
        return false;
    }
    value = node->valuedouble;
    return true;
}

bool json::get_value(const char* path, std::string& value) const
{
    const cJSON* node = find(path).node;
    if (!cJSON_IsString(node)) {
        return false;
    }
    value = node->valuestring == nullptr ? "" : node->valuestring;
    return true;
}

bool json::get_value(const char* path, json*& value) const
{
    const cJSON* node = find(path).node;
    if (node == nullptr) {
        return false;
    }
    // The new document starts with count 1, which passes to the caller, who must release it. On
    // failure nothing is handed out and value is left untouched.
    auto* copy = new json();
    if (!copy->attach_cjson(node)) {
        copy->release();
        return false;
    }
    value = copy;
    return true;
}

bool json::get_value_as_string(const char* path, std::string& value, bool integer) const
{
    const cJSON* node = find(path).node;
    if (node == nullptr) {
        return false;
    }
    value = get_value_as_string(node, integer);
    return true;
}

bool json::get_as_array(const char* path, std::vector<std::string>& values) const
{
    values.clear();
    const cJSON* node = find(path).node;
    if (!cJSON_IsArray(node)) {
        return false;
    }
    for (const cJSON* element = node->child; element != nullptr; element = element->next) {
        if (cJSON_IsNumber(element)) {
            // Numbers are listed through valueint, so 2.7 gives "2". Values that are neither
            // numbers nor strings appear as formatted JSON text.
            values.push_back(std::to_string(element->valueint));
        } else if (cJSON_IsString(element)) {
            values.emplace_back(element->valuestring == nullptr ? "" : element->valuestring);
        } else {
            values.push_back(to_string(element, true));
        }
    }
    return true;
}

bool json::set_value(const char* path, bool value)
{
    return set_node(path, cJSON_CreateBool(value));
}

bool json::set_value(const char* path, int value)
{
    return set_node(path, cJSON_CreateNumber(value));
}

bool json::set_value(const char* path, double value)
{
    return set_node(path, cJSON_CreateNumber(value));
}

bool json::set_value(const char* path, const std::string& value)
{
    return set_node(path, cJSON_CreateString(value.c_str()));
}

bool json::set_value(const char* path, const char* value)
{
    // Null is refused rather than stored as a JSON null.
    if (value == nullptr) {
        return false;
    }
    return set_node(path, cJSON_CreateString(value));
}

bool json::set_value(const char* path, json* value)
{
    // The source must be another document that has content; a document cannot be set into itself.
    if (value == nullptr || value == this || value->m_root == nullptr) {
        return false;
    }
    // Without a path, the whole root of value is appended, which only an array document accepts.
    // On success, value is left without a root but is still owned by its holder.
    if (path == nullptr) {
        return m_is_array && set_node(nullptr, value->take_root());
    }
    // Creating the path first builds any missing levels; the node made at the end is then replaced
    // just below.
    const location at = find(path, true);
    if (at.node == nullptr) {
        return false;
    }
    replace_node(at, value->take_root());
    return true;
}

bool json::remove(const char* path)
{
    const location at = find(path);
    if (at.node == nullptr) {
        return false;
    }
    // When a later child is removed under the cursor, stepping back to its previous sibling makes
    // next_child continue with the node after the removed one.
    if (at.node == m_cursor) {
        if (at.parent->child == at.node) {
            m_cursor = nullptr;
            m_cursor_before_first = true;
        } else {
            m_cursor = at.node->prev;
        }
    }
    // at.parent is never null here, since find answers a parent for every node it finds.
    cJSON_Delete(cJSON_DetachItemViaPointer(at.parent, at.node));
    return true;
}

bool json::change_key(const char* path, const char* key)
{
    // An empty key is refused. Siblings already carrying key are not looked at, and when two names
    // are equal, find answers the first.
    if (m_root == nullptr || path == nullptr || *path == '\0' || key == nullptr || *key == '\0') {
        return false;
    }
    const location at = find(path);
    if (at.node == nullptr) {
        return false;
    }
    char* name = copy_name(key);
    if (name == nullptr) {
        return false;
    }
    // The old name is freed only when the node owns it. The new copy is owned, so the const flag
    // is cleared.
    if ((at.node->type & cJSON_StringIsConst) == 0) {
        cJSON_free(at.node->string);
    }
    at.node->type &= ~cJSON_StringIsConst;
    at.node->string = name;
    return true;
}

json::location json::find(const char* path) const
{
    // With create false, find never changes the tree, so casting away const here leads to no
    // change.
    return const_cast<json*>(this)->find(path, false);
}

json::location json::find(const char* path, bool create)
{
    const std::vector<std::string_view> segments = split_path(path);
    if (segments.empty()) {
        return {};
    }
    // Only a creating lookup builds a missing root, and it always builds an object.
    if (m_root == nullptr) {
        if (!create) {
            return {};
        }
        m_root = cJSON_CreateObject();
        if (m_root == nullptr) {
            return {};
        }
    }
    location at{nullptr, m_root};
    for (const std::string_view segment : segments) {
        cJSON* parent = at.node;
        cJSON* child = find_sibling(parent->child, segment);
        if (child == nullptr) {
            if (!create) {
                return {};
            }
            // A plain value met on the way is replaced by an empty object, so setting "a/b" in
            // {"a":5} gives {"a":{"b":…}}. Levels built before a later failure stay in the tree.
            if (!cJSON_IsObject(parent) && !cJSON_IsArray(parent)) {
                make_empty_object(parent);
            }
            // Each new level is an empty object; when it is the last segment, the setter then
            // replaces it.
            child = cJSON_CreateObject();
            if (child == nullptr ||
                !cJSON_AddItemToObject(parent, std::string(segment).c_str(), child)) {
                cJSON_Delete(child);
                return {};
            }
        }
        at = {parent, child};
    }
    return at;
}

bool json::set_node(const char* path, cJSON* fresh)
{
    // From here set_node owns fresh: it is either placed in the tree or deleted. A caller passing
    // a failed creation (null) just gets false.
    if (fresh == nullptr) {
        return false;
    }
    if (path == nullptr) {
        if (m_is_array && append_node(fresh)) {
            return true;
        }
        cJSON_Delete(fresh);
        return false;
    }
    const location at = find(path, true);
    if (at.node == nullptr) {
        cJSON_Delete(fresh);
        return false;
    }
    replace_node(at, fresh);
    return true;
}

bool json::append_node(cJSON* fresh)
{
    // An empty array document gets its root created on the first append.
    if (m_root == nullptr) {
        m_root = cJSON_CreateArray();
    }
    return m_root != nullptr && cJSON_AddItemToArray(m_root, fresh);
}

// Hands the root over to another document: it leaves here without a name.
cJSON* json::take_root()
{
    cJSON* root = m_root;
    m_root = nullptr;
    m_cursor = nullptr;
    m_cursor_before_first = false;
    // A root taken from a tree may still carry a key. The key is freed unless it is constant, so
    // the receiving document can give the root a new name without leaking.
    if ((root->type & cJSON_StringIsConst) == 0) {
        cJSON_free(root->string);
    }
    root->string = nullptr;
    root->type &= ~cJSON_StringIsConst;
    return root;
}

// Puts fresh in the place of at.node, under the same name; the old node and
// everything below it is freed.
void json::replace_node(const location& at, cJSON* fresh)
{
    // The name moves to fresh and is cleared on the old node, because cJSON_ReplaceItemViaPointer
    // deletes the old node and would otherwise free the name that fresh now uses. fresh arrives
    // without a name, so nothing of its own is lost.
    fresh->string = at.node->string;
    fresh->type |= at.node->type & cJSON_StringIsConst;
    at.node->string = nullptr;
    at.node->type &= ~cJSON_StringIsConst;
    // A walk standing on the replaced node continues from fresh.
    if (m_cursor == at.node) {
        m_cursor = fresh;
    }
    cJSON_ReplaceItemViaPointer(at.parent, at.node, fresh);
}

std::string json::to_string(const cJSON* node, bool formatted)
{
    c_locale_scope c_numbers;
    // Printing happens in the C locale so that decimal points stay '.'. A failed print returns
    // null, which gives an empty string.
    char* text = formatted ? cJSON_Print(node) : cJSON_PrintUnformatted(node);
    if (text == nullptr) {
        return std::string();
    }
    std::string result(text);
    cJSON_free(text);
    return result;
}

std::string json::get_value_as_string(const cJSON* node, bool integer)
{
    // The mask drops flag bits such as IsReference and StringIsConst, so the base type alone picks
    // the case. A raw node, or any unknown type, gives an empty string.
    switch (node->type & 0xFF) {
    case cJSON_False:
        return "false";
    case cJSON_True:
        return "true";
    case cJSON_NULL:
        return "null";
    case cJSON_Number:
        // 3 gives "3" in integer mode and "3.000000" otherwise. The integer form uses cJSON's int
        // copy, so 2.7 gives "2".
        return integer ? std::to_string(node->valueint) : fixed_six(node->valuedouble);
    case cJSON_String:
        return node->valuestring == nullptr ? "" : node->valuestring;
    case cJSON_Array:
    case cJSON_Object:
        return to_string(node, false);
    default:
        return std::string();
    }
}

} // namespace gb

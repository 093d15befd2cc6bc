/*
 * Turns the service's JSON into the C interface's results. A version list becomes one calloc'd
 * array of NyVersionInfo, and each of its texts is its own malloc'd block. A block list becomes a
 * yes or no answer for one serial. parseVersionList first checks every item into Entry values and
 * only then copies them out with toList, so a bad item leaves the caller's outputs untouched.
 * releaseVersionList is the only way to free what toList built, including after a partial copy.
 */
#include "manifest.h"

#include "cjson_ptr.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace nyversion {

namespace {

using nybase::CjsonPtr;

CjsonPtr parse(const std::string& text)
{
    // Parses exactly text.size() bytes, so the input is not cut at a NUL. An unparsable document
    // gives an empty pointer, which callers test before use.
    return CjsonPtr(cJSON_ParseWithLength(text.data(), text.size()));
}

// A member that must be a string when present; absent gives fallback.
bool stringMember(const cJSON* object, const char* name, const char* fallback, std::string& value)
{
    const cJSON* member = cJSON_GetObjectItemCaseSensitive(object, name);
    if (member == nullptr) {
        if (fallback == nullptr) {
            return false;
        }
        value = fallback;
        return true;
    }
    // A present member of another type, such as "md5": 5 or null, fails even where a fallback
    // exists.
    if (!cJSON_IsString(member)) {
        return false;
    }
    value = member->valuestring;
    return true;
}

// Parsed members are held as owned strings until every item has passed, so nothing is allocated
// for the caller on a bad document.
struct Entry
{
    std::string version;
    std::string contents;
    std::string url;
    std::string md5;
};

char* copyText(const std::string& text)
{
    // One extra byte holds the terminator, which memcpy copies from c_str(). Throwing on failure
    // lets toList release what it has built so far.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// The caller's list in one block of entries, every text its own block.
NyVersionInfo* toList(const std::vector<Entry>& entries)
{
    // calloc zeroes every pointer field, so entries not yet reached hold nulls. free() accepts
    // those when the catch releases the whole count.
    auto* list = static_cast<NyVersionInfo*>(std::calloc(entries.size(), sizeof(NyVersionInfo)));
    if (list == nullptr) {
        throw std::bad_alloc();
    }
    try {
        for (size_t i = 0; i < entries.size(); ++i) {
            list[i].version = copyText(entries[i].version);
            list[i].contents = copyText(entries[i].contents);
            // The reserved fields also get their own empty block, so releaseVersionList can free
            // all six pointers of each entry alike.
            list[i].reserved2 = copyText("");
            list[i].packageUrl = copyText(entries[i].url);
            list[i].reserved4 = copyText("");
            list[i].packageMd5 = copyText(entries[i].md5);
        }
    } catch (...) {
        // Rethrows after the release, so the caller never gets a half-built list and the entry
        // point's guard reports the lack of memory.
        releaseVersionList(list, static_cast<uint32_t>(entries.size()));
        throw;
    }
    return list;
}

} // namespace

// The whole document is rejected, with *list and *count left as they were, if any item is not an
// object, lacks a string "version" or "url", has a non-string optional member, or has an empty
// version.
NyResult parseVersionList(const std::string& json, NyVersionInfo** list, uint32_t* count)
{
    const CjsonPtr root = parse(json);
    const cJSON* versions =
        root ? cJSON_GetObjectItemCaseSensitive(root.get(), "versions") : nullptr;
    if (!cJSON_IsArray(versions)) {
        return NYBASE_ERR_INVALIDDATA;
    }
    std::vector<Entry> entries;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, versions)
    {
        Entry entry;
        if (!cJSON_IsObject(item) || !stringMember(item, "version", nullptr, entry.version) ||
            !stringMember(item, "url", nullptr, entry.url) ||
            !stringMember(item, "contents", "", entry.contents) ||
            !stringMember(item, "md5", "", entry.md5) || entry.version.empty()) {
            return NYBASE_ERR_INVALIDDATA;
        }
        entries.push_back(std::move(entry));
    }
    *list = entries.empty() ? nullptr : toList(entries);
    *count = static_cast<uint32_t>(entries.size());
    // Reached with a null list and count 0 when "versions" is empty. toList is skipped in that
    // case because calloc of zero entries may return null, which it would report as lack of
    // memory.
    return NYBASE_ERR_OK;
}

// count must be the number of entries the list was built with. Each entry's six texts are freed,
// then the array; a null list does nothing.
void releaseVersionList(NyVersionInfo* list, uint32_t count)
{
    if (list == nullptr) {
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        for (const char* text : {list[i].version, list[i].contents, list[i].reserved2,
                                 list[i].packageUrl, list[i].reserved4, list[i].packageMd5}) {
            std::free(const_cast<char*>(text));
        }
    }
    std::free(list);
}

// listed is written only on success. The loop goes on after a match, so a non-string serial
// anywhere still rejects the document. Matching is exact and case-sensitive.
NyResult parseBlockList(const std::string& json, const std::string& serial, bool& listed)
{
    const CjsonPtr root = parse(json);
    const cJSON* serials = root ? cJSON_GetObjectItemCaseSensitive(root.get(), "serials") : nullptr;
    if (!cJSON_IsArray(serials)) {
        return NYBASE_ERR_INVALIDDATA;
    }
    bool found = false;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, serials)
    {
        if (!cJSON_IsString(item)) {
            return NYBASE_ERR_INVALIDDATA;
        }
        found = found || serial == item->valuestring;
    }
    listed = found;
    return NYBASE_ERR_OK;
}

} // namespace nyversion

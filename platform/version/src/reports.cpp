/*
 * Builds with cJSON the flat JSON object that each report posts, and prints it unformatted. Any
 * failed cJSON step gives an empty string, which callers read as lack of memory.
 */
#include "reports.h"

#include "cjson_ptr.h"

#include <cjson/cJSON.h>

#include <memory>

namespace nyversion {

namespace {

std::string build(const char* event, std::initializer_list<TextField> texts, const char* numberName,
                  const double* number)
{
    const nybase::CjsonPtr root(cJSON_CreateObject());
    if (!root || cJSON_AddStringToObject(root.get(), "event", event) == nullptr) {
        return std::string();
    }
    for (const TextField& field : texts) {
        if (cJSON_AddStringToObject(root.get(), field.first,
                                    field.second != nullptr ? field.second : "") == nullptr) {
            return std::string();
        }
    }
    // numberName is used only when a number is passed, so the text-only overload passes null for
    // both.
    if (number != nullptr && cJSON_AddNumberToObject(root.get(), numberName, *number) == nullptr) {
        return std::string();
    }
    // cJSON_PrintUnformatted allocates with cJSON's allocator, so the text is copied into the
    // std::string and then released with cJSON_free.
    std::unique_ptr<char, decltype(&cJSON_free)> printed(cJSON_PrintUnformatted(root.get()),
                                                         &cJSON_free);
    return printed ? std::string(printed.get()) : std::string();
}

} // namespace

std::string reportJson(const char* event, std::initializer_list<TextField> texts)
{
    return build(event, texts, nullptr, nullptr);
}

std::string reportJson(const char* event, std::initializer_list<TextField> texts,
                       const char* numberName, double number)
{
    return build(event, texts, numberName, &number);
}

} // namespace nyversion

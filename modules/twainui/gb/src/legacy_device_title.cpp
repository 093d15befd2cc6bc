/*
 * Turns a scanner title or a numeric product id into product model names. A title must start with
 * one of the vendor words in vendors; the text after model_marker is the id, and that vendor's
 * rule turns it into a model name placed after the vendor's product prefix. Each rule first checks
 * its own fixed ids and otherwise builds the name from the id's characters with compose.
 * models_of_product_id runs every rule on one id, giving one candidate per vendor in table order.
 */
#include "gb/legacy_device_title.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace updater {
namespace {

// The series letter of the maker's model names closes the marker.
constexpr std::string_view series_letter = "G";
constexpr std::string_view model_marker = "扫描仪—G";

struct fixed_model
{
    std::string_view id;
    std::string_view name;
};

constexpr fixed_model maker_model = {"7010", "G7010"};
constexpr fixed_model edition_model = {"139", "G139S"};
constexpr fixed_model other_edition_models[] = {
    {"1201", "KR-1200"}, {"1202", "KR-1200"}, {"2001", "KR-2000"},
    {"3001", "KR-3000"}, {"4001", "KR-4000"},
};

// One fragment of a model name: a character of the id text, or a fixed text.
struct fragment
{
    size_t id_char;
    std::string_view text;
};
// The largest size_t, used as id_char, marks a fragment that adds its text rather than a character
// of the id.
constexpr size_t fixed = static_cast<size_t>(-1);

// The name stops before the first character that the id text does not have.
std::string compose(std::string_view id, std::initializer_list<fragment> fragments)
{
    std::string name;
    for (const fragment& part : fragments) {
        if (part.id_char == fixed) {
            name += part.text;
        } else if (part.id_char < id.size()) {
            name += id[part.id_char];
        } else {
            // Example: maker_rule("7011") gives "G", '7', "00 - ", "7011", which is "G700 - 7011";
            // an empty id stops right after "G".
            break;
        }
    }
    return name;
}

std::string maker_rule(std::string_view id)
{
    if (id == maker_model.id) {
        return std::string(maker_model.name);
    }
    return compose(id, {{fixed, series_letter}, {0, {}}, {fixed, "00 - "}, {fixed, id}});
}

std::string edition_rule(std::string_view id)
{
    if (id == edition_model.id) {
        return std::string(edition_model.name) + " - " + std::string(id);
    }
    // Example: "239" gives "G", '3', '9', "S - ", "239", which is "G39S - 239".
    return compose(id, {{fixed, series_letter}, {1, {}}, {2, {}}, {fixed, "S - "}, {fixed, id}});
}

std::string other_edition_rule(std::string_view id)
{
    // Unlisted ids keep the id itself: "5001" gives "KR-5001 - 5001", while "1202" gives "KR-1200
    // - 1202".
    std::string name = "KR-" + std::string(id);
    for (const fixed_model& model : other_edition_models) {
        if (id == model.id) {
            name = model.name;
            break;
        }
    }
    return name + " - " + std::string(id);
}

struct vendor
{
    std::string_view word;
    std::string_view product;
    std::string (*rule)(std::string_view id);
};

constexpr vendor vendors[] = {
    {"岱衡", "DUNVELSCAN ", maker_rule},
    {"屿峦", "Rostik ", other_edition_rule},
    {"澄石川", "PELMORSCAN ", edition_rule},
};

} // namespace

std::string scanner_chinese_name_2_model(const char* title)
{
    if (title == nullptr) {
        return std::string();
    }
    const std::string_view text(title);
    for (const vendor& maker : vendors) {
        if (text.substr(0, maker.word.size()) != maker.word) {
            continue;
        }
        const size_t marker = text.find(model_marker);
        if (marker == std::string_view::npos) {
            // A title with a vendor word but no marker gives an empty name, and later vendors are
            // not tried.
            return std::string();
        }
        const std::string_view id = text.substr(marker + model_marker.size());
        return std::string(maker.product) + maker.rule(id);
    }
    return std::string();
}

std::vector<std::string> models_of_product_id(unsigned product_id)
{
    const std::string id = std::to_string(product_id);
    std::vector<std::string> models;
    for (const vendor& maker : vendors) {
        models.push_back(std::string(maker.product) + maker.rule(id));
    }
    return models;
}

} // namespace updater

#include "profile_model.h"

#include <algorithm>

namespace nybase {

namespace {

bool isSkippedLine(std::string_view line)
{
    return line.empty() || line.front() == '\0' || line.front() == '\r' || line.front() == ';';
}

// A line ends at its first carriage return; texts are C strings, so a NUL
// ends it as well.
std::string_view cutLine(std::string_view line)
{
    const auto end = line.find_first_of(std::string_view("\r\0", 2));
    return end == std::string_view::npos ? line : line.substr(0, end);
}

void addLine(ProfileModel& model, std::string_view line)
{
    if (isSkippedLine(line)) {
        return;
    }
    line = cutLine(line);
    if (line.front() == '[') {
        model.sections.push_back(ProfileSection{std::string(line), {}});
        return;
    }
    if (model.sections.empty()) {
        return;
    }
    const auto equals = line.find('=');
    ProfileEntry entry;
    if (equals == std::string_view::npos) {
        entry.key = std::string(line);
    } else {
        entry.key = std::string(line.substr(0, equals));
        entry.value = std::string(line.substr(equals + 1));
    }
    model.sections.back().entries.push_back(std::move(entry));
}

} // namespace

ProfileEntry* ProfileSection::findEntry(std::string_view key)
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [key](const ProfileEntry& entry) { return entry.key == key; });
    return found == entries.end() ? nullptr : &*found;
}

std::vector<ProfileSection>::iterator ProfileModel::findSectionPosition(std::string_view name)
{
    const std::string header = sectionHeader(name);
    return std::find_if(sections.begin(), sections.end(), [&header](const ProfileSection& section) {
        return section.header == header;
    });
}

ProfileSection* ProfileModel::findSection(std::string_view name)
{
    const auto found = findSectionPosition(name);
    return found == sections.end() ? nullptr : &*found;
}

void ProfileModel::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    ProfileSection* target = findSection(section);
    if (target == nullptr) {
        sections.push_back(ProfileSection{sectionHeader(section), {}});
        target = &sections.back();
    }
    if (ProfileEntry* entry = target->findEntry(key)) {
        entry->value = std::string(value);
    } else {
        target->entries.push_back(ProfileEntry{std::string(key), std::string(value)});
    }
}

std::string sectionHeader(std::string_view name)
{
    std::string header;
    header.reserve(name.size() + 2);
    header += '[';
    header += name;
    header += ']';
    return header;
}

ProfileModel parseProfile(std::string_view text)
{
    ProfileModel model;
    while (!text.empty()) {
        const auto end = text.find('\n');
        addLine(model, text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return model;
}

std::string serializeProfile(const ProfileModel& model)
{
    std::string text;
    for (const ProfileSection& section : model.sections) {
        text += section.header;
        text += '\n';
        for (const ProfileEntry& entry : section.entries) {
            text += entry.key;
            text += '=';
            text += entry.value;
            text += '\n';
        }
    }
    return text;
}

} // namespace nybase

// In-memory form of an INI profile: sections and entries in file order,
// duplicates kept, texts compared byte for byte.
#ifndef NYBASE_PROFILE_MODEL_H
#define NYBASE_PROFILE_MODEL_H

#include <string>
#include <string_view>
#include <vector>

namespace nybase {

struct ProfileEntry
{
    std::string key;
    std::string value;
};

struct ProfileSection
{
    std::string header; // the whole line that opened the section
    std::vector<ProfileEntry> entries;

    // First entry with this key, or nullptr.
    ProfileEntry* findEntry(std::string_view key);
};

struct ProfileModel
{
    std::vector<ProfileSection> sections;

    // First section whose header is "[" + name + "]", or nullptr.
    ProfileSection* findSection(std::string_view name);
    std::vector<ProfileSection>::iterator findSectionPosition(std::string_view name);

    // Replaces the value of the first matching key, or appends the entry to
    // the section, or appends the section with that entry.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
};

std::string sectionHeader(std::string_view name);

ProfileModel parseProfile(std::string_view text);
std::string serializeProfile(const ProfileModel& model);

} // namespace nybase

#endif // NYBASE_PROFILE_MODEL_H

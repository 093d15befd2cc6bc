// In-memory form of an INI profile: sections and entries in file order,
// duplicates kept, texts compared byte for byte. Lines that are no entry
// (comments, blank lines, text above the first section) are kept as read.
#ifndef NYBASE_PROFILE_MODEL_H
#define NYBASE_PROFILE_MODEL_H

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nybase {

struct ProfileEntry
{
    std::string key;
    std::string value;
};

// A line the store does not own, written back byte for byte.
struct KeptLine
{
    std::string text;
};

using ProfileLine = std::variant<ProfileEntry, KeptLine>;

struct ProfileSection
{
    std::string header; // the whole line that opened the section
    std::vector<ProfileLine> lines;

    // First entry with this key, or nullptr.
    ProfileEntry* findEntry(std::string_view key);
    // Removes the first entry with this key; false when there is none.
    bool removeEntry(std::string_view key);
    // Places the entry after the section's last entry, so that the comments
    // and blank lines that lead to the next section stay with it.
    void appendEntry(ProfileEntry entry);
};

struct ProfileModel
{
    std::vector<KeptLine> leading; // lines above the first section
    std::vector<ProfileSection> sections;

    // First section whose header is "[" + name + "]", or nullptr.
    ProfileSection* findSection(std::string_view name);

    // Replaces the value of the first matching key, or appends the entry to
    // the section, or appends the section with that entry.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    // Removes the first matching section with its entries; the lines it does
    // not own move to the end of what precedes it.
    void removeSection(std::string_view name);

    bool empty() const { return leading.empty() && sections.empty(); }
};

std::string sectionHeader(std::string_view name);

// False for texts that would end their line or open another section or entry
// once written: a line break or NUL anywhere, and for a key also '=' anywhere
// or '[' or ';' in front.
bool isProfileName(std::string_view section);
bool isProfileKey(std::string_view key);
bool isProfileValue(std::string_view value);

ProfileModel parseProfile(std::string_view text);
std::string serializeProfile(const ProfileModel& model);

} // namespace nybase

#endif // NYBASE_PROFILE_MODEL_H

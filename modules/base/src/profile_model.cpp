/*
 * Parses profile text into a model that keeps every line, edits that model, and writes it back.
 * parseProfile splits the text at '\n' and addLine sorts each piece into lines before the first
 * section, section headers, kept lines (empty, comment or CR-led) and key=value entries.
 * serializeProfile emits them in the same order, so comments and unknown lines survive a change.
 * Lookups compare whole header and key strings, and the is* checks limit what a written name, key
 * or value may hold, so that it parses back the same.
 */
#include "profile_model.h"

#include <algorithm>
#include <iterator>

namespace nybase {

namespace {

// The explicit length 3 keeps the NUL inside the view. cutLine uses substr(1) to drop '\n',
// because parseProfile has already split lines there.
constexpr std::string_view kLineBreakOrNul("\n\r\0", 3);

bool isSkippedLine(std::string_view line)
{
    // A line starting with '\r' is the empty line of a CRLF file, and ';' starts a comment.
    return line.empty() || line.front() == '\0' || line.front() == '\r' || line.front() == ';';
}

// A line ends at its first carriage return; texts are C strings, so a NUL
// ends it as well.
std::string_view cutLine(std::string_view line)
{
    const auto end = line.find_first_of(kLineBreakOrNul.substr(1));
    return end == std::string_view::npos ? line : line.substr(0, end);
}

ProfileEntry entryOfLine(std::string_view line)
{
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        // A line with no '=' becomes a key with an empty value, so saving turns "flag" into
        // "flag=".
        return ProfileEntry{std::string(line), {}};
    }
    return ProfileEntry{std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))};
}

void addLine(ProfileModel& model, std::string_view line)
{
    // Headers are cut at the first CR, so "[net]\r" matches findSection("net"). Text after ']'
    // stays part of the header, though, so "[net] x" does not match.
    if (!isSkippedLine(line) && line.front() == '[') {
        model.sections.push_back(ProfileSection{std::string(cutLine(line)), {}});
    } else if (model.sections.empty()) {
        // Before the first header every line is kept verbatim, key=value lines included, so those
        // can be neither found nor changed.
        model.leading.push_back(KeptLine{std::string(line)});
    } else if (isSkippedLine(line)) {
        // Skipped lines inside a section are kept verbatim, including any trailing CR.
        model.sections.back().lines.emplace_back(KeptLine{std::string(line)});
    } else {
        model.sections.back().lines.emplace_back(entryOfLine(cutLine(line)));
    }
}

// Every line, the last included, is written with a '\n'. Kept lines retain any '\r', while headers
// and entries were stored without it.
void appendLine(std::string& text, std::string_view line)
{
    text += line;
    text += '\n';
}

std::vector<ProfileLine>::iterator findEntryLine(std::vector<ProfileLine>& lines,
                                                 std::string_view key)
{
    return std::find_if(lines.begin(), lines.end(), [key](const ProfileLine& line) {
        const auto* entry = std::get_if<ProfileEntry>(&line);
        return entry != nullptr && entry->key == key;
    });
}

} // namespace

ProfileEntry* ProfileSection::findEntry(std::string_view key)
{
    const auto found = findEntryLine(lines, key);
    // The returned pointer points into lines, so any insert or erase in that section invalidates
    // it.
    return found == lines.end() ? nullptr : &std::get<ProfileEntry>(*found);
}

bool ProfileSection::removeEntry(std::string_view key)
{
    const auto found = findEntryLine(lines, key);
    if (found == lines.end()) {
        return false;
    }
    lines.erase(found);
    return true;
}

void ProfileSection::appendEntry(ProfileEntry entry)
{
    // The new entry goes right after the last existing entry, so trailing comments and blank lines
    // stay at the section's end. With no entries, base() is begin and the entry goes first.
    const auto lastEntry = std::find_if(lines.rbegin(), lines.rend(), [](const ProfileLine& line) {
        return std::holds_alternative<ProfileEntry>(line);
    });
    lines.emplace(lastEntry.base(), std::move(entry));
}

ProfileSection* ProfileModel::findSection(std::string_view name)
{
    // For example, name "net" is compared against the header text "[net]", and the first section
    // in file order wins.
    const std::string header = sectionHeader(name);
    const auto found =
        std::find_if(sections.begin(), sections.end(),
                     [&header](const ProfileSection& section) { return section.header == header; });
    return found == sections.end() ? nullptr : &*found;
}

void ProfileModel::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    ProfileSection* target = findSection(section);
    if (target == nullptr) {
        // A new section goes at the end of the file. Pushing it may reallocate sections, so target
        // is taken afterwards.
        sections.push_back(ProfileSection{sectionHeader(section), {}});
        target = &sections.back();
    }
    if (ProfileEntry* entry = target->findEntry(key)) {
        // With duplicate keys, only the first is updated.
        entry->value = std::string(value);
    } else {
        target->appendEntry(ProfileEntry{std::string(key), std::string(value)});
    }
}

void ProfileModel::removeSection(std::string_view name)
{
    const ProfileSection* found = findSection(name);
    if (found == nullptr) {
        return;
    }
    // The pointer is turned back into an iterator through its index in the vector.
    const auto position = sections.begin() + (found - sections.data());
    // Only the kept lines survive. Moving them to the preceding section or to the leading lines
    // leaves them at the same place in the output, while the header and entries disappear.
    std::vector<KeptLine> kept;
    for (const ProfileLine& line : position->lines) {
        if (const auto* keptLine = std::get_if<KeptLine>(&line)) {
            kept.push_back(*keptLine);
        }
    }
    if (position == sections.begin()) {
        leading.insert(leading.end(), kept.begin(), kept.end());
    } else {
        auto& previous = std::prev(position)->lines;
        previous.insert(previous.end(), kept.begin(), kept.end());
    }
    sections.erase(position);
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

bool isProfileName(std::string_view section)
{
    // Rejects '\n', '\r' and NUL, any of which would split or end a line.
    return section.find_first_of(kLineBreakOrNul) == std::string_view::npos;
}

bool isProfileKey(std::string_view key)
{
    // An empty key is allowed. A leading '[' would parse as a header and a leading ';' as a
    // comment.
    return isProfileName(key) && key.find('=') == std::string_view::npos &&
           (key.empty() || (key.front() != '[' && key.front() != ';'));
}

bool isProfileValue(std::string_view value)
{
    return isProfileName(value);
}

ProfileModel parseProfile(std::string_view text)
{
    ProfileModel model;
    while (!text.empty()) {
        // For example, "a\nb" gives the lines "a" and "b", and "a\n" gives only "a": a final '\n'
        // adds no empty line, and a last line without one is still read.
        const auto end = text.find('\n');
        addLine(model, text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return model;
}

std::string serializeProfile(const ProfileModel& model)
{
    std::string text;
    for (const KeptLine& line : model.leading) {
        appendLine(text, line.text);
    }
    for (const ProfileSection& section : model.sections) {
        appendLine(text, section.header);
        for (const ProfileLine& line : section.lines) {
            // Entries are rebuilt as key '=' value, so spacing around the '=' is preserved only as
            // part of the key or value text.
            if (const auto* entry = std::get_if<ProfileEntry>(&line)) {
                text += entry->key;
                text += '=';
                appendLine(text, entry->value);
            } else {
                appendLine(text, std::get<KeptLine>(line).text);
            }
        }
    }
    return text;
}

} // namespace nybase

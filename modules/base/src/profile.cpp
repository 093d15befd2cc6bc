// The profile store: every call reads the whole file, and every change
// replaces it through a temporary file so that a crash or a full disk never
// leaves a short profile.
#include "NyBase.h"
#include "atomic_file.h"
#include "c_api_guard.h"
#include "decimal_text.h"
#include "profile_model.h"
#include "text_result.h"

#include <string>

namespace {

// Profiles may hold the administrator's password digest.
constexpr mode_t kProfileMode = 0600;

// Pairs the read status with the parsed model. The model stays empty unless the status is Read.
struct LoadedProfile
{
    nybase::ReadStatus status;
    nybase::ProfileModel model;
};

// Only an unreadable file is logged. A missing file is silent, because readers fall back to the
// default and changes treat it as an empty profile.
LoadedProfile loadProfile(const char* fileName)
{
    const nybase::FileText file = nybase::readWholeFile(fileName);
    LoadedProfile loaded{file.status, {}};
    if (file.status == nybase::ReadStatus::Read) {
        loaded.model = nybase::parseProfile(file.text);
    } else if (file.status == nybase::ReadStatus::Unreadable) {
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "IniReadValue: read fail %s errno=%d", fileName,
                         file.error);
    }
    return loaded;
}

NyResult saveProfile(const char* fileName, const nybase::ProfileModel& model)
{
    // Any nonzero error from replaceFile, whatever its cause, is logged with its number and
    // reported as NYBASE_ERR_ACCESSDENIED. The new file gets mode 0600.
    const int error = nybase::replaceFile(fileName, nybase::serializeProfile(model), kProfileMode);
    if (error != 0) {
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "IniWriteValue: write fail %s errno=%d", fileName,
                         error);
        return NYBASE_ERR_ACCESSDENIED;
    }
    return NYBASE_ERR_OK;
}

// Reads the value, or the default when the file, section or key is missing.
NyResult readValue(const char* fileName, const char* section, const char* key,
                   const char* defaultValue, std::string& value)
{
    LoadedProfile loaded = loadProfile(fileName);
    // The default is assigned first, so value holds it on every path, including a missing or
    // unreadable file.
    value = defaultValue;
    if (loaded.status == nybase::ReadStatus::Missing) {
        return NYBASE_ERR_FILENOTEXIST;
    }
    if (loaded.status == nybase::ReadStatus::Unreadable) {
        return NYBASE_ERR_ACCESSDENIED;
    }
    // Lookups match the whole "[name]" header and the whole key text exactly. When a key repeats,
    // the first entry in the section wins.
    if (nybase::ProfileSection* found = loaded.model.findSection(section)) {
        if (const nybase::ProfileEntry* entry = found->findEntry(key)) {
            value = entry->value;
        }
    }
    return NYBASE_ERR_OK;
}

// Loads the profile for a change; a missing file is an empty profile, an
// unreadable one is never replaced, and a missing one that stays empty is not
// created.
template <typename Change> NyResult changeProfile(const char* fileName, Change change)
{
    LoadedProfile loaded = loadProfile(fileName);
    if (loaded.status == nybase::ReadStatus::Unreadable) {
        return NYBASE_ERR_ACCESSDENIED;
    }
    change(loaded.model);
    // For example, removing a key from a file that does not exist returns NYBASE_ERR_OK without
    // creating the file.
    if (loaded.status == nybase::ReadStatus::Missing && loaded.model.empty()) {
        return NYBASE_ERR_OK;
    }
    return saveProfile(fileName, loaded.model);
}

NyResult writeValue(const char* fileName, const char* section, const char* key,
                    const std::string& value)
{
    // The checks run before the file is loaded. A line break or NUL in any part, or a key holding
    // '=' or starting with '[' or ';', would be read back as different lines after saving.
    if (!nybase::isProfileName(section) || !nybase::isProfileKey(key) ||
        !nybase::isProfileValue(value)) {
        return NYBASE_ERR_INVALIDARG;
    }
    return changeProfile(fileName,
                         [&](nybase::ProfileModel& model) { model.setValue(section, key, value); });
}

} // namespace

extern "C" {

NYBASE_API NyResult NyBase_GetProfileString(const NyChar* fileName, const NyChar* section,
                                            const NyChar* key, const NyChar* defaultValue,
                                            NyChar* value, NyUInt capacity)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (fileName == nullptr || section == nullptr || key == nullptr ||
            defaultValue == nullptr || value == nullptr || capacity == 0) {
            return NYBASE_ERR_INVALIDARG;
        }
        std::string text;
        const NyResult result = readValue(fileName, section, key, defaultValue, text);
        // The text is copied even when readValue reports NYBASE_ERR_FILENOTEXIST, so the caller
        // still receives the default. A failed copy turns any result into NYBASE_ERR_FAIL.
        if (nybase::copyText(text, value, capacity) != NYBASE_ERR_OK) {
            return NYBASE_ERR_FAIL;
        }
        return result;
    });
}

NYBASE_API NyResult NyBase_GetProfileInt(const NyChar* fileName, const NyChar* section,
                                         const NyChar* key, int32_t defaultValue, int32_t* value)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (fileName == nullptr || section == nullptr || key == nullptr || value == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        std::string text;
        // The default goes in as decimal text, so a missing key parses it back. For example, 7
        // becomes "7", which becomes 7.
        const NyResult result =
            readValue(fileName, section, key, nybase::decimalText(defaultValue).c_str(), text);
        *value = result == NYBASE_ERR_OK ? nybase::leadingInt32(text) : defaultValue;
        return result;
    });
}

NYBASE_API NyResult NyBase_SetProfileString(const NyChar* fileName, const NyChar* section,
                                            const NyChar* key, const NyChar* value)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (fileName == nullptr || section == nullptr || key == nullptr || value == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return writeValue(fileName, section, key, value);
    });
}

NYBASE_API NyResult NyBase_SetProfileInt(const NyChar* fileName, const NyChar* section,
                                         const NyChar* key, int32_t value)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (fileName == nullptr || section == nullptr || key == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // The number is stored as its decimal text and passes the same checks as a string value.
        return writeValue(fileName, section, key, nybase::decimalText(value));
    });
}

NYBASE_API NyResult NyBase_SearchProfileConfig(const NyChar* fileName, const NyChar* section,
                                               const NyChar* key)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (fileName == nullptr || section == nullptr || key == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // The read status is not examined. A missing or unreadable file yields an empty model and
        // so NYBASE_ERR_FAIL, the same as a missing key.
        LoadedProfile loaded = loadProfile(fileName);
        nybase::ProfileSection* found = loaded.model.findSection(section);
        return found != nullptr && found->findEntry(key) != nullptr ? NYBASE_ERR_OK
                                                                    : NYBASE_ERR_FAIL;
    });
}

NYBASE_API NyResult NyBase_RemoveProfileConfig(const NyChar* fileName, const NyChar* section,
                                               const NyChar* key)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (fileName == nullptr || section == nullptr || key == nullptr ||
            !nybase::isProfileName(section) || !nybase::isProfileKey(key)) {
            return NYBASE_ERR_INVALIDARG;
        }
        // Removing the last key in a section keeps its header, and a key that is absent changes
        // nothing. Either way the file is rewritten when it existed.
        return changeProfile(fileName, [&](nybase::ProfileModel& model) {
            if (nybase::ProfileSection* found = model.findSection(section)) {
                found->removeEntry(key);
            }
        });
    });
}

NYBASE_API NyResult NyBase_RemoveProfileSection(const NyChar* fileName, const NyChar* section)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (fileName == nullptr || section == nullptr || !nybase::isProfileName(section)) {
            return NYBASE_ERR_INVALIDARG;
        }
        // removeSection drops the section's entries but moves its comment and blank lines to the
        // preceding section, or to the leading lines.
        return changeProfile(fileName,
                             [&](nybase::ProfileModel& model) { model.removeSection(section); });
    });
}

NYBASE_API NyResult NyBase_RenameProfileSection(const NyChar* fileName, const NyChar* oldSection,
                                                const NyChar* newSection)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (fileName == nullptr || oldSection == nullptr || newSection == nullptr ||
            !nybase::isProfileName(oldSection) || !nybase::isProfileName(newSection)) {
            return NYBASE_ERR_INVALIDARG;
        }
        // Only the first matching header is replaced, and its entries and kept lines stay in
        // place. If newSection already exists, both sections end up with the same header, and
        // later lookups find the earlier one.
        return changeProfile(fileName, [&](nybase::ProfileModel& model) {
            if (nybase::ProfileSection* found = model.findSection(oldSection)) {
                found->header = nybase::sectionHeader(newSection);
            }
        });
    });
}

} // extern "C"

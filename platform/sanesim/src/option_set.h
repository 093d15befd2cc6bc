// The named SANE options of one simulated device: descriptors, current
// values and driver defaults, and which options are active. A fresh device
// holds the settings of its last user, which are not all its defaults.
#ifndef TAVSANESIM_OPTION_SET_H
#define TAVSANESIM_OPTION_SET_H

#include "option_texts.h"

#include <sane/sane.h>

#include <memory>
#include <string>
#include <vector>

namespace tavsanesim {

extern const char* const kColourMode;
extern const char* const kGrayMode;
extern const char* const kLineArtMode;
extern const char* const kGrayLineArtMode;
extern const char* const kCountScanMode;
extern const char* const kVerifyDoubleFeed;
extern const char* const kFoldPage;
extern const char* const kSimplexPage;

struct Option
{
    SANE_Option_Descriptor desc{};
    std::string name;
    std::string title;
    std::string help;
    std::vector<std::string> texts;
    std::vector<SANE_String_Const> textPointers;
    std::vector<SANE_Word> words;
    SANE_Range range{};
    bool reloads = false; // a SET changes other options or their activity

    SANE_Word word = 0;
    std::string text;
    SANE_Word defaultWord = 0;
    std::string defaultText;

    bool isText() const { return desc.type == SANE_TYPE_STRING; }
    bool hasValue() const { return desc.type != SANE_TYPE_BUTTON && desc.type != SANE_TYPE_GROUP; }
};

class OptionSet
{
public:
    // Titles and descriptions in the language; gapBefore > 0 leaves option
    // number gapBefore without a descriptor.
    explicit OptionSet(TextLanguage language, int gapBefore = 0);

    int count() const { return static_cast<int>(m_slots.size()); }
    // NULL for option 0's slot holder, numbers out of range and the gap.
    Option* at(int number) const;
    Option* find(const std::string& name) const;
    int numberOf(const std::string& name) const;

    // Every option back to its driver default.
    void restore();
    void updateActivity();
    // Keeps the scan area inside the chosen paper.
    void applyPaperRanges(bool resetArea);

    std::string text(const std::string& name) const;
    SANE_Word word(const std::string& name) const;

    // Fits a value to the option's constraint; false when it cannot.
    // inexact tells that the value was changed.
    static bool fitWord(const Option& option, SANE_Word& value, bool& inexact);
    static bool fitText(const Option& option, const std::string& value);

private:
    // An option with the texts of its name's row.
    Option& add(SANE_Value_Type type, const char* name);
    Option& add(SANE_Value_Type type, const char* name, const ShownText& shown);
    void addGroup(const char* key);
    void finish(Option& option);
    void build();

    std::vector<std::unique_ptr<Option>> m_options;
    std::vector<Option*> m_slots; // index = option number; slot 0 and the gap are NULL
    TextLanguage m_language;
    int m_gapBefore;
};

} // namespace tavsanesim

#endif

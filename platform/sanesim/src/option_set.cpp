/*
 * Builds the ordered list of SANE options for a simulated device and keeps each value alongside
 * its descriptor. Options are owned through unique_ptr so that they never move, and finish points
 * each descriptor's strings and constraint lists into that owned storage. m_slots maps option
 * numbers to options and can hold one null slot at m_gapBefore. Lookups by name go through
 * m_options, and lookups by number go through m_slots. restore, applyPaperRanges and
 * updateActivity keep the area limits and inactive flags in line with the paper and mode values,
 * and fitWord and fitText test a value before it is stored.
 */
#include "option_set.h"
#include "option_names.h"
#include "option_texts.h"
#include "paper_sizes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <sane/saneopts.h>

namespace tavsanesim {

// These value texts are compared with plain string equality, both here and in frame planning, so
// they must equal the list entries below exactly.
const char* const kColourMode = "24位彩色";
const char* const kGrayMode = "256级灰度";
const char* const kLineArtMode = "黑白";
const char* const kGrayLineArtMode = "灰度+黑白";
const char* const kCountScanMode = "扫描指定张数";
const char* const kVerifyDoubleFeed = "上传图像并校验";
const char* const kFoldPage = "对折";
const char* const kSimplexPage = "单面";

namespace {

// Settable options can be both written and read by software; the count, group and status options
// change this.
constexpr SANE_Int kSettable = SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT;

SANE_Word fixedMm(double mm)
{
    // SANE_FIX gives 16.16 fixed point: 297 mm becomes 297 × 65536.
    return SANE_FIX(mm);
}

} // namespace

OptionSet::OptionSet(TextLanguage language, int gapBefore)
    : m_language(language), m_gapBefore(gapBefore)
{
    build();
}

Option& OptionSet::add(SANE_Value_Type type, const char* name)
{
    // The title and help text are looked up by the option's name in the set's language.
    return add(type, name, shownTextOf(name, m_language));
}

Option& OptionSet::add(SANE_Value_Type type, const char* name, const ShownText& shown)
{
    // Options are held by pointer, so the references handed out and the descriptor pointers
    // survive later additions.
    m_options.push_back(std::make_unique<Option>());
    Option& option = *m_options.back();
    option.name = name;
    option.title = shown.title;
    option.help = shown.description;
    option.desc.type = type;
    option.desc.unit = SANE_UNIT_NONE;
    option.desc.cap = kSettable;
    // Value options start at one word; string lists and the status option change this later.
    option.desc.size = type == SANE_TYPE_BUTTON || type == SANE_TYPE_GROUP ? 0 : sizeof(SANE_Word);
    option.desc.constraint_type = SANE_CONSTRAINT_NONE;
    // When m_gapBefore is 3, the null slot becomes number 3 and the option added at that point
    // gets number 4.
    if (m_gapBefore > 0 && static_cast<int>(m_slots.size()) == m_gapBefore) {
        m_slots.push_back(nullptr);
    }
    m_slots.push_back(&option);
    return option;
}

void OptionSet::addGroup(const char* key)
{
    Option& group = add(SANE_TYPE_GROUP, "", shownTextOf(key, m_language));
    // Group titles are looked up by key, and the group's name stays empty. A cap of 0 means it can
    // be neither set nor read.
    group.desc.cap = 0;
    finish(group);
}

// Points the descriptor at the option's own storage; the option never moves.
void OptionSet::finish(Option& option)
{
    // The descriptor keeps raw pointers, so finish has to run again whenever the texts or words
    // change, as the paper option below does.
    option.desc.name = option.name.c_str();
    option.desc.title = option.title.c_str();
    option.desc.desc = option.help.c_str();
    if (!option.texts.empty()) {
        option.textPointers.clear();
        size_t longest = 0;
        for (const std::string& text : option.texts) {
            option.textPointers.push_back(text.c_str());
            longest = std::max(longest, text.size());
        }
        // The string list ends with a null entry. Its size leaves room for the terminator: "A4"
        // and "Letter" give 7.
        option.textPointers.push_back(nullptr);
        option.desc.constraint_type = SANE_CONSTRAINT_STRING_LIST;
        option.desc.constraint.string_list = option.textPointers.data();
        option.desc.size = static_cast<SANE_Int>(longest + 1);
    } else if (!option.words.empty()) {
        // A SANE word list starts with its count, so words has to hold that count first, as the
        // resolution list does.
        option.desc.constraint_type = SANE_CONSTRAINT_WORD_LIST;
        option.desc.constraint.word_list = option.words.data();
    } else if (option.desc.constraint_type == SANE_CONSTRAINT_RANGE) {
        option.desc.constraint.range = &option.range;
    }
    // Without an explicit default, restore goes back to the starting text.
    if (option.defaultText.empty()) {
        option.defaultText = option.text;
    }
}

void OptionSet::build()
{
    auto boolean = [this](const char* name, bool value) {
        Option& option = add(SANE_TYPE_BOOL, name);
        option.word = option.defaultWord = value ? SANE_TRUE : SANE_FALSE;
        finish(option);
        return &option;
    };
    auto list = [this](const char* name, std::vector<std::string> texts, const std::string& value) {
        Option& option = add(SANE_TYPE_STRING, name);
        option.texts = std::move(texts);
        option.text = value;
        finish(option);
        return &option;
    };
    auto range = [this](const char* name, const SANE_Range& limits, SANE_Word value) {
        Option& option = add(SANE_TYPE_INT, name);
        option.desc.constraint_type = SANE_CONSTRAINT_RANGE;
        option.range = limits;
        option.word = option.defaultWord = value;
        finish(option);
        return &option;
    };
    // The area edges start with a 0..297 mm range; applyPaperRanges then narrows it to the chosen
    // paper.
    auto area = [this](const char* name, double valueMm) {
        Option& option = add(SANE_TYPE_FIXED, name);
        option.desc.unit = SANE_UNIT_MM;
        option.desc.constraint_type = SANE_CONSTRAINT_RANGE;
        option.range = {0, fixedMm(297), 0};
        option.word = option.defaultWord = fixedMm(valueMm);
        finish(option);
    };

    // Option 0 reports how many options there are, and software can only read it.
    Option& count = add(SANE_TYPE_INT, "", {SANE_TITLE_NUM_OPTIONS, SANE_DESC_NUM_OPTIONS});
    count.desc.cap = SANE_CAP_SOFT_DETECT;
    finish(count);

    // Buttons come before the first group.
    Option& restore = add(SANE_TYPE_BUTTON, optname::kRestore);
    // Options that change other options are flagged with reloads, and so are the colour mode,
    // paper and page lists below.
    restore.reloads = true;
    finish(restore);
    finish(add(SANE_TYPE_BUTTON, optname::kHelp));

    addGroup(kBasicGroup);
    boolean(optname::kMultiOutput, false)->reloads = true;
    list(optname::kMultiOutputType, {"彩色+灰度+黑白", "彩色+灰度", "彩色+黑白", "灰度+黑白"},
         "彩色+灰度+黑白");
    list(optname::kColourMode, {kColourMode, kGrayMode, kLineArtMode, kGrayLineArtMode},
         kColourMode)
        ->reloads = true;
    range(optname::kThreshold, {0, 255, 1}, 128);
    boolean(optname::kMultiOutputDropRed, false);
    // The paper list starts empty. It is filled from the known paper sizes and finished again, so
    // the string list and size cover every name.
    Option* paper = list(optname::kPaper, {}, "A4");
    for (const PaperSize& size : paperSizes()) {
        paper->texts.emplace_back(size.name);
    }
    paper->reloads = true;
    finish(*paper);
    boolean(optname::kCustomArea, false);
    area(optname::kAreaLeft, 0);
    area(optname::kAreaTop, 0);
    area(optname::kAreaRight, 210);
    area(optname::kAreaBottom, 297);
    list(optname::kPage, {kSimplexPage, "双面", kFoldPage}, "双面")->reloads = true;
    Option& resolution = add(SANE_TYPE_INT, optname::kResolution);
    resolution.desc.unit = SANE_UNIT_DPI;
    // The leading 6 is the count of the resolutions that follow.
    resolution.words = {6, 100, 150, 200, 240, 300, 600};
    resolution.word = resolution.defaultWord = 200;
    finish(resolution);
    boolean(optname::kSplit, false);
    list(optname::kFoldType, {"左右对折", "上下对折"}, "左右对折");

    addGroup(kImageGroup);
    boolean(optname::kCustomGamma, false);
    // Noise level starts at 8, but restore sets it to 5; the margin likewise starts at 5 and
    // restores to 0.
    range(optname::kAntiNoiseLevel, {1, 20, 1}, 8)->defaultWord = 5;
    range(optname::kMargin, {0, 30, 1}, 5)->defaultWord = 0;
    boolean(optname::kRemoveMoire, false);
    boolean(optname::kRemoveGrid, false);
    list(optname::kDirection, {"0°", "90°", "180°", "-90°", "自动文本方向识别°"}, "0°");

    addGroup(kFeedGroup);
    list(optname::kScanMode, {"连续扫描", kCountScanMode}, "连续扫描");
    Option& scanCount = add(SANE_TYPE_INT, optname::kScanCount);
    scanCount.word = scanCount.defaultWord = 1;
    finish(scanCount);
    boolean(optname::kUltrasonic, true);
    list(optname::kDoubleFeed, {kVerifyDoubleFeed, "上传图像并停止扫描", "不上传图像并停止扫描"},
         kVerifyDoubleFeed);
    Option& status = add(SANE_TYPE_STRING, optname::kDeviceStatus);
    status.desc.cap = SANE_CAP_SOFT_DETECT;
    // The status is free text, with no list to size it, so its buffer is set to 64 bytes here.
    status.desc.size = 64;
    status.text = "就绪";
    finish(status);

    // This is set last, once every option exists.
    count.word = count.defaultWord = this->count();
    // false keeps the starting area values and only fits their ranges to the default paper.
    applyPaperRanges(false);
    updateActivity();
}

Option* OptionSet::at(int number) const
{
    // A number out of range gives null; the gap slot gives null as well.
    if (number < 0 || number >= count()) {
        return nullptr;
    }
    return m_slots[static_cast<size_t>(number)];
}

Option* OptionSet::find(const std::string& name) const
{
    for (const auto& option : m_options) {
        // An empty name never matches, so the count and group options cannot be found by name.
        if (option->name == name && !name.empty()) {
            return option.get();
        }
    }
    return nullptr;
}

int OptionSet::numberOf(const std::string& name) const
{
    // The search starts at 1 to skip the count option and steps over the null gap; -1 means no
    // option has the name.
    for (int number = 1; number < count(); ++number) {
        const Option* option = at(number);
        if (option != nullptr && option->name == name) {
            return number;
        }
    }
    return -1;
}

std::string OptionSet::text(const std::string& name) const
{
    const Option* option = find(name);
    // An unknown name reads as empty text, and word() reads it as 0.
    return option != nullptr ? option->text : std::string();
}

SANE_Word OptionSet::word(const std::string& name) const
{
    const Option* option = find(name);
    return option != nullptr ? option->word : 0;
}

void OptionSet::restore()
{
    for (const auto& option : m_options) {
        // The count option is reset too, and its default equals its current value.
        option->word = option->defaultWord;
        option->text = option->defaultText;
    }
    // After a restore the area covers the whole default paper again.
    applyPaperRanges(true);
    updateActivity();
}

void OptionSet::applyPaperRanges(bool resetArea)
{
    // All four area options exist from build onward, so the find calls below always return an
    // option.
    const PaperSize paper = findPaper(text(optname::kPaper));
    const struct
    {
        const char* name;
        double limit;
        double start;
    } edges[] = {{optname::kAreaLeft, paper.widthMm, 0},
                 {optname::kAreaRight, paper.widthMm, paper.widthMm},
                 {optname::kAreaTop, paper.heightMm, 0},
                 {optname::kAreaBottom, paper.heightMm, paper.heightMm}};
    for (const auto& edge : edges) {
        Option* option = find(edge.name);
        option->range.max = fixedMm(edge.limit);
        if (resetArea) {
            option->word = fixedMm(edge.start);
        }
        // With resetArea false, an edge beyond a smaller paper is pulled back to the new maximum.
        option->word = std::min(option->word, option->range.max);
    }
}

void OptionSet::updateActivity()
{
    const std::string mode = text(optname::kColourMode);
    const std::string page = text(optname::kPage);
    const struct
    {
        const char* name;
        bool active;
    } rules[] = {
        {optname::kMultiOutputType, word(optname::kMultiOutput) != SANE_FALSE},
        {optname::kThreshold, mode == kLineArtMode},
        {optname::kMultiOutputDropRed, mode == kColourMode},
        {optname::kSplit, page != kFoldPage},
        {optname::kFoldType, page == kFoldPage},
    };
    // Each rule only sets or clears the inactive bit, so the option's other capability bits stay
    // as they are.
    for (const auto& rule : rules) {
        Option* option = find(rule.name);
        if (rule.active) {
            option->desc.cap &= ~SANE_CAP_INACTIVE;
        } else {
            option->desc.cap |= SANE_CAP_INACTIVE;
        }
    }
}

bool OptionSet::fitWord(const Option& option, SANE_Word& value, bool& inexact)
{
    inexact = false;
    switch (option.desc.constraint_type) {
    case SANE_CONSTRAINT_RANGE: {
        // Out-of-range values are clamped and reported as inexact: 300 with range 0..255 gives
        // 255.
        const SANE_Word fitted = std::clamp(value, option.range.min, option.range.max);
        inexact = fitted != value;
        value = fitted;
        return true;
    }
    case SANE_CONSTRAINT_WORD_LIST: {
        // Index 0 holds the list's count, so the search starts at 1. With resolutions, 250 becomes
        // 240; on a tie such as 125 the earlier entry, 100, is kept.
        SANE_Word best = option.words[1];
        for (size_t i = 1; i < option.words.size(); ++i) {
            const long distance = std::labs(static_cast<long>(option.words[i]) - value);
            if (distance < std::labs(static_cast<long>(best) - value)) {
                best = option.words[i];
            }
        }
        inexact = best != value;
        value = best;
        return true;
    }
    default:
        if (option.desc.type == SANE_TYPE_BOOL) {
            // Unconstrained booleans must be exactly TRUE or FALSE. Other unconstrained words must
            // not be negative.
            return value == SANE_TRUE || value == SANE_FALSE;
        }
        return value >= 0;
    }
}

bool OptionSet::fitText(const Option& option, const std::string& value)
{
    if (option.texts.empty()) {
        // Free text must fit together with its terminator: a 64-byte status holds up to 63 bytes.
        return value.size() < static_cast<size_t>(option.desc.size);
    }
    // List options accept only an exact entry.
    return std::find(option.texts.begin(), option.texts.end(), value) != option.texts.end();
}

} // namespace tavsanesim

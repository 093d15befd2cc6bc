// What a scan run reads from the device's options when it begins: how the
// device treats double feeds, how a sheet is scanned and how many images one
// sheet gives; and the per-page bookkeeping of double-fed sheets.
#ifndef NYSANE_SHEET_RULES_H
#define NYSANE_SHEET_RULES_H

#include "NyBase.h"

#include <sane/sane.h>

#include <string>

class DeviceOptions;

// Internal double-feed modes.
enum : NyUInt
{
    NYSANE_DOUBLEFEED_VERIFY = 0x4003,
    NYSANE_DOUBLEFEED_STOP = 0x4004,
    NYSANE_DOUBLEFEED_OTHER = 0x4005
};

NyUInt doubleFeedModeOf(const std::string& optionText);

// Images per sheet from the multi-output count, the split flag and the
// sheet's sides.
int imagesPerSheet(int multiOutput, bool split, bool fold, bool singleSide);

// The multi-output count: 6, 4 or 0 by the multi-output type, else 4 when
// the red-removed copy is on.
int multiOutputCount(bool multiOut, bool hasType, const std::string& type, bool ridRed);

struct SheetRules
{
    NyUInt doubleFeedMode = 0;
    bool fold = false;
    bool singleSide = false;
    int imagesPerSheet = 0;

    bool verify() const { return doubleFeedMode == NYSANE_DOUBLEFEED_VERIFY; }
};

// Reads the rules from the device; a missing or unreadable option keeps its
// initial value.
SheetRules readSheetRules(const DeviceOptions& options);

// Decides the type of each handed-over page of a run and keeps the answers
// about double-fed sheets.
class DoubleFeedTracker
{
public:
    explicit DoubleFeedTracker(const SheetRules& rules) : m_rules(rules) {}

    // The page type for a page whose sheet started with status.
    NyUInt pageType(SANE_Int startStatus) const;
    // Records the callback's answer to that page.
    void pageHandled(SANE_Int startStatus, NyUInt answer);
    // After a page: closes a counted sheet once all its images have passed.
    void pageDone(SANE_Int startStatus);
    // A sheet started without a double feed.
    void sheetWasNormal();

    bool discarded() const;
    bool keptDoubleFeed() const { return m_kept; }

private:
    bool isVerifiedDoubleFeed(SANE_Int startStatus) const;
    void count();

    SheetRules m_rules;
    NyUInt m_answer = 0;
    int m_sheetImages = 0;
    bool m_kept = false;
};

#endif

/*
 * Reads the page, double-feed, multi-output and split options once at the start of a run and
 * derives SheetRules from them. DoubleFeedTracker then applies those rules page by page: the
 * caller asks pageType, passes the callback's answer to pageHandled, then calls pageDone.
 * sheetWasNormal clears the answer and the kept flag. m_sheetImages counts the images of a
 * double-fed sheet that was kept, so its later images come out as normal pages.
 */
#include "sheet_rules.h"
#include "option_names.h"

#include "NySane.h"
#include "device_options.h"
#include "sane_ui_types.h"

namespace {

// These texts are compared byte for byte with the option's value; any other text maps to OTHER.
constexpr char kVerifyDoubleFeed[] = "上传图像并校验";
constexpr char kStopDoubleFeed[] = "上传图像并停止扫描";
constexpr char kFoldPage[] = "对折";
constexpr char kSingleSidePage[] = "单面";

bool namedFlag(const DeviceOptions& options, const char* name)
{
    int value = 0;
    // An option that is missing or cannot be read counts as off.
    return options.getNamedInt(name, value) && value != 0;
}

} // namespace

NyUInt doubleFeedModeOf(const std::string& optionText)
{
    if (optionText == kVerifyDoubleFeed) {
        return NYSANE_DOUBLEFEED_VERIFY;
    }
    if (optionText == kStopDoubleFeed) {
        return NYSANE_DOUBLEFEED_STOP;
    }
    return NYSANE_DOUBLEFEED_OTHER;
}

int multiOutputCount(bool multiOut, bool hasType, const std::string& type, bool ridRed)
{
    if (!multiOut) {
        // Without multi-output, the red-removed copy alone gives 4.
        return ridRed ? 4 : 0;
    }
    if (!hasType) {
        return 0;
    }
    if (type == "彩色+灰度+黑白") {
        return 6;
    }
    if (type == "彩色+灰度" || type == "彩色+黑白" || type == "灰度+黑白") {
        return 4;
    }
    return 0;
}

int imagesPerSheet(int multiOutput, bool split, bool fold, bool singleSide)
{
    if (fold) {
        // Folding halves the count: 6 gives 3, and no multi-output gives 0.
        return multiOutput / 2;
    }
    if (split) {
        if (singleSide) {
            return multiOutput > 0 ? multiOutput : 2;
        }
        // When splitting, a double-sided sheet with 4 multi-output images gives 8, and one with no
        // multi-output gives 4.
        return multiOutput > 0 ? 2 * multiOutput : 4;
    }
    // Without splitting, a single side halves the count, so 4 gives 2.
    return singleSide ? multiOutput / 2 : multiOutput;
}

SheetRules readSheetRules(const DeviceOptions& options)
{
    SheetRules rules;
    std::string page;
    if (options.getNamedText(optname::kPage, page)) {
        rules.fold = page == kFoldPage;
        rules.singleSide = page == kSingleSidePage;
    }
    std::string doubleFeed;
    if (options.getNamedText(optname::kDoubleFeed, doubleFeed)) {
        rules.doubleFeedMode = doubleFeedModeOf(doubleFeed);
    }
    std::string type;
    const bool hasType = options.getNamedText(optname::kMultiOutputType, type);
    const int multiOutput =
        multiOutputCount(namedFlag(options, optname::kMultiOutput), hasType, type,
                         namedFlag(options, optname::kMultiOutputDropRed));
    rules.imagesPerSheet = imagesPerSheet(multiOutput, namedFlag(options, optname::kSplit),
                                          rules.fold, rules.singleSide);
    return rules;
}

bool DoubleFeedTracker::isVerifiedDoubleFeed(SANE_Int startStatus) const
{
    return startStatus == DOUBLE_FEED_STATUS && m_rules.verify();
}

void DoubleFeedTracker::count()
{
    if (m_rules.imagesPerSheet > 0) {
        ++m_sheetImages;
    }
}

NyUInt DoubleFeedTracker::pageType(SANE_Int startStatus) const
{
    if (m_answer != 0 || !isVerifiedDoubleFeed(startStatus) || m_sheetImages != 0) {
        return NYSANE_IMAGE_TYPE_NORMAL;
    }
    return NYSANE_IMAGE_TYPE_DOUBLEFEED;
}

void DoubleFeedTracker::pageHandled(SANE_Int startStatus, NyUInt answer)
{
    // A page after an answered one, or on a sheet that started normally, clears the answer; a
    // verified double-feed status still counts the page toward the current sheet.
    if (m_answer != 0 || startStatus != DOUBLE_FEED_STATUS) {
        m_answer = 0;
        if (isVerifiedDoubleFeed(startStatus)) {
            count();
        }
        return;
    }
    if (!m_rules.verify()) {
        m_answer = 0;
        return;
    }
    // A later image of a sheet already being counted is counted rather than asked about.
    if (m_sheetImages != 0) {
        m_answer = 0;
        count();
        return;
    }
    m_answer = answer;
    if (answer == NYSANE_IMAGE_KEEP) {
        m_kept = true;
        // Keeping the first image starts the count at 1, so the sheet's other images pass as
        // normal pages. With fold or single side, the answer is cleared at once.
        m_sheetImages = m_rules.imagesPerSheet > 0 ? 1 : 0;
        if (m_rules.fold || m_rules.singleSide) {
            m_answer = 0;
        }
    }
}

void DoubleFeedTracker::pageDone(SANE_Int startStatus)
{
    // When the count reaches imagesPerSheet the sheet is closed, so the next double-fed sheet is
    // asked about again; with 4 images per sheet this happens after the fourth.
    if (isVerifiedDoubleFeed(startStatus) && m_sheetImages == m_rules.imagesPerSheet) {
        m_sheetImages = 0;
    }
}

void DoubleFeedTracker::sheetWasNormal()
{
    m_kept = false;
    m_answer = 0;
}

bool DoubleFeedTracker::discarded() const
{
    return m_answer == NYSANE_IMAGE_DISCARD;
}

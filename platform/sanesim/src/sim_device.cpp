/*
 * Simulates one open scanner. It answers option control, parameters, start, read and cancel, and a
 * Scenario can script failures, delays, double feeds, blank frames and a device that disappears.
 * Ordinary options live in an OptionSet, while private options go to controlPrivateOption along
 * with the device's records. A batch proceeds through start: each start takes the next planned
 * frame of the current sheet, feeding a new sheet when the frames run out, and read then streams
 * that frame's rendered rows. A mutex guards every call except cancel, which only raises an atomic
 * flag that waits, start and read consume.
 */
#include "sim_device.h"
#include "option_names.h"
#include "sane_ui_types.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace tavsanesim {

namespace {

// Copies a text value with its NUL into a caller's buffer of the option's size.
void putText(void* value, const std::string& text, SANE_Int size)
{
    // The size is clamped to at least 1, so a size of zero or less still leaves room for the NUL.
    // With size 8, at most 7 bytes are copied.
    const size_t length = std::min(text.size(), static_cast<size_t>(std::max(size, 1) - 1));
    std::memcpy(value, text.data(), length);
    static_cast<char*>(value)[length] = '\0';
}

} // namespace

SimDevice::SimDevice(const DeviceSpec& setup, const Scenario& scenario)
    : m_spec(setup), m_scenario(scenario),
      m_options(textLanguageOfProcess(), scenario.optionGap ? 3 : 0)
{
    // The roller count starts from the setup. Each start value replaces both the current value and
    // the default, so a later restore returns to it; names the option set does not know are
    // skipped.
    m_records.rollerCount = setup.rollerCount;
    for (const StartValue& value : scenario.startValues) {
        Option* option = m_options.find(value.option);
        if (option == nullptr) {
            continue;
        }
        if (value.isText) {
            option->text = option->defaultText = value.text;
        } else {
            option->word = option->defaultWord = value.word;
        }
    }
    // Start values can change which options are active, so activity is recomputed after they are
    // all applied.
    m_options.updateActivity();
    m_records.logDriver("device " + setup.name + " opened");
}

const SANE_Option_Descriptor* SimDevice::descriptor(int number) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Option* option = m_options.at(number);
    return option != nullptr ? &option->desc : nullptr;
}

int SimDevice::valueSize(int number) const
{
    // Private sizes come from a fixed switch and touch no device state, so they are answered
    // without the lock.
    if (isPrivateOption(number)) {
        return privateOptionSize(number);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const Option* option = m_options.at(number);
    return option != nullptr ? option->desc.size : 0;
}

// The first matching outcome wins, so a later duplicate for the same option is never used.
const SetOutcome* SimDevice::outcomeFor(int number, const char* name) const
{
    for (const SetOutcome& outcome : m_scenario.setOutcomes) {
        if (outcome.option.matches(number, name)) {
            return &outcome;
        }
    }
    return nullptr;
}

bool SimDevice::getFails(int number, const char* name) const
{
    return std::any_of(m_scenario.getFailures.begin(), m_scenario.getFailures.end(),
                       [&](const OptionKey& key) { return key.matches(number, name); });
}

SANE_Status SimDevice::control(int number, int action, void* value, SANE_Int* info)
{
    // info is cleared before anything else, so every early return reports no flags.
    if (info != nullptr) {
        *info = 0;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_vanished) {
        return SANE_STATUS_IO_ERROR;
    }
    if (isPrivateOption(number)) {
        // Private options are matched by number only, since a null name never matches a named key.
        // Of the set outcomes, only UNSUPPORTED and INVAL apply to them; the other kinds fall
        // through to the normal handling.
        if (action == SANE_ACTION_GET_VALUE && getFails(number, nullptr)) {
            return SANE_STATUS_INVAL;
        }
        if (const SetOutcome* outcome = outcomeFor(number, nullptr);
            outcome != nullptr && action == SANE_ACTION_SET_VALUE) {
            if (outcome->kind == SetOutcome::Kind::Unsupported) {
                return SANE_STATUS_UNSUPPORTED;
            }
            if (outcome->kind == SetOutcome::Kind::Invalid) {
                return SANE_STATUS_INVAL;
            }
        }
        return controlPrivateOption(m_spec, m_records, number, action, value);
    }
    Option* option = m_options.at(number);
    if (option == nullptr) {
        return SANE_STATUS_INVAL;
    }
    switch (action) {
    case SANE_ACTION_GET_VALUE:
        // Scripted GET failures match by number or by name. A request for the default value is
        // never made to fail.
        if (getFails(number, option->name.c_str())) {
            return SANE_STATUS_INVAL;
        }
        return getOption(*option, action, value);
    case SANE_ACTION_GET_DEFAULT_VALUE:
        return getOption(*option, action, value);
    case SANE_ACTION_SET_VALUE:
        return setOption(*option, value, info);
    default:
        return SANE_STATUS_INVAL;
    }
}

SANE_Status SimDevice::getOption(const Option& option, int action, void* value) const
{
    if (!option.hasValue() || value == nullptr) {
        return SANE_STATUS_INVAL;
    }
    const bool driverDefault = action == SANE_ACTION_GET_DEFAULT_VALUE;
    if (option.isText()) {
        putText(value, driverDefault ? option.defaultText : option.text, option.desc.size);
        return SANE_STATUS_GOOD;
    }
    const SANE_Word word = driverDefault ? option.defaultWord : option.word;
    std::memcpy(value, &word, sizeof(word));
    return SANE_STATUS_GOOD;
}

SANE_Status SimDevice::setOption(Option& option, void* value, SANE_Int* info)
{
    SANE_Int result = 0;
    // A SET needs a software-settable option that is active. Any other option answers INVAL before
    // any scripted outcome is checked.
    if (!(option.desc.cap & SANE_CAP_SOFT_SELECT) || (option.desc.cap & SANE_CAP_INACTIVE)) {
        return SANE_STATUS_INVAL;
    }
    // An outcome keyed by name is preferred. Only when none exists is one keyed by the option's
    // number searched for.
    const SetOutcome* outcome = outcomeFor(-1, option.name.c_str());
    if (outcome == nullptr) {
        outcome = outcomeFor(m_options.numberOf(option.name), nullptr);
    }
    if (outcome != nullptr) {
        switch (outcome->kind) {
        case SetOutcome::Kind::Unsupported:
            return SANE_STATUS_UNSUPPORTED;
        case SetOutcome::Kind::Invalid:
            return SANE_STATUS_INVAL;
        case SetOutcome::Kind::Reload:
            // RELOAD does not stop the set: the value is still applied below, and the reload flag
            // is added to whatever else the set reports.
            result |= SANE_INFO_RELOAD_OPTIONS;
            break;
        default:
            break;
        }
    }

    // Buttons take no value. Restore resets every option and reloads both options and parameters,
    // while other buttons succeed without any effect beyond the scripted flags.
    if (option.desc.type == SANE_TYPE_BUTTON) {
        if (option.name == optname::kRestore) {
            m_options.restore();
            result |= SANE_INFO_RELOAD_OPTIONS | SANE_INFO_RELOAD_PARAMS;
        }
        if (info != nullptr) {
            *info = result;
        }
        return SANE_STATUS_GOOD;
    }
    if (value == nullptr) {
        return SANE_STATUS_INVAL;
    }
    const bool forced = outcome != nullptr && outcome->kind == SetOutcome::Kind::Inexact;
    if (option.isText()) {
        // strnlen stops at the option's size, so a caller buffer without a NUL is read only up to
        // desc.size bytes.
        std::string text(
            static_cast<const char*>(value),
            strnlen(static_cast<const char*>(value), static_cast<size_t>(option.desc.size)));
        if (forced) {
            // A forced text is cut to size - 1 bytes and written back into the caller's buffer, so
            // the caller sees the value that was taken.
            text = outcome->text.substr(0, static_cast<size_t>(option.desc.size) - 1);
            putText(value, text, option.desc.size);
            result |= SANE_INFO_INEXACT;
        } else if (!OptionSet::fitText(option, text)) {
            return SANE_STATUS_INVAL;
        }
        option.text = text;
    } else {
        SANE_Word word = 0;
        std::memcpy(&word, value, sizeof(word));
        bool inexact = false;
        if (forced) {
            word = outcome->word;
            inexact = true;
        } else if (!OptionSet::fitWord(option, word, inexact)) {
            return SANE_STATUS_INVAL;
        }
        if (inexact) {
            std::memcpy(value, &word, sizeof(word));
            result |= SANE_INFO_INEXACT;
        }
        option.word = word;
    }
    // An option that affects others recomputes activity. A paper change first re-derives the
    // paper-dependent ranges, so the new activity sees them.
    if (option.reloads) {
        if (option.name == optname::kPaper) {
            m_options.applyPaperRanges(true);
        }
        m_options.updateActivity();
        result |= SANE_INFO_RELOAD_OPTIONS | SANE_INFO_RELOAD_PARAMS;
    }
    if (option.name == optname::kResolution || option.desc.type == SANE_TYPE_FIXED) {
        result |= SANE_INFO_RELOAD_PARAMS;
    }
    if (info != nullptr) {
        *info = result;
    }
    return SANE_STATUS_GOOD;
}

// A null params answers INVAL before the lock is taken.
SANE_Int SimDevice::parameters(SANE_Parameters* params)
{
    if (params == nullptr) {
        return SANE_STATUS_INVAL;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_vanished) {
        return SANE_STATUS_IO_ERROR;
    }
    // A pending cancel is left for read, which must answer CANCELLED; until
    // then the parameters are those of the next scan.
    if (m_frame && !m_cancelRequested) {
        *params = m_frame->params;
        return SANE_STATUS_GOOD;
    }
    const std::vector<FrameSpec> plan = planSheet(m_options);
    if (plan.empty()) {
        return SANE_STATUS_INVAL;
    }
    *params = plan.front().parameters();
    return SANE_STATUS_GOOD;
}

bool SimDevice::takeCancel()
{
    // exchange clears the flag and tests it in one step, so each cancel ends the batch exactly
    // once.
    if (!m_cancelRequested.exchange(false)) {
        return false;
    }
    endBatch();
    return true;
}

// m_sheetsFed and m_batchFrames are left here, and feedSheet resets them when the next batch
// becomes active.
void SimDevice::endBatch()
{
    m_batchActive = false;
    m_batchEnded = false;
    m_endAfterSheet = false;
    m_doubleFed = false;
    m_sheetFrames.clear();
    m_frame.reset();
}

// Polls the cancel flag every millisecond while holding the device mutex; cancel can still
// interrupt because it does not lock. A delay of zero or less returns true at once.
bool SimDevice::waitUnlessCancelled(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        if (m_cancelRequested) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

SANE_Status SimDevice::feedSheet()
{
    // The first feed of a batch resets the batch counters and logs the settings of the run.
    if (!m_batchActive) {
        m_batchActive = true;
        m_sheetsFed = 0;
        m_batchFrames = 0;
        m_records.logDriver("scan run: " + m_options.text(optname::kColourMode) + ", " +
                            std::to_string(m_options.word(optname::kResolution)) + " dpi, " +
                            m_options.text(optname::kPaper) + ", " +
                            m_options.text(optname::kPage));
    }
    // In count mode the limit is the smaller of the scenario's sheets and the requested count.
    // With 5 sheets and a count of 3, the fourth feed answers NO_DOCS and ends the batch.
    int limit = m_scenario.sheets;
    if (m_options.text(optname::kScanMode) == kCountScanMode) {
        limit = std::min(limit, m_options.word(optname::kScanCount));
    }
    if (m_sheetsFed >= limit) {
        m_batchEnded = true;
        m_records.logDriver("feeder empty after " + std::to_string(m_sheetsFed) + " sheets");
        return SANE_STATUS_NO_DOCS;
    }
    const std::vector<FrameSpec> plan = planSheet(m_options);
    if (plan.empty()) {
        return SANE_STATUS_INVAL;
    }
    ++m_sheetsFed;
    ++m_records.rollerCount;
    ++m_records.historyCount;
    m_records.logDevice("sheet " + std::to_string(m_sheetsFed) + " fed");
    // A double feed happens only when ultrasonic detection is on and the sheet's 1-based number in
    // the batch is listed. Unless the double-feed mode is the verify mode, the batch then ends
    // after this sheet's frames.
    m_doubleFed = m_options.word(optname::kUltrasonic) != SANE_FALSE &&
                  m_scenario.doubleFeedSheets.count(m_sheetsFed) > 0;
    if (m_doubleFed) {
        m_records.logDevice("double feed on sheet " + std::to_string(m_sheetsFed));
        m_endAfterSheet = m_options.text(optname::kDoubleFeed) != kVerifyDoubleFeed;
    }
    m_sheetFrames.assign(plan.begin(), plan.end());
    return SANE_STATUS_GOOD;
}

SANE_Int SimDevice::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_vanished) {
        return SANE_STATUS_IO_ERROR;
    }
    // A cancel left over from an earlier page ends that batch before this start, so the start
    // begins a new one.
    takeCancel();
    // Start calls are counted since open, including those answered by a scripted status. A
    // scripted status returns before the delay and leaves the current frame and batch untouched.
    ++m_startCalls;
    for (const StartStatus& status : m_scenario.startStatuses) {
        if (status.call == m_startCalls) {
            m_records.logDriver("start answered status " + std::to_string(status.status));
            return status.status;
        }
    }
    if (!waitUnlessCancelled(m_scenario.startDelayMs)) {
        takeCancel();
        return SANE_STATUS_CANCELLED;
    }
    m_frame.reset();
    // Once the feeder is empty, every start answers NO_DOCS until a cancel ends the batch.
    if (m_batchEnded) {
        return SANE_STATUS_NO_DOCS;
    }
    if (m_sheetFrames.empty()) {
        if (m_endAfterSheet) {
            m_batchEnded = true;
            return SANE_STATUS_NO_DOCS;
        }
        const SANE_Status fed = feedSheet();
        if (fed != SANE_STATUS_GOOD) {
            return fed;
        }
    }
    FrameSpec setup = m_sheetFrames.front();
    m_sheetFrames.pop_front();
    // Frame numbers count from 1 within the batch, and blank frames are matched against that
    // number. m_framesSinceOpen keeps counting across batches and is what the read statuses and
    // the vanish script match.
    setup.number = ++m_batchFrames;
    setup.blank = m_scenario.blankFrames.count(setup.number) > 0;
    setup.skewDegrees = m_scenario.skewDegrees;
    if (m_options.word(optname::kCustomGamma) != SANE_FALSE) {
        setup.toneCurve.assign(m_records.gammaTable.begin(), m_records.gammaTable.end());
    }
    ++m_framesSinceOpen;
    m_frame = std::make_unique<Frame>(setup);
    // Every frame of a double-fed sheet starts with the double-feed status, not only the first.
    return m_doubleFed ? SANE_Int{DOUBLE_FEED_STATUS} : SANE_Int{SANE_STATUS_GOOD};
}

SANE_Int SimDevice::read(SANE_Byte* data, SANE_Int maxLength, SANE_Int* length)
{
    // length is zeroed first so every failure reports that no bytes were delivered.
    if (length != nullptr) {
        *length = 0;
    }
    if (data == nullptr || length == nullptr || maxLength < 0) {
        return SANE_STATUS_INVAL;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_vanished) {
        return SANE_STATUS_IO_ERROR;
    }
    // A pending cancel ends the batch, and that read answers CANCELLED.
    if (takeCancel()) {
        return SANE_STATUS_CANCELLED;
    }
    if (!m_frame) {
        return SANE_STATUS_INVAL;
    }
    if (m_frame->done) {
        return SANE_STATUS_EOF;
    }
    if (!waitUnlessCancelled(m_scenario.readDelayMs)) {
        takeCancel();
        return SANE_STATUS_CANCELLED;
    }
    // Each scripted read status fires at most once, because its index stays in
    // m_firedReadStatuses. It ends the frame, so the next read answers EOF. An entry with frame 2
    // and afterBytes 0 fires on the first read of the second frame since open.
    for (size_t i = 0; i < m_scenario.readStatuses.size(); ++i) {
        const ReadStatus& status = m_scenario.readStatuses[i];
        if (status.frame == m_framesSinceOpen && m_frame->delivered >= status.afterBytes &&
            m_firedReadStatuses.insert(i).second) {
            m_frame->done = true;
            m_records.logDriver("read answered status " + std::to_string(status.status));
            return status.status;
        }
    }
    return copyRows(data, maxLength, length);
}

SANE_Int SimDevice::copyRows(SANE_Byte* data, SANE_Int maxLength, SANE_Int* length)
{
    Frame& frame = *m_frame;
    const size_t rowBytes = frame.row.size();
    size_t copied = 0;
    // Rows are rendered only when needed, and a row may be split across calls. With 300-byte rows
    // and maxLength 500, one call copies row 0 and the first 200 bytes of row 1, and the next call
    // starts at offset 200.
    while (copied < static_cast<size_t>(maxLength)) {
        if (frame.rowOffset == rowBytes) {
            if (frame.nextRow == frame.params.lines) {
                break;
            }
            // The device is lost just before row vanishAfterRows of the scripted frame is
            // rendered. Rows already copied in this call are returned first, and the loss happens
            // on the next call.
            if (m_scenario.vanishFrame == m_framesSinceOpen &&
                frame.nextRow >= m_scenario.vanishAfterRows) {
                if (copied > 0) {
                    break; // the rows read before the loss still count
                }
                m_vanished = true;
                m_records.logDevice("device lost during a page");
                return SANE_STATUS_IO_ERROR;
            }
            frame.renderer.renderRow(frame.nextRow++, frame.row.data());
            frame.rowOffset = 0;
        }
        const size_t chunk =
            std::min(rowBytes - frame.rowOffset, static_cast<size_t>(maxLength) - copied);
        std::memcpy(data + copied, frame.row.data() + frame.rowOffset, chunk);
        frame.rowOffset += chunk;
        copied += chunk;
    }
    // Nothing copied means the last row has already been delivered, so the frame is marked done
    // and EOF is returned. A maxLength of 0 also reaches this point.
    if (copied == 0) {
        frame.done = true;
        return SANE_STATUS_EOF;
    }
    frame.delivered += static_cast<long>(copied);
    *length = static_cast<SANE_Int>(copied);
    return SANE_STATUS_GOOD;
}

void SimDevice::cancel()
{
    // The flag is set without the mutex so that a wait in start or read can see it. The batch is
    // ended later by the next start, read or parameters path that consumes it.
    m_cancelRequested = true;
}

} // namespace tavsanesim

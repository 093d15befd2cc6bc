// The scan run of a device: the start, the worker's start/parameters/read
// loop that hands pages to the caller, and the handling of the progress
// dialog's outcomes that ends the run.
#include "NySaneImpl.h"
#include "option_names.h"

#include "NyTwainUI.h"
#include "frame_layout.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr char kCountScanMode[] = "扫描指定张数";
constexpr size_t kLargestRead = std::numeric_limits<SANE_Int>::max();

} // namespace

NyResult NySaneDeviceImpl::Start(QWidget* parent, NySane_DeviceEventFunc eventFunc,
                                 NyPointer eventParam, NySane_DeviceImageFunc imageFunc,
                                 NyPointer imageParam, bool singleSheet)
{
    // A close report that arrives while the run starts waits here, and then
    // finds the worker to stop.
    std::lock_guard<std::mutex> guard(s_runLock);
    if (m_worker != nullptr) {
        return NYSANE_ERR_FAIL;
    }
    m_runStatus = SANE_STATUS_GOOD;
    m_runStatusText.clear();
    const DeviceOptions device = options();
    int productId = 0;
    if (device.getInt(OPT_ID_PRODUCT_ID, &productId) != NYBASE_ERR_OK) {
        return NYSANE_ERR_DEVICEOFFLINE;
    }
    m_curDevice = this;
    if (show_progress_ui(parent, &NySaneDeviceImpl::UIResultCallback, &m_notify) != 0) {
        return NYSANE_ERR_FAIL;
    }

    device.getNamedInt(optname::kResolution, m_dpi);
    m_eventFunc = eventFunc;
    m_eventParam = eventParam;
    m_imageFunc = imageFunc;
    m_imageParam = imageParam;
    device.getNamedText(optname::kScanMode, m_savedScanMode);
    device.getNamedInt(optname::kScanCount, m_savedScanCount);
    if (singleSheet) {
        device.setNamedText(optname::kScanMode, kCountScanMode);
        device.setNamedInt(optname::kScanCount, 1);
    }

    m_stop = false;
    m_cancelled = false;
    if (NyBase_OpenThread(&NySaneDeviceImpl::ThreadFunc, this, &m_worker) != NYBASE_ERR_OK) {
        // No worker means no finished event would ever come: undo the start.
        m_worker = nullptr;
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "NySaneDeviceImpl::Start: no scan thread");
        close_ui(1);
        restoreOptions();
        return NYSANE_ERR_FAIL;
    }
    return NYBASE_ERR_OK;
}

void NySaneDeviceImpl::ThreadFunc(NyThread, NyPointer param)
{
    static_cast<NySaneDeviceImpl*>(param)->runWorker();
}

void NySaneDeviceImpl::notify(int event, const char* text, int code)
{
    if (m_notify) {
        m_notify(event, const_cast<char*>(text), code);
    }
}

void NySaneDeviceImpl::finishWithStatus(SANE_Int status)
{
    const char* text = m_source->api()->strstatus(status);
    noteRunEnd(status, text);
    notify(NOTIFY_SCAN_FINISHED, text, status);
}

void NySaneDeviceImpl::finishNormally()
{
    noteRunEnd(SANE_STATUS_GOOD, nullptr);
    notify(NOTIFY_SCAN_FINISHED, nullptr, 0);
}

// Every status that ends a run goes to the diagnostic log, so that a fault
// the operator saw on the screen can be found again.
void NySaneDeviceImpl::noteRunEnd(SANE_Int status, const char* text)
{
    m_runStatus = status;
    m_runStatusText = text != nullptr ? text : "";
    if (status != SANE_STATUS_GOOD) {
        NyBase_WriteInfo(status == SANE_STATUS_CANCELLED ? NYBASE_INFOTYPE_WARNING
                                                         : NYBASE_INFOTYPE_ERROR,
                         "scan run of %s ended with device status %d: %s", m_name.c_str(),
                         static_cast<int>(status), m_runStatusText.c_str());
    }
}

void NySaneDeviceImpl::runWorker()
{
    const SANEAPI* api = m_source->api();
    if (m_eventFunc != nullptr) {
        m_eventFunc(handle(), NYSANE_EVENT_WORKING, m_eventParam);
    }
    notify(NOTIFY_SCAN_WORKING, nullptr, 0);

    const SheetRules rules = readSheetRules(options());
    SANE_Int status = api->start(m_handle);
    if (status != SANE_STATUS_GOOD && !(status == DOUBLE_FEED_STATUS && rules.verify())) {
        finishWithStatus(status);
        return;
    }
    if (m_stop) {
        return;
    }
    DoubleFeedTracker tracker(rules);
    PageBuffer buffer;
    ThreePassPage colours;
    for (;;) {
        if (!scanPage(status, buffer, colours, tracker)) {
            return;
        }
        if (tracker.discarded()) {
            api->cancel(m_handle);
            finishNormally();
            return;
        }
        // A cancelled run asks the backend for nothing more: it has dropped
        // its frame, and another read would only report that as an error.
        if (m_cancelled) {
            if (!m_stop) {
                finishWithStatus(SANE_STATUS_CANCELLED);
            }
            return;
        }
        status = nextStart(status);
        if (status == SANE_STATUS_NO_DOCS) {
            if (tracker.keptDoubleFeed()) {
                finishWithStatus(status);
            } else {
                finishNormally();
            }
            return;
        }
        if (status == SANE_STATUS_GOOD) {
            tracker.sheetWasNormal();
        } else if (!(status == DOUBLE_FEED_STATUS && rules.verify())) {
            finishWithStatus(status);
            return;
        }
        if (m_stop) {
            return;
        }
    }
}

SANE_Int NySaneDeviceImpl::nextStart(SANE_Int previousStatus)
{
    const SANEAPI* api = m_source->api();
    SANE_Int status = api->start(m_handle);
    // After a double-fed sheet the device may answer one empty start.
    if (previousStatus == DOUBLE_FEED_STATUS && status == SANE_STATUS_NO_DOCS) {
        status = api->start(m_handle);
    }
    return status;
}

bool NySaneDeviceImpl::scanPage(SANE_Int startStatus, PageBuffer& buffer, ThreePassPage& colours,
                                DoubleFeedTracker& tracker)
{
    const SANEAPI* api = m_source->api();
    colours.clear();
    for (;;) {
        SANE_Parameters params{};
        const SANE_Int paramStatus = api->get_parameters(m_handle, &params);
        if (paramStatus != SANE_STATUS_GOOD && paramStatus != DOUBLE_FEED_STATUS) {
            finishWithStatus(paramStatus);
            return false;
        }
        const FrameLayout layout = layoutOfFrame(params);
        // A whole page amid the colours of a three-pass page cannot join it.
        const SANE_Int refusal =
            layout.refusal == SANE_STATUS_GOOD && layout.plane < 0 && !colours.empty()
                ? SANE_STATUS_INVAL
                : layout.refusal;
        if (refusal != SANE_STATUS_GOOD) {
            NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR,
                             "NySaneDeviceImpl::scanPage: frame refused, format=%d depth=%d "
                             "pixels=%d lines=%d bytes_per_line=%d",
                             formatValue(params), params.depth, params.pixels_per_line,
                             params.lines, params.bytes_per_line);
            finishWithStatus(refusal);
            return false;
        }
        if (!buffer.reserve(layout.bufferSize)) {
            finishWithStatus(SANE_STATUS_NO_MEM);
            return false;
        }
        const SANE_Int read = readFrame(buffer.data.get(), layout.bufferSize);
        if (read == SANE_STATUS_EOF && colours.empty()) {
            if (m_cancelled) {
                finishWithStatus(SANE_STATUS_CANCELLED);
            } else {
                finishNormally();
            }
            return false;
        }
        if (read != SANE_STATUS_GOOD) {
            // A colour that ends empty leaves its page without it.
            finishWithStatus(read == SANE_STATUS_EOF ? SANE_STATUS_IO_ERROR : read);
            return false;
        }

        if (layout.plane < 0) {
            toPageSamples(buffer.data.get(), params, layout.form);
            return handOver(buffer.data.get(), pageInfoOf(params, layout), startStatus, tracker);
        }
        const SANE_Int added = colours.add(buffer.data.get(), params, layout.plane);
        if (added != SANE_STATUS_GOOD) {
            finishWithStatus(added);
            return false;
        }
        if (colours.complete()) {
            return handOver(colours.data(), colours.info(), startStatus, tracker);
        }
        // The last frame came while a colour is still missing.
        if (params.last_frame) {
            finishWithStatus(SANE_STATUS_INVAL);
            return false;
        }
        if (m_stop) {
            return false;
        }
        const SANE_Int next = api->start(m_handle);
        if (next != SANE_STATUS_GOOD) {
            finishWithStatus(next);
            return false;
        }
    }
}

SANE_Int NySaneDeviceImpl::readFrame(NyByte* data, size_t size)
{
    const SANEAPI* api = m_source->api();
    size_t filled = 0;
    SANE_Int status = SANE_STATUS_GOOD;
    while (status == SANE_STATUS_GOOD) {
        const size_t left = size - filled;
        // A full frame still needs the backend's end of frame; one spare byte
        // is asked for, so that a backend with more than it announced shows
        // it instead of answering reads of nothing for ever.
        NyByte spare = 0;
        NyByte* target = left > 0 ? data + filled : &spare;
        const SANE_Int wanted =
            static_cast<SANE_Int>(left > 0 ? std::min(left, kLargestRead) : size_t{1});
        SANE_Int got = 0;
        status = api->read(m_handle, target, wanted, &got);
        if (status == SANE_STATUS_GOOD) {
            // A backend that claims more than it was given room for has
            // written past the buffer's end or lies, and one that delivers
            // more than the frame's size cannot be placed: stop trusting it.
            if (got < 0 || got > wanted || (left == 0 && got > 0)) {
                return SANE_STATUS_IO_ERROR;
            }
            filled += static_cast<size_t>(got);
        }
    }
    if (status != SANE_STATUS_EOF) {
        return status;
    }
    if (filled == 0) {
        return SANE_STATUS_EOF;
    }
    return filled == size ? SANE_STATUS_GOOD : SANE_STATUS_IO_ERROR;
}

bool NySaneDeviceImpl::handOver(NyByte* data, const NyImageInfo& info, SANE_Int startStatus,
                                DoubleFeedTracker& tracker)
{
    NyImage image = nullptr;
    if (NyBase_CreateImageWithData(data, &info, &image) != NYBASE_ERR_OK) {
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "NySaneDeviceImpl::handOver: no page of %ux%u",
                         info.width, info.height);
        finishWithStatus(SANE_STATUS_NO_MEM);
        return false;
    }
    notify(NOTIFY_IMAGE_RECEIVED, nullptr, 0);
    if (m_imageFunc != nullptr) {
        const NyUInt dpi = static_cast<NyUInt>(m_dpi);
        NyBase_SetImageDpi(image, dpi, dpi);
        const NyUInt type = tracker.pageType(startStatus);
        const NyUInt answer = m_imageFunc(handle(), image, type, m_imageParam);
        tracker.pageHandled(startStatus, answer);
    }
    NyBase_DestroyImage(image);
    tracker.pageDone(startStatus);
    return true;
}

void NySaneDeviceImpl::restoreOptions()
{
    const DeviceOptions device = options();
    device.setNamedText(optname::kScanMode, m_savedScanMode);
    device.setNamedInt(optname::kScanCount, m_savedScanCount);
}

void NySaneDeviceImpl::FinishNotice::send() const
{
    if (func != nullptr) {
        func(device, NYSANE_EVENT_FINISH, param);
    }
}

NySaneDeviceImpl::FinishNotice NySaneDeviceImpl::endRun()
{
    FinishNotice notice;
    if (m_worker == nullptr) {
        return notice;
    }
    m_stop = true;
    m_source->api()->cancel(m_handle);
    NyBase_CloseThread(m_worker);
    m_worker = nullptr;
    // A worker stopped right at its start may have begun a frame after that
    // cancel: the next run must find the device idle.
    m_source->api()->cancel(m_handle);
    restoreOptions();
    notice.ended = true;
    notice.func = m_eventFunc;
    notice.param = m_eventParam;
    notice.device = handle();
    return notice;
}

void NySaneDeviceImpl::cancelRun()
{
    if (m_worker == nullptr) {
        return;
    }
    m_cancelled = true;
    m_source->api()->cancel(m_handle);
}

void NySaneDeviceImpl::UIResultCallback(ui_result result)
{
    switch (result) {
    case UI_RESULT_CLOSE_NORMAL: {
        // Everything of the run is undone, its dialog included, before the
        // caller hears of its end: a caller may start the next run or close
        // the device on that event.
        FinishNotice notice;
        {
            std::lock_guard<std::mutex> guard(s_runLock);
            NySaneDeviceImpl* device = m_curDevice;
            if (device != nullptr) {
                notice = device->endRun();
            }
            close_ui(1);
        }
        notice.send();
        break;
    }
    case UI_RESULT_CLOSE_CANCEL: {
        std::lock_guard<std::mutex> guard(s_runLock);
        NySaneDeviceImpl* device = m_curDevice;
        if (device != nullptr) {
            device->cancelRun();
        }
        break;
    }
    case UI_RESULT_START_SCAN:
        NyBase_WriteInfo(NYBASE_INFOTYPE_FATAL,
                         "Assertion failed: result != UI_RESULT_START_SCAN in static void "
                         "NySaneDeviceImpl::UIResultCallback(ui_result)");
        std::abort();
    case UI_RESULT_CLOSE_SETTING:
        close_ui(2);
        break;
    default:
        break;
    }
}

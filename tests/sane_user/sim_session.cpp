/*
 * Connects the tests to the library: a scenario JSON for the simulated backend, a session holding
 * manager, source and device handles, and a recorder for a scan run's callbacks. A SimScenario
 * must exist before a source is opened, since it writes the file and points TAVSANESIM_SCENARIO at
 * it. SimSession opens its source lazily and releases device, source and manager in that order.
 * startRun passes one recorder as the user pointer to both static callbacks; the recorder keeps
 * thread ids because callbacks can arrive on other threads, and one mutex guards all its fields.
 */
#include "sim_session.h"

#include "NySaneImpl.h"

#include <QFile>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

constexpr char kScenarioVariable[] = "TAVSANESIM_SCENARIO";

} // namespace

SimScenario::SimScenario(const std::string& json)
{
    QString text = QString::fromStdString(json);
    // $DIR in the JSON becomes the temporary folder, so a scenario can name files such as
    // $DIR/calls.log that callLog() reads back.
    text.replace("$DIR", m_dir.path());
    const QString path = m_dir.filePath("scenario.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
    }
    // Overwrites any value set before; the destructor unsets the variable rather than restoring an
    // old value.
    setenv(kScenarioVariable, path.toUtf8().constData(), 1);
}

SimScenario::~SimScenario()
{
    unsetenv(kScenarioVariable);
}

std::string SimScenario::folder() const
{
    return m_dir.path().toStdString();
}

std::vector<std::string> SimScenario::callLog() const
{
    std::vector<std::string> lines;
    std::ifstream file(folder() + "/calls.log");
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

SimSession::~SimSession()
{
    // The order is device, then source, then manager: the library refuses to close a source with
    // an open device or to destroy a manager with an open source.
    closeDevice();
    if (source != nullptr) {
        NySane_CloseSource(source);
    }
    if (manager != nullptr) {
        NySane_DestroyManager(manager);
    }
}

NyResult SimSession::openSource()
{
    NyResult result = NySane_CreateManager(&manager);
    if (result == NYBASE_ERR_OK) {
        result = NySane_OpenDefaultSource(manager, &source);
    }
    return result;
}

NyResult SimSession::openDevice(NyUInt index)
{
    // A source the test already set, such as one from NySane_OpenSelectedSource, is reused; the
    // default source is opened only when none is set.
    NyResult result = source == nullptr ? openSource() : NYBASE_ERR_OK;
    if (result == NYBASE_ERR_OK) {
        result = NySane_OpenDevice(source, index, &device, nullptr, 0);
    }
    return result;
}

void SimSession::closeDevice()
{
    if (device != nullptr) {
        NySane_CloseDevice(device);
        device = nullptr;
    }
}

DeviceOptions SimSession::options() const
{
    // Needs an open device: the public handle is cast straight to the library's implementation
    // type to reach its options.
    return reinterpret_cast<NySaneDeviceImpl*>(device)->options();
}

NyResult startRun(const SimSession& session, ScanRecorder& recorder, bool singleSheet)
{
    // Both start functions share one signature, so either can be called through start with the
    // same arguments.
    auto start = singleSheet ? NySane_StartDeviceWithSingleScan : NySane_StartDevice;
    return start(session.device, nullptr, &ScanRecorder::onEvent, &recorder, &ScanRecorder::onImage,
                 &recorder);
}

std::vector<NyByte> packedPixels(NyImage image)
{
    NyImageInfo info{};
    NyByte* data = nullptr;
    NyBase_GetImageInfo(image, &info);
    NyBase_GetImageData(image, &data);
    // Bits per pixel are 1 for binary, 8 for gray and 24 for any other type. A 10-pixel binary row
    // packs into (10*1+7)/8 = 2 bytes, while widthStep may be wider; only the first rowBytes of
    // each row are copied.
    const size_t bits = info.type == NYBASE_IMGTYPE_BINARY ? 1
                        : info.type == NYBASE_IMGTYPE_GRAY ? 8
                                                           : 24;
    const size_t rowBytes = (size_t{info.width} * bits + 7) / 8;
    std::vector<NyByte> pixels;
    pixels.reserve(rowBytes * info.height);
    for (NyUInt y = 0; y < info.height; ++y) {
        const NyByte* row = data + size_t{y} * info.widthStep;
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    return pixels;
}

void ScanRecorder::onEvent(NySaneDevice device, NyUInt event, NyPointer param)
{
    auto* recorder = static_cast<ScanRecorder*>(param);
    // onFinish runs before m_lock is taken, so it may call the recorder's accessors, which lock
    // m_lock, without deadlocking.
    if (event == NYSANE_EVENT_FINISH && recorder->onFinish) {
        recorder->onFinish(device);
    }
    // Notified under the lock: a test that returns once it sees the finish
    // destroys the recorder, which nothing here may touch after the lock is
    // let go.
    std::lock_guard<std::mutex> guard(recorder->m_lock);
    recorder->m_events.push_back(event);
    if (event == NYSANE_EVENT_FINISH) {
        // The finish thread and the thread of every other event are kept apart so a test can
        // compare them.
        recorder->m_finishThread = std::this_thread::get_id();
    } else {
        recorder->m_workingThread = std::this_thread::get_id();
    }
    recorder->m_changed.notify_all();
}

NyUInt ScanRecorder::onImage(NySaneDevice, NyImage image, NyUInt type, NyPointer param)
{
    auto* recorder = static_cast<ScanRecorder*>(param);
    RecordedPage page;
    page.type = type;
    page.thread = std::this_thread::get_id();
    NyBase_GetImageInfo(image, &page.info);
    NyBase_GetImageDpi(image, &page.xDpi, &page.yDpi);
    // The image is copied before the lock is taken, so readers are not blocked while pixels are
    // packed.
    page.pixels = packedPixels(image);

    std::unique_lock<std::mutex> guard(recorder->m_lock);
    recorder->m_pages.push_back(std::move(page));
    NyUInt answer = 0;
    // Only a double-feed page takes an answer from the queue; any other page type, or an empty
    // queue, returns 0.
    if (type == NYSANE_IMAGE_TYPE_DOUBLEFEED && !recorder->m_answers.empty()) {
        answer = recorder->m_answers.front();
        recorder->m_answers.pop_front();
    }
    // The count is taken after the push, so holdPage(1) holds on the first page and the default 0
    // never holds. wait_for releases the lock while waiting, and the worker goes on after
    // release() or after 20 seconds.
    if (static_cast<int>(recorder->m_pages.size()) == recorder->m_holdPage) {
        recorder->m_held = true;
        recorder->m_changed.notify_all();
        recorder->m_changed.wait_for(guard, std::chrono::seconds(20),
                                     [recorder] { return recorder->m_released; });
    }
    return answer;
}

void ScanRecorder::answerDoubleFeeds(std::deque<NyUInt> answers)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_answers = std::move(answers);
}

void ScanRecorder::holdPage(int page)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_holdPage = page;
}

void ScanRecorder::release()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_released = true;
    }
    // Notified after the lock is let go so a woken waiter can take it at once.
    m_changed.notify_all();
}

bool ScanRecorder::waitUntilHeld(int milliseconds)
{
    std::unique_lock<std::mutex> guard(m_lock);
    // Returns false when no page was held in time; the predicate also catches a hold reached
    // before this call.
    return m_changed.wait_for(guard, std::chrono::milliseconds(milliseconds),
                              [this] { return m_held; });
}

std::vector<NyUInt> ScanRecorder::events() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Accessors return copies taken under the lock, because the callbacks may be appending at the
    // same time.
    return m_events;
}

std::vector<RecordedPage> ScanRecorder::pages() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_pages;
}

std::vector<NyUInt> ScanRecorder::pageTypes() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<NyUInt> types;
    for (const RecordedPage& page : m_pages) {
        types.push_back(page.type);
    }
    return types;
}

int ScanRecorder::finishCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(std::count(m_events.begin(), m_events.end(), NYSANE_EVENT_FINISH));
}

std::thread::id ScanRecorder::finishThread() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_finishThread;
}

std::thread::id ScanRecorder::workingThread() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_workingThread;
}

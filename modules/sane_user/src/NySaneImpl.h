// The objects behind the library's handles: the manager with the discovered
// backends, a source (one loaded backend) and an open device with the state
// of its scan run.
#ifndef NYSANE_IMPL_H
#define NYSANE_IMPL_H

#include "NySane.h"
#include "backend_discovery.h"
#include "device_options.h"
#include "page_buffer.h"
#include "sane_ui_types.h"
#include "sheet_rules.h"
#include "three_pass_page.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class NySaneSourceImpl;
class NySaneDeviceImpl;

class NySaneManagerImpl
{
public:
    // Discovery; 1 when the architecture or the distribution is unknown.
    NyResult Create();

    const std::vector<BackendEntry>& backends() const { return m_backends; }
    bool hasOpenSources() const { return !m_sources.empty(); }

    NyResult OpenSource(size_t index, NySaneSourceImpl** source);
    NyResult OpenSelectedSource(QWidget* parent, NySaneSourceImpl** source);
    // 1 while the source has an open device.
    NyResult CloseSource(NySaneSourceImpl* source);

private:
    NySaneSourceImpl* adopt(std::unique_ptr<NySaneSourceImpl> source);

    std::vector<BackendEntry> m_backends;
    std::vector<std::unique_ptr<NySaneSourceImpl>> m_sources;
};

class NySaneSourceImpl
{
public:
    explicit NySaneSourceImpl(NySaneManagerImpl* manager) : m_manager(manager) {}
    ~NySaneSourceImpl();
    NySaneSourceImpl(const NySaneSourceImpl&) = delete;
    NySaneSourceImpl& operator=(const NySaneSourceImpl&) = delete;

    // Loads the backend (by bare file name first), binds it and calls init.
    NyResult Open(const std::string& name, const std::string& libraryPath);
    // Takes a library and table bound elsewhere; 3 when incomplete, 0x4001
    // when init fails. On failure the library stays the caller's.
    NyResult Init(NyDll library, const std::string& name, const SANEAPI& api);

    NySaneManagerImpl* manager() const { return m_manager; }
    const std::string& name() const { return m_name; }
    SANEAPI* api() { return &m_api; }
    bool hasOpenDevices() const { return !m_devices.empty(); }

    NyResult GetDeviceCount(NyUInt* count);
    NyResult GetDeviceName(NyUInt index, NyChar* name, NyUInt maxLen);
    NyResult OpenDevice(NyUInt index, NySaneDeviceImpl** device, NyChar* errInfo,
                        NyUInt errInfoLen);
    NyResult OpenSelectedDevice(NySaneDeviceImpl** device);
    NyResult CloseDevice(NySaneDeviceImpl* device);

private:
    // The backend's device names, asked afresh.
    NyResult listDevices(std::vector<const char*>& names);
    // The name at index in a fresh list; it may be null. 3 past the end.
    NyResult deviceNameAt(NyUInt index, const char*& name);
    NySaneDeviceImpl* adopt(const char* name, SANE_Handle handle);

    NySaneManagerImpl* m_manager;
    std::string m_name;
    NyDll m_library = nullptr;
    SANEAPI m_api{};
    std::vector<std::unique_ptr<NySaneDeviceImpl>> m_devices;
};

class NySaneDeviceImpl
{
public:
    explicit NySaneDeviceImpl(NySaneSourceImpl* source) : m_source(source) {}
    NySaneDeviceImpl(const NySaneDeviceImpl&) = delete;
    NySaneDeviceImpl& operator=(const NySaneDeviceImpl&) = delete;

    // Keeps the open handle and applies the device's current stored scheme.
    void Init(const char* name, SANE_Handle handle);
    // Ends an open run as its dialog's close would, then closes the SANE
    // handle; the device is no longer current.
    void Close();

    NySaneSourceImpl* source() const { return m_source; }
    const std::string& name() const { return m_name; }
    SANE_Handle saneHandle() const { return m_handle; }
    DeviceOptions options() const { return DeviceOptions(m_source->api(), m_handle); }
    NySaneDevice handle() { return reinterpret_cast<NySaneDevice>(this); }

    NyResult GetCustomInfo(NySaneDeviceCustomInfo* info) const;
    NyResult ShowSettingDialog(QWidget* parent);
    NyResult Login(const NyChar* user, const NyChar* password) const;
    NyResult Logout() const;
    NyResult ClearRollerCount() const;
    NyResult GetRollerLife(int* rollerLife) const;
    NyResult GetLog(int option, const NyChar* fileName) const;
    NyResult ClearLog(int option) const;
    NyResult GetRunStatus(int* status, NyChar* text, NyUInt maxLen) const;
    NyResult CheckOnline() const;

    // Opens the progress dialog and starts the run's worker.
    NyResult Start(QWidget* parent, NySane_DeviceEventFunc eventFunc, NyPointer eventParam,
                   NySane_DeviceImageFunc imageFunc, NyPointer imageParam, bool singleSheet);

    // The library's handler of the settings library's UI outcomes.
    static void UIResultCallback(ui_result result);
    // The device whose UI outcome is awaited.
    static std::atomic<NySaneDeviceImpl*> m_curDevice;

private:
    static void ThreadFunc(NyThread thread, NyPointer param);
    void runWorker();
    // Reads, assembles and hands over one page; false when the run has
    // finished.
    bool scanPage(SANE_Int startStatus, PageBuffer& buffer, ThreePassPage& colours,
                  DoubleFeedTracker& tracker);
    // Fills the buffer with one frame: GOOD when it is whole, EOF when the
    // backend ended it with nothing read, else the status that ends the run.
    SANE_Int readFrame(NyByte* data, size_t size);
    bool handOver(NyByte* data, const NyImageInfo& info, SANE_Int startStatus,
                  DoubleFeedTracker& tracker);
    SANE_Int nextStart(SANE_Int previousStatus);
    void notify(int event, const char* text, int code);
    void finishWithStatus(SANE_Int status);
    void finishNormally();
    void noteRunEnd(SANE_Int status, const char* text);

    // The caller's finished event of a run that was ended: taken under
    // s_runLock and sent after it, so that the caller may start the next run
    // or close the device on it.
    struct FinishNotice
    {
        bool ended = false;
        NySane_DeviceEventFunc func = nullptr;
        NyPointer param = nullptr;
        NySaneDevice device = nullptr;

        void send() const;
    };

    // With s_runLock held: stops, joins and forgets the worker and restores
    // the options; nothing ends when no run is open.
    FinishNotice endRun();
    void cancelRun();
    void restoreOptions();

    NySaneSourceImpl* m_source;
    std::string m_name;
    SANE_Handle m_handle = nullptr;

    // Written by the progress dialog before the worker starts.
    ui_notify_func m_notify;
    int m_dpi = 0;
    NySane_DeviceEventFunc m_eventFunc = nullptr;
    NyPointer m_eventParam = nullptr;
    NySane_DeviceImageFunc m_imageFunc = nullptr;
    NyPointer m_imageParam = nullptr;
    std::string m_savedScanMode;
    int m_savedScanCount = 0;

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_cancelled{false};
    // How the last run ended: written by its worker, read after the run was
    // closed, which joined the worker.
    int m_runStatus = 0;
    std::string m_runStatusText;
    // The run's worker, from a successful start until the run is closed;
    // guarded by s_runLock.
    NyThread m_worker = nullptr;

    // Serialises a run's start and close and a device's close, and the
    // reporting threads' look-up of the current device: a device is never
    // released while a dialog's report is working on it.
    static std::mutex s_runLock;
};

#endif

/*
 * Wraps the device library for the window. DeviceUserMgr creates the manager and opens a source,
 * which it hands to a new DeviceUser. That user opens at most one device at a time and passes the
 * device handle to every query, so the queries need Open or OpenDefault to have succeeded first.
 * Scan runs register the two static callbacks with the user as their context, and the callbacks
 * turn events and pages into signals.
 */
#include "device_user.h"

#include "start_folders.h"
#include "std_string.h"
#include "thread_handover.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// One constant sizes each buffer and is also the length passed with it, so the library is told the
// buffer's real capacity.
constexpr NyUInt kTextCapacity = 256;

} // namespace

DeviceUser::DeviceUser(QWidget* parent, NySaneSource source, const QString& password)
    : m_parent(parent), m_source(source), m_password(password)
{}

DeviceUser::~DeviceUser()
{
    // The device is closed before the source it was opened through.
    NySane_CloseDevice(m_device);
    NySane_CloseSource(m_source);
}

bool DeviceUser::hasNoDevices() const
{
    NyUInt count = 0;
    // A failed count query is taken as zero devices, so the operator still gets the not-found
    // prompt.
    if (NySane_GetDeviceCount(m_source, &count) != NYBASE_ERR_OK) {
        count = 0;
    }
    if (count != 0) {
        return false;
    }
    QMessageBox::information(m_parent, tr("Prompt"), tr("Scanner not found!"));
    return true;
}

NyResult DeviceUser::Open()
{
    // While a device is held, the call fails without prompting and the held handle is kept rather
    // than overwritten.
    if (m_device != nullptr || hasNoDevices()) {
        return NYSANE_ERR_FAIL;
    }
    return NySane_OpenSelectedDevice(m_source, m_parent, &m_device);
}

NyResult DeviceUser::OpenDefault()
{
    if (m_device != nullptr || hasNoDevices()) {
        return NYSANE_ERR_FAIL;
    }
    char error[kTextCapacity] = {};
    // Index 0 is the backend's first device; the library's error text is read into a buffer and
    // then dropped.
    return NySane_OpenDevice(m_source, 0, &m_device, error, kTextCapacity);
}

NyResult DeviceUser::Close()
{
    if (m_device == nullptr) {
        return NYSANE_ERR_FAIL;
    }
    NySane_CloseDevice(m_device);
    // Clearing the handle lets Open succeed again and makes a second Close return a failure.
    m_device = nullptr;
    return NYBASE_ERR_OK;
}

QString DeviceUser::GetName() const
{
    char name[kTextCapacity] = {};
    // On a failed query the name is empty, not whatever the buffer held.
    if (NySane_GetDeviceName(m_device, name, kTextCapacity) != NYBASE_ERR_OK) {
        return QString();
    }
    return QString::fromUtf8(name);
}

NyResult DeviceUser::Clear()
{
    return NYBASE_ERR_OK;
}

NyResult DeviceUser::ShowSettingDlg()
{
    return NySane_ShowDeviceSettingDlg(m_device, m_parent);
}

NyResult DeviceUser::StartScan()
{
    // This object is the context of both callbacks, which cast it back, so it must outlive the
    // run.
    return NySane_StartDevice(m_device, m_parent, DeviceEventFunc, this, DeviceImageFunc, this);
}

NyResult DeviceUser::StartSingleScan()
{
    return NySane_StartDeviceWithSingleScan(m_device, m_parent, DeviceEventFunc, this,
                                            DeviceImageFunc, this);
}

void DeviceUser::GetDeviceCustomInfo(NySaneDeviceCustomInfo* info) const
{
    NySane_GetDeviceCustomInfo(m_device, info);
}

NyResult DeviceUser::Login()
{
    // The account name is fixed; only the password comes from the constructor.
    return NySane_Login(m_device, "user", getStdString(m_password).c_str());
}

NyResult DeviceUser::Logout()
{
    return NySane_Logout(m_device);
}

NyResult DeviceUser::ClearRollerCount()
{
    return NySane_ClearRollerCount(m_device);
}

int DeviceUser::GetDeviceRollerLife() const
{
    int life = 0;
    // A failed query reads as 0, which rollerLifeReached never warns about.
    if (NySane_GetDeviceRollerLife(m_device, &life) != NYBASE_ERR_OK) {
        return 0;
    }
    return life;
}

QString DeviceUser::GetDriverLog()
{
    return exportLog(NySane_GetDriverLog);
}

QString DeviceUser::GetDeviceLog()
{
    return exportLog(NySane_GetDeviceLog);
}

// A cancelled file choice exports nothing: the backend would otherwise be
// asked to write to an empty path.
QString DeviceUser::exportLog(NyResult (*exporter)(NySaneDevice, const NyChar*))
{
    QString chosen = QFileDialog::getSaveFileName(
        m_parent, tr("Select log file path"),
        start_folders::folderFor(start_folders::Command::LogExport), tr("text(*.txt)"));
    if (chosen.isEmpty()) {
        return QString();
    }
    // The folder is remembered as soon as a file is chosen, even if the export then fails.
    start_folders::remember(start_folders::Command::LogExport, chosen);
    // QFile::encodeName gives the bytes of the path in the local file-system encoding.
    const QByteArray fileName = QFile::encodeName(getStdFileName(chosen));
    if (exporter(m_device, fileName.constData()) != NYBASE_ERR_OK) {
        return exportFailed();
    }
    return chosen;
}

QString DeviceUser::exportFailed()
{
    return QStringLiteral("Fail");
}

NyResult DeviceUser::ClearDriverLog()
{
    return NySane_ClearDriverLog(m_device);
}

NyResult DeviceUser::ClearDeviceLog()
{
    return NySane_ClearDeviceLog(m_device);
}

DeviceUser::RunEnd DeviceUser::LastRunEnd() const
{
    RunEnd end;
    char text[256] = {};
    // When the query fails, the text stays empty.
    if (NySane_GetDeviceRunStatus(m_device, &end.status, text, sizeof(text)) == NYBASE_ERR_OK) {
        end.text = QString::fromUtf8(text);
    }
    return end;
}

bool DeviceUser::isDeviceFault(int status)
{
    constexpr int kGood = 0;
    constexpr int kCancelled = 2;
    constexpr int kNoDocs = 7;
    // For example, status 7 gives false and status 1 gives true.
    return status != kGood && status != kCancelled && status != kNoDocs;
}

bool DeviceUser::IsOnline() const
{
    return NySane_CheckDeviceOnline(m_device) == NYBASE_ERR_OK;
}

void DeviceUser::DeviceEventFunc(NySaneDevice, NyUInt event, NyPointer param)
{
    // param is the pointer that StartScan and StartSingleScan passed.
    auto* user = static_cast<DeviceUser*>(param);
    if (event == NYSANE_EVENT_WORKING) {
        emit user->scanWorkingEvent();
    } else if (event == NYSANE_EVENT_FINISH) {
        emit user->scanFinishEvent();
    }
}

NyUInt DeviceUser::DeviceImageFunc(NySaneDevice, NyImage image, NyUInt type, NyPointer param)
{
    auto* user = static_cast<DeviceUser*>(param);
    // Ordinary pages go straight on and the library is answered 0.
    if (type != NYSANE_IMAGE_TYPE_DOUBLEFEED) {
        emit user->newImage(image);
        return 0;
    }
    NyUInt answer = 0;
    // The page and the answer change threads through the blocking call.
    handOver(&answer);
    emit user->abnormalImage(image, &answer);
    takeOver(&answer);
    // The page also goes on as a new image only on a keep answer, but any answer is returned to
    // the library.
    if (answer == NYSANE_IMAGE_KEEP) {
        emit user->newImage(image);
    }
    return answer;
}

DeviceUserMgr::DeviceUserMgr(const QString& password, QWidget* parent)
    : m_parent(parent), m_password(password)
{
    NySaneManager manager = nullptr;
    // On failure m_manager stays null, and that null is what the open calls pass on.
    if (NySane_CreateManager(&manager) == NYBASE_ERR_OK) {
        m_manager = manager;
    }
}

DeviceUserMgr::~DeviceUserMgr()
{
    NySane_DestroyManager(m_manager);
}

DeviceUser* DeviceUserMgr::userOf(NyResult result, NySaneSource source)
{
    // A failing result and a null source both give null.
    if (result != NYBASE_ERR_OK || source == nullptr) {
        return nullptr;
    }
    // The user has no Qt parent, so the caller must delete it.
    return new DeviceUser(m_parent, source, m_password);
}

DeviceUser* DeviceUserMgr::OpenDeviceUser()
{
    NySaneSource source = nullptr;
    const NyResult result = NySane_OpenSource(m_manager, 0, &source);
    return userOf(result, source);
}

DeviceUser* DeviceUserMgr::OpenDefaultDeviceUser()
{
    NySaneSource source = nullptr;
    const NyResult result = NySane_OpenDefaultSource(m_manager, &source);
    return userOf(result, source);
}

bool rollerLifeReached(int rollerLife, int rollerCount)
{
    // A life of 1000 with a count of 1000 gives true; a life of 0 gives false whatever the count.
    return rollerLife > 0 && rollerCount >= rollerLife;
}

QString backendListFolder()
{
    // An unset and an empty variable both fall back to the system folder; a set value "/x" gives
    // "/x/dll.d".
    const QString configDir = qEnvironmentVariable("SANE_CONFIG_DIR");
    return (configDir.isEmpty() ? QStringLiteral("/etc/sane.d") : configDir) +
           QStringLiteral("/dll.d");
}

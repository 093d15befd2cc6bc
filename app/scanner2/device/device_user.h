// The application's hold on the SANE access library: DeviceUserMgr owns the
// manager and opens backends; DeviceUser owns one opened backend and at most
// one open device, turns the callbacks of a scan run into signals and offers
// the device queries.
#ifndef NY_DEVICE_USER_H
#define NY_DEVICE_USER_H

#include "NySane.h"

#include <QObject>
#include <QString>

class QWidget;

class DeviceUser : public QObject
{
    Q_OBJECT

public:
    DeviceUser(QWidget* parent, NySaneSource source, const QString& password);
    ~DeviceUser() override;

    // Lets the operator choose among the backend's devices.
    NyResult Open();
    // Opens the backend's first device without asking.
    NyResult OpenDefault();
    NyResult Close();
    QString GetName() const;
    NyResult Clear();
    NyResult ShowSettingDlg();
    NyResult StartScan();
    NyResult StartSingleScan();
    void GetDeviceCustomInfo(NySaneDeviceCustomInfo* info) const;
    NyResult Login();
    NyResult Logout();
    NyResult ClearRollerCount();
    // 0 when the device does not report it.
    int GetDeviceRollerLife() const;
    // The chosen file, exportFailed() when the backend refused, empty when
    // the operator cancelled the file choice.
    QString GetDriverLog();
    QString GetDeviceLog();
    NyResult ClearDriverLog();
    NyResult ClearDeviceLog();

    // How the last run ended: SANE status 0 for a normal end, with the
    // backend's text of any other.
    struct RunEnd
    {
        int status = 0;
        QString text;
    };
    RunEnd LastRunEnd() const;
    // A device error ended the run; a normal end, a cancel or an empty
    // feeder are no fault.
    static bool isDeviceFault(int status);
    bool IsOnline() const;

    // "Fail": what the log exports answer when the backend refused.
    static QString exportFailed();

    static void DeviceEventFunc(NySaneDevice device, NyUInt event, NyPointer param);
    static NyUInt DeviceImageFunc(NySaneDevice device, NyImage image, NyUInt type, NyPointer param);

signals:
    void newImage(void* image);
    void abnormalImage(void* image, NyUInt* result);
    void scanWorkingEvent();
    void scanFinishEvent();
    void clearRes();

private:
    bool hasNoDevices() const;
    QString exportLog(NyResult (*exporter)(NySaneDevice, const NyChar*));

    QWidget* m_parent;
    NySaneSource m_source;
    NySaneDevice m_device = nullptr;
    QString m_password;
};

class DeviceUserMgr : public QObject
{
    Q_OBJECT

public:
    DeviceUserMgr(const QString& password, QWidget* parent);
    ~DeviceUserMgr() override;

    // A device user over the first backend, without a device; null when no
    // backend opened.
    DeviceUser* OpenDeviceUser();
    DeviceUser* OpenDefaultDeviceUser();

private:
    DeviceUser* userOf(NyResult result, NySaneSource source);

    QWidget* m_parent;
    QString m_password;
    NySaneManager m_manager = nullptr;
};

// Whether the roller has reached its life. A device that reports no life (0,
// also when the query failed) is never warned about.
bool rollerLifeReached(int rollerLife, int rollerCount);

// The backend list the device library reads: dll.d of $SANE_CONFIG_DIR when
// that is set, else of the system's SANE configuration.
QString backendListFolder();

#endif

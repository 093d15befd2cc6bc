// The device commands: choosing and dropping the device, its settings, the
// roller check and reset, and the log exports.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "cfg_value.h"
#include "device_user.h"
#include "mqtt.h"
#include "std_string.h"
#include "widget_statusbar.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

void MainWindow::attachDeviceUser(DeviceUser* user, bool selected)
{
    m_devUser = user;

    NySaneDeviceCustomInfo info{};
    m_devUser->GetDeviceCustomInfo(&info);
    const std::string companyCode =
        getStdString(getCfgValue("mqtt", "companyCode", QStringLiteral("Ny")));
    mqtt_publish_device_properties(info.ip, info.driverVersion, info.deviceModel,
                                   companyCode.c_str());

    if (selected) {
        m_devUser->Login();
    }
    m_deviceOffline = false;
    showDeviceState();
    connectDeviceUser();
    checkRollerLife();
    if (selected) {
        updateActionStatus();
    }
}

// A page is taken in by the intake on the scan worker while the device still
// holds it; the double-feed question holds the worker until the operator has
// answered.
void MainWindow::connectDeviceUser()
{
    connect(m_devUser, &DeviceUser::newImage, this, &MainWindow::on_newImage, Qt::DirectConnection);
    connect(m_devUser, &DeviceUser::abnormalImage, this, &MainWindow::on_abnormalImage,
            Qt::BlockingQueuedConnection);
    connect(m_devUser, &DeviceUser::scanWorkingEvent, this, &MainWindow::on_scanWorkingEvent,
            Qt::QueuedConnection);
    connect(m_devUser, &DeviceUser::scanFinishEvent, this, &MainWindow::on_scanFinishEvent,
            Qt::QueuedConnection);
    connect(m_devUser, &DeviceUser::clearRes, this, &MainWindow::on_clearRes, Qt::QueuedConnection);
}

void MainWindow::disconnectDeviceUser()
{
    disconnect(m_devUser, nullptr, this, nullptr);
}

// The window goes: the worker's last pages still reach the intake while the
// device closes, but no question or event of the run waits for this window.
void MainWindow::disconnectRunEvents()
{
    disconnect(m_devUser, &DeviceUser::abnormalImage, this, nullptr);
    disconnect(m_devUser, &DeviceUser::scanWorkingEvent, this, nullptr);
    disconnect(m_devUser, &DeviceUser::scanFinishEvent, this, nullptr);
    disconnect(m_devUser, &DeviceUser::clearRes, this, nullptr);
}

void MainWindow::deleteDevUser()
{
    if (m_devUser == nullptr) {
        return;
    }
    disconnectDeviceUser();
    m_devUser->Logout();
    delete m_devUser;
    m_devUser = nullptr;
    m_deviceOffline = false;
    showDeviceState();
    updateActionStatus();
}

// The message field's text for the device as it now is.
void MainWindow::showDeviceState()
{
    if (m_devUser == nullptr) {
        m_wndStatusBar->setDeviceStatusInfo(tr("Please go to 'Menu Bar ->Scan' to select a device"),
                                            false);
    } else if (m_deviceOffline) {
        m_wndStatusBar->setDeviceStatusInfo(tr("Device %1 is offline").arg(m_devUser->GetName()),
                                            true);
    } else {
        m_wndStatusBar->setDeviceStatusInfo(tr("Device %1 is open").arg(m_devUser->GetName()),
                                            false);
    }
}

// An operation that succeeded replaces the error an earlier one left.
void MainWindow::clearStatusError()
{
    if (m_wndStatusBar->showsError()) {
        showDeviceState();
    }
}

// A device lost during a run stays attached, so that its name is still
// shown, but nothing is asked of it any more.
bool MainWindow::refuseOfflineDevice()
{
    if (!m_deviceOffline) {
        return false;
    }
    QMessageBox::information(this, tr("Prompt"), tr("Device is offline"));
    return true;
}

void MainWindow::on_act_selectDevice_triggered()
{
    deleteDevUser();
    setEnabled(false);
    m_canClose = false;
    DeviceUser* user = m_devUserMgr->OpenDeviceUser();
    if (user != nullptr) {
        if (user->Open() != NYBASE_ERR_OK) {
            delete user;
        } else {
            attachDeviceUser(user, true);
        }
    }
    setEnabled(true);
    m_canClose = true;
    if (user == nullptr) {
        reportNoBackend();
    }
}

// Without a backend to open there is no device to choose from: the operator
// learns where backends are looked for, which an install outside /usr has
// to point to.
void MainWindow::reportNoBackend()
{
    QMessageBox::information(
        this, tr("Prompt"),
        tr("No scanner was found. Scanner backends are looked for in the backend list %1. A "
           "program installed under a prefix other than /usr needs "
           "SANE_CONFIG_DIR=<prefix>/etc/sane.d.")
            .arg(backendListFolder()));
}

void MainWindow::on_act_scannerSettings_triggered()
{
    if (m_devUser == nullptr || refuseOfflineDevice()) {
        return;
    }
    const NyResult result = m_devUser->ShowSettingDlg();
    if (result == NYSANE_ERR_DEVICEOFFLINE) {
        QMessageBox::information(this, tr("Prompt"), tr("Device is offline"));
        deleteDevUser();
    } else if (result == NYSANE_ERR_FAIL) {
        QMessageBox::information(this, tr("Prompt"), tr("Open failed"));
        deleteDevUser();
    }
}

void MainWindow::checkRollerLife()
{
    if (m_devUser == nullptr) {
        return;
    }
    const int life = m_devUser->GetDeviceRollerLife();
    NySaneDeviceCustomInfo info{};
    m_devUser->GetDeviceCustomInfo(&info);
    if (rollerLifeReached(life, info.rollerCount)) {
        QMessageBox::information(this, tr("Prompt"), tr("The Device has reached roller life"));
    }
}

void MainWindow::on_act_clearRoller_triggered()
{
    if (!m_isAdmin || refuseOfflineDevice()) {
        return;
    }
    const auto answer = QMessageBox::question(this, tr("confirm operation"),
                                              tr("are you sure to clear the roller count?"),
                                              QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes || m_devUser == nullptr) {
        return;
    }
    if (m_devUser->ClearRollerCount() == NYBASE_ERR_OK) {
        QMessageBox::information(this, tr("tips"), tr("Roller scanned count has been set to 0."));
    } else {
        QMessageBox::information(this, tr("tips"), tr("Roller scanned count reset failed."));
    }
}

// Like the roller reset, the log exports are the administrator's.
void MainWindow::on_act_driver_log_triggered()
{
    if (m_isAdmin && m_devUser != nullptr && !refuseOfflineDevice()) {
        openExportedLog(m_devUser->GetDriverLog());
    }
}

void MainWindow::on_act_device_log_triggered()
{
    if (m_isAdmin && m_devUser != nullptr && !refuseOfflineDevice()) {
        openExportedLog(m_devUser->GetDeviceLog());
    }
}

void MainWindow::openExportedLog(const QString& result)
{
    if (result.isEmpty()) {
        return;
    }
    if (result == DeviceUser::exportFailed()) {
        QMessageBox::information(this, tr("tips"),
                                 tr("The device does not support this operation"));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(result));
}

/*
 * Lists the devices through markEqualDeviceTypes and reports the chosen device's id. Rows keep the
 * order of the devices vector, so a row number indexes m_devices. OK or a double-click accepts
 * with that row's id; cancel rejects with -1.
 */
#include "dialog_device_select.h"
#include "ui_dialog_device_select.h"

#include "choice/device_name_marking.h"

using namespace nytwainui;

Dialog_device_select::Dialog_device_select(const std::vector<_dev_que_ui>& devices, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_device_select), m_devices(devices)
{
    ui->setupUi(this);
    setWindowFlags(Qt::WindowFlags(0x4001B));

    QStringList names;
    QStringList serials;
    for (const _dev_que_ui& device : m_devices) {
        names.append(QString::fromStdString(device.name));
        serials.append(QString::fromStdString(device.serialNumber));
    }
    ui->listWidget->addItems(markEqualDeviceTypes(names, serials));
    // The first row starts selected, so pressing OK without a click picks it.
    if (ui->listWidget->count() > 0) {
        ui->listWidget->setCurrentRow(0);
    }
}

Dialog_device_select::~Dialog_device_select() = default;

void Dialog_device_select::on_pbtn_ok_clicked()
{
    const int row = ui->listWidget->currentRow();
    // With no current row (-1), the dialog still accepts but reports -1.
    m_devId = row >= 0 && static_cast<size_t>(row) < m_devices.size() ? m_devices[row].id : -1;
    accept();
}

void Dialog_device_select::on_pbtn_cancel_clicked()
{
    m_devId = -1;
    reject();
}

void Dialog_device_select::on_listWidget_itemDoubleClicked(QListWidgetItem*)
{
    on_pbtn_ok_clicked();
}

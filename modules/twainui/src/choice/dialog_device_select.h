// Lets the operator pick one of the devices that a backend reports.
#ifndef NYTWAINUI_CHOICE_DIALOG_DEVICE_SELECT_H
#define NYTWAINUI_CHOICE_DIALOG_DEVICE_SELECT_H

#include "sane_ui_types.h"

#include <QDialog>

#include <memory>
#include <vector>

class QListWidgetItem;

namespace Ui {
class Dialog_device_select;
}

class Dialog_device_select : public QDialog
{
    Q_OBJECT

public:
    Dialog_device_select(const std::vector<_dev_que_ui>& devices, QWidget* parent);
    ~Dialog_device_select() override;

    // The chosen entry's id, -1 when nothing was chosen.
    int getDevId() const { return m_devId; }

private slots:
    void on_pbtn_ok_clicked();
    void on_pbtn_cancel_clicked();
    void on_listWidget_itemDoubleClicked(QListWidgetItem* item);

private:
    std::unique_ptr<Ui::Dialog_device_select> ui;
    std::vector<_dev_que_ui> m_devices;
    int m_devId = -1;
};

#endif

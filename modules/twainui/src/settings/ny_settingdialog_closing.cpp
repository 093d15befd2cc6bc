// Scan, OK and Cancel, closing, the host's scan events that Manager relays,
// and the result that the dialog reports when it goes.
#include "ny_settingdialog.h"
#include "ui_ny_settingdialog.h"

#include "settings/option_rows.h"

#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

using namespace nytwainui;

ny_settingdialog::~ny_settingdialog()
{
    if (m_curScheme != nullptr) {
        m_curScheme->release();
    }
    reportResult(m_scanEnded ? UI_RESULT_CLOSE_NORMAL : UI_RESULT_CLOSE_SETTING);
    m_driverDefaults->release();
    if (m_store != nullptr) {
        m_store->release();
    }
}

void ny_settingdialog::slot_buttonScanClicked()
{
    m_closeReason = CloseScan;
    reportResult(UI_RESULT_START_SCAN);
}

void ny_settingdialog::slot_buttonOkClicked()
{
    m_closeReason = CloseOk;
    close();
}

void ny_settingdialog::slot_buttonCancelClicked()
{
    m_closeReason = CloseCancel;
    close();
}

void ny_settingdialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        slot_buttonOkClicked();
        break;
    case Qt::Key_Escape:
        // QDialog would hide without a close event, and so without putting
        // the opening values back.
        slot_buttonCancelClicked();
        break;
    default:
        QDialog::keyPressEvent(event);
        break;
    }
}

void ny_settingdialog::closeEvent(QCloseEvent* event)
{
    if (m_scanning) {
        event->ignore();
        return;
    }
    if (m_closeReason == CloseOk) {
        storeOnOk();
    } else {
        cancelScheme();
    }
    event->accept();
}

void ny_settingdialog::on_scan_status(const QString& info, bool isScanning)
{
    if (!info.isEmpty()) {
        // The host may close the dialog while the message waits: the box is
        // the dialog's child on the heap, which goes with it, and the dialog
        // is left alone once it went.
        const QPointer<ny_settingdialog> self(this);
        auto* box =
            new QMessageBox(QMessageBox::Information, tr("Prompt"), info, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->exec();
        if (self.isNull()) {
            return;
        }
    }
    m_scanning = isScanning;
    setEnabled(!isScanning);
    setAttribute(Qt::WA_DeleteOnClose, !isScanning);
    if (!isScanning) {
        m_scanEnded = true;
        close();
    }
}

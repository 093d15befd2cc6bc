// The administrator's view of the diagnostic logs: list them, open one
// with the desktop's viewer, copy selected ones to a folder, or remove all.
#ifndef NY_DIALOG_LOGMANAGER_H
#define NY_DIALOG_LOGMANAGER_H

#include <QDialog>

class QListWidgetItem;

namespace Ui {
class Dialog_LogManager;
}

class Dialog_LogManager : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog_LogManager(QWidget* parent);
    ~Dialog_LogManager() override;

private slots:
    void on_listWidget_itemDoubleClicked(QListWidgetItem* item);
    void on_btn_export_clicked();
    void on_btn_clear_clicked();
    void on_btn_cancel_clicked();

private:
    Ui::Dialog_LogManager* ui;
    QString m_logPath;
    QString m_suffix;
};

#endif

// A pop-up menu listing the connected devices as submenus with their stored
// schemes; the current scheme of the open device is checked. Devices that
// went away stay in the menu, disabled.
#ifndef NYTWAINUI_MENU_DEVICE_MENU_H
#define NYTWAINUI_MENU_DEVICE_MENU_H

#include <QList>
#include <QMenu>
#include <QString>

#include <mutex>
#include <vector>

class QAction;
class QActionGroup;
class dev_que;

class device_menu : public QMenu
{
    Q_OBJECT

public:
    struct _pop_menu
    {
        QMenu* menu = nullptr;
        std::vector<QAction*> actions;

        bool operator==(const QString& title) const { return menu->title() == title; }
    };

    explicit device_menu(QWidget* parent = nullptr);
    device_menu(const QString& title, QWidget* parent = nullptr);
    ~device_menu() override;

    // Rebuilds the submenus from the device list; NULL for none.
    void deviceMenuUpdate(dev_que* que);

    // Titles of the enabled submenus, appended in menu order.
    void get_online_devices(QList<QString>& names);
    QAction* find_device_config(const QString& dev, const QString& cfg);
    void setOptionChecked(const QString& dev, const QString& cfg, bool checked);
    QMenu* find_device_menu(const QString& dev);
    void connectedDevice(const QString& dev);
    void disconnectedDevice(const QString& dev);

signals:
    void scanOptionsChanged(const QString& device, const QString& opt, bool checked_now);

private slots:
    void on_act_triggered(QAction* act);

private:
    void refillSubmenu(_pop_menu& record, const QString& device, const dev_que& que, size_t entry);

    std::vector<_pop_menu> m_menus;
    QAction* m_curAction = nullptr;
    QAction* m_noDevice = nullptr;
    QActionGroup* m_group;
    std::mutex m_mutex;
};

#endif

/*
 * Builds the device menu from a dev_que. deviceMenuUpdate disables every known submenu, then
 * re-enables and refills one submenu per scanner in the queue. It reuses a submenu whose title
 * matches the device name and appends new ones otherwise. Every scheme becomes a checkable action
 * in one shared QActionGroup, tagged with its device's name, so on_act_triggered can report both
 * the device and the scheme through scanOptionsChanged. m_curAction tracks the checked action
 * across all submenus, and m_mutex guards the update and lookup methods.
 */
#include "device_menu.h"

#include "gb/dev_que.h"
#include "gb/scanner_cfg.h"

#include <QActionGroup>

#include <algorithm>
#include <string>

namespace {

// The property key that tags each scheme action with the title of its device.
const char kDeviceNameProperty[] = "device_name";

} // namespace

device_menu::device_menu(QWidget* parent) : device_menu(QString(), parent) {}

device_menu::device_menu(const QString& title, QWidget* parent)
    : QMenu(title, parent), m_group(new QActionGroup(this))
{
    // Called with null, so a new menu starts with only the disabled "no device" entry.
    deviceMenuUpdate(nullptr);
    connect(m_group, &QActionGroup::triggered, this, &device_menu::on_act_triggered);
}

device_menu::~device_menu() = default;

void device_menu::deviceMenuUpdate(dev_que* que)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // Cleared because refillSubmenu deletes actions; it is set again only if the open device's
    // current scheme is found.
    m_curAction = nullptr;
    if (m_noDevice != nullptr) {
        removeAction(m_noDevice);
        delete m_noDevice;
        m_noDevice = nullptr;
    }
    for (_pop_menu& record : m_menus) {
        record.menu->setEnabled(false);
    }

    if (que == nullptr || que->m_scanners.empty()) {
        // The "no device" entry appears only while no submenu has ever been made; otherwise the
        // old submenus stay, disabled.
        if (m_menus.empty()) {
            m_noDevice = addAction(tr("no device"));
            m_noDevice->setEnabled(false);
        }
        return;
    }

    for (size_t entry = 0; entry < que->m_scanners.size(); ++entry) {
        const QString device = QString::fromStdString(que->m_scanners[entry].name);
        _pop_menu record;
        // Matched by title through _pop_menu::operator==. A known record is taken out and pushed
        // back, which moves it to the end of m_menus.
        const auto known = std::find(m_menus.begin(), m_menus.end(), device);
        if (known != m_menus.end()) {
            record = *known;
            m_menus.erase(known);
        } else {
            record.menu = addMenu(device);
        }
        record.menu->setEnabled(true);
        record.menu->setToolTipsVisible(true);
        refillSubmenu(record, device, *que, entry);
        m_menus.push_back(record);
    }
}

void device_menu::refillSubmenu(_pop_menu& record, const QString& device, const dev_que& que,
                                size_t entry)
{
    // Each old action leaves both the submenu and the group before it is deleted.
    for (QAction* action : record.actions) {
        record.menu->removeAction(action);
        m_group->removeAction(action);
        delete action;
    }
    record.actions.clear();

    gb::scanner_cfg* store = que.m_scanners[entry].cfg;
    if (store == nullptr) {
        return;
    }
    // The cfg is held with add_ref while its schemes are read and is released at the end. An early
    // return is possible only before add_ref.
    store->add_ref();
    std::vector<std::string> schemes;
    store->get_all_schemes(schemes);
    // Only the open scanner's current scheme is checked. For example, if two devices both have a
    // scheme of the same name, only the opened device's action is checked.
    const bool isOpenDevice = que.m_opened_scanner == que.m_scanners[entry].name;
    const std::string current = store->get_current_scheme_name();
    for (const std::string& scheme : schemes) {
        QAction* action = m_group->addAction(QString::fromStdString(scheme));
        action->setProperty(kDeviceNameProperty, device);
        action->setCheckable(true);
        if (isOpenDevice && scheme == current) {
            action->setChecked(true);
            m_curAction = action;
        }
        record.menu->addAction(action);
        record.actions.push_back(action);
    }
    store->release();
}

void device_menu::on_act_triggered(QAction* act)
{
    const QString device = act->property(kDeviceNameProperty).toString();
    const QString opt = act->text();
    bool checkedNow = true;
    // Triggering the checked action again unchecks it and reports checked_now as false.
    if (act == m_curAction) {
        act->setChecked(false);
        m_curAction = nullptr;
        checkedNow = false;
    } else {
        m_curAction = act;
    }
    emit scanOptionsChanged(device, opt, checkedNow);
}

void device_menu::get_online_devices(QList<QString>& names)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (const _pop_menu& record : m_menus) {
        // Disabled submenus belong to devices that the latest queue no longer listed.
        if (record.menu->isEnabled()) {
            names.append(record.menu->title());
        }
    }
}

QAction* device_menu::find_device_config(const QString& dev, const QString& cfg)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto record = std::find(m_menus.begin(), m_menus.end(), dev);
    if (record == m_menus.end()) {
        return nullptr;
    }
    const auto action =
        std::find_if(record->actions.begin(), record->actions.end(),
                     [&cfg](const QAction* candidate) { return candidate->text() == cfg; });
    return action == record->actions.end() ? nullptr : *action;
}

void device_menu::setOptionChecked(const QString& dev, const QString& cfg, bool checked)
{
    // find_device_config takes m_mutex itself, so this method must not hold it; m_curAction is
    // changed outside the lock.
    QAction* action = find_device_config(dev, cfg);
    if (action == nullptr) {
        // Checking an unknown pair clears m_curAction, while unchecking an unknown pair changes
        // nothing.
        if (checked) {
            m_curAction = nullptr;
        }
        return;
    }
    action->setChecked(checked);
    if (checked) {
        m_curAction = action;
    } else if (m_curAction == action) {
        m_curAction = nullptr;
    }
}

QMenu* device_menu::find_device_menu(const QString& dev)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto record = std::find(m_menus.begin(), m_menus.end(), dev);
    return record == m_menus.end() ? nullptr : record->menu;
}

void device_menu::connectedDevice(const QString& dev)
{
    if (QMenu* menu = find_device_menu(dev)) {
        menu->setEnabled(true);
    }
}

void device_menu::disconnectedDevice(const QString& dev)
{
    if (QMenu* menu = find_device_menu(dev)) {
        menu->setEnabled(false);
    }
}

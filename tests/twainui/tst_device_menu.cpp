// The device and scheme menu: submenus per device, the open device's current
// scheme checked, and the choice reported.
#include "menu/device_menu.h"

#include "gb/dev_que.h"
#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include <QSignalSpy>
#include <QtTest>

#include <initializer_list>

namespace {

// A scheme store with the named schemes; current is selected when given.
gb::scanner_cfg* storeWith(std::initializer_list<const char*> names, const char* current)
{
    auto* store = new gb::scanner_cfg;
    for (const char* name : names) {
        auto* scheme = new gb::sane_config_schm;
        store->add_scheme(scheme, name);
        scheme->release();
    }
    if (current != nullptr)
        store->select_scheme(current);
    return store;
}

void addDevice(dev_que& que, const char* name, gb::scanner_cfg* store)
{
    dev_que::_scanner entry;
    entry.name = name;
    entry.cfg = store;
    que.m_scanners.push_back(entry);
}

// Top-level action texts; for the device menu these are the device names.
QStringList titles(const QMenu& menu)
{
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << action->text();
    return texts;
}

// The device must exist, because the submenu lookup is dereferenced without a check.
QStringList checkedSchemes(device_menu& menu, const QString& device)
{
    QStringList checked;
    for (QAction* action : menu.find_device_menu(device)->actions()) {
        if (action->isChecked())
            checked << action->text();
    }
    return checked;
}

} // namespace

class DeviceMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void newMenuShowsOnlyThePlaceholder()
    {
        // A new menu holds a single disabled "no device" entry and reports no devices online.
        device_menu menu("Devices", nullptr);
        QCOMPARE(titles(menu), QStringList{"no device"});
        QVERIFY(!menu.actions().front()->isEnabled());
        QList<QString> online;
        menu.get_online_devices(online);
        QVERIFY(online.isEmpty());
    }

    void devicesThatGoAwayStayDisabled()
    {
        device_menu menu;
        {
            // This queue is destroyed before the checks below, so the menu must keep what it
            // shows.
            dev_que both;
            addDevice(both, "A", storeWith({"Day"}, nullptr));
            addDevice(both, "B", storeWith({"Night"}, nullptr));
            menu.deviceMenuUpdate(&both);
        }
        QCOMPARE(titles(menu), (QStringList{"A", "B"}));

        dev_que onlyB;
        addDevice(onlyB, "B", storeWith({"Night", "Late"}, nullptr));
        // An update without A keeps A's submenu but disables it, and only B counts as online.
        menu.deviceMenuUpdate(&onlyB);
        QCOMPARE(titles(menu), (QStringList{"A", "B"}));
        QVERIFY(!menu.find_device_menu("A")->isEnabled());
        QVERIFY(menu.find_device_menu("B")->isEnabled());
        QList<QString> online;
        menu.get_online_devices(online);
        QCOMPARE(online, QList<QString>{"B"});
        // B's submenu is rebuilt from its new store: "default_setting" comes first, then the
        // schemes in the order they were added.
        QCOMPARE(titles(*menu.find_device_menu("B")),
                 (QStringList{"default_setting", "Night", "Late"}));
        QVERIFY(menu.find_device_config("B", "Late") != nullptr);
        QVERIFY(menu.find_device_config("A", "Late") == nullptr);

        // A null queue keeps every device entry but takes all of them offline.
        menu.deviceMenuUpdate(nullptr);
        QCOMPARE(titles(menu), (QStringList{"A", "B"}));
        // The list is cleared first, so the earlier result cannot pass the check.
        menu.get_online_devices(online = {});
        QVERIFY(online.isEmpty());

        menu.connectedDevice("A");
        QVERIFY(menu.find_device_menu("A")->isEnabled());
        menu.disconnectedDevice("A");
        QVERIFY(!menu.find_device_menu("A")->isEnabled());
    }

    void currentSchemeIsCheckedOnlyForTheOpenDevice()
    {
        device_menu menu;
        dev_que que;
        addDevice(que, "A", storeWith({"Day", "Night"}, "Night"));
        addDevice(que, "B", storeWith({"Day", "Night"}, "Night"));
        que.m_opened_scanner = "A";
        menu.deviceMenuUpdate(&que);
        // Both stores select "Night", yet only the opened scanner A shows it checked.
        QCOMPARE(checkedSchemes(menu, "A"), QStringList{"Night"});
        QVERIFY(checkedSchemes(menu, "B").isEmpty());
        QCOMPARE(menu.find_device_config("B", "Day")->property("device_name").toString(),
                 QString("B"));
    }

    void choosingReportsWhetherTheSchemeIsCheckedNow()
    {
        device_menu menu;
        dev_que que;
        addDevice(que, "A", storeWith({"Day", "Night"}, "Night"));
        que.m_opened_scanner = "A";
        menu.deviceMenuUpdate(&que);
        QSignalSpy spy(&menu, &device_menu::scanOptionsChanged);

        // Triggering the checked scheme unchecks it. The signal carries the device, the scheme and
        // the checked state after the trigger.
        menu.find_device_config("A", "Night")->trigger();
        QCOMPARE(spy.takeFirst(), (QVariantList{"A", "Night", false}));
        QVERIFY(checkedSchemes(menu, "A").isEmpty());

        menu.find_device_config("A", "Day")->trigger();
        QCOMPARE(spy.takeFirst(), (QVariantList{"A", "Day", true}));
        QCOMPARE(checkedSchemes(menu, "A"), QStringList{"Day"});
    }

    void checkingFromOutside()
    {
        device_menu menu;
        dev_que que;
        addDevice(que, "A", storeWith({"Day", "Night"}, "Night"));
        que.m_opened_scanner = "A";
        menu.deviceMenuUpdate(&que);
        QSignalSpy spy(&menu, &device_menu::scanOptionsChanged);

        menu.setOptionChecked("A", "Day", true);
        QCOMPARE(checkedSchemes(menu, "A"), QStringList{"Day"});
        menu.setOptionChecked("A", "Day", false);
        QVERIFY(checkedSchemes(menu, "A").isEmpty());

        // Checking a scheme that is not listed forgets the checked one.
        menu.setOptionChecked("A", "Night", true);
        menu.setOptionChecked("Z", "Nothing", true);
        // Because Night was forgotten, triggering it checks it and reports true. A Night that was
        // still checked would report false, as in the test above.
        menu.find_device_config("A", "Night")->trigger();
        QCOMPARE(spy.takeFirst(), (QVariantList{"A", "Night", true}));
    }
};

QTEST_MAIN(DeviceMenuTest)

#include "tst_device_menu.moc"

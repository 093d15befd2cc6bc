// The settings dialog as it is built from the simulated scanner's options:
// tabs, button row, rows and their values, hidden rows, and the refresh after
// a reload.
#include "settings_fixture.h"

#include "gb/scanner_cfg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>

using namespace nytwainui;

namespace {

// Texts of the button row, "|" for the stretch; hidden buttons left out.
QStringList buttonRow(const ny_settingdialog* dialog)
{
    auto* row = dialog->findChild<QWidget*>("widget_buttons");
    QStringList items;
    for (int i = 0; i < row->layout()->count(); ++i) {
        QLayoutItem* item = row->layout()->itemAt(i);
        if (item->spacerItem() != nullptr)
            items << "|";
        else if (auto* button = qobject_cast<QPushButton*>(item->widget()))
            if (!button->isHidden())
                items << button->text();
    }
    return items;
}

QWidget* labelOf(QWidget* control)
{
    // The row's field is the widget that the form lays out.
    QWidget* field = control;
    while (field->parentWidget() != nullptr &&
           qobject_cast<QFormLayout*>(field->parentWidget()->layout()) == nullptr)
        field = field->parentWidget();
    auto* form = qobject_cast<QFormLayout*>(field->parentWidget()->layout());
    return form != nullptr ? form->labelForField(field) : nullptr;
}

// Titles of the backend's groups, in option order.
QStringList groupTitles(ScannerUnderTest& scanner)
{
    QStringList titles;
    SANE_Int count = 0;
    scanner.api()->control_option(scanner.handle(), 0, SANE_ACTION_GET_VALUE, &count, nullptr);
    for (int n = 1; n < count; ++n) {
        const SANE_Option_Descriptor* desc =
            scanner.api()->get_option_descriptor(scanner.handle(), n);
        if (desc != nullptr && desc->type == SANE_TYPE_GROUP)
            titles << QString::fromUtf8(desc->title != nullptr ? desc->title : "");
    }
    return titles;
}

} // namespace

class SettingDialogBuildTest : public QObject
{
    Q_OBJECT

private slots:
    void tabsFollowTheGroups()
    {
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        QVERIFY(scanner.isOpen());
        auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        QCOMPARE(titles, groupTitles(scanner));
        QCOMPARE(titles.size(), 3);
        QCOMPARE(dialog->windowTitle(), QString("TavScan-S600 1"));
        // At least the form's width; wider by what the scheme panel's title needs.
        QVERIFY(dialog->width() >= 740);
    }

    // About, the backend's buttons with the last first, the stretch, then
    // Scan (only when asked for), OK and Cancel.
    void buttonRowOrder_data()
    {
        QTest::addColumn<bool>("withScan");
        QTest::addColumn<QStringList>("row");
        const QString restore = QString::fromUtf8("恢复默认设置");
        const QString help = QString::fromUtf8("帮助");
        QTest::newRow("without scan")
            << false << QStringList({"about...", help, restore, "|", "ok", "cancel"});
        QTest::newRow("with scan")
            << true << QStringList({"about...", help, restore, "|", "scan", "ok", "cancel"});
    }

    void buttonRowOrder()
    {
        QFETCH(bool, withScan);
        QFETCH(QStringList, row);
        DialogOnScanner opened(QString(), withScan);
        auto& [scanner, store, dialog, dialogOwner] = opened;
        QCOMPARE(buttonRow(dialog), row);
        QVERIFY(dialog->findChild<QPushButton*>("pushButton_ok")->isDefault());
        QCOMPARE(dialog->findChild<QPushButton*>("pushButton_cancel")->shortcut(),
                 QKeySequence(Qt::Key_Escape));
    }

    // Whatever the current scheme holds, the controls show the device.
    void controlsShowTheDeviceValues()
    {
        DialogOnScanner opened([](SimulatedScanner& scanner, StoreFile&) {
            QCOMPARE(scanner.setWord("margin", 17), SANE_STATUS_GOOD);
            QCOMPARE(scanner.setWord("resolution", 300), SANE_STATUS_GOOD);
            QCOMPARE(scanner.setText("paper", "A5"), SANE_STATUS_GOOD);
            QCOMPARE(scanner.setWord("is-rid-morr", SANE_TRUE), SANE_STATUS_GOOD);
            QCOMPARE(scanner.setWord("scan-count", 9), SANE_STATUS_GOOD);
            scanner.clearLog();
        });
        auto& [scanner, store, dialog, dialogOwner] = opened;

        QCOMPARE(controlOf<QSlider>(dialog, scanner, "margin")->value(), 17);
        QCOMPARE(controlOf<QSpinBox>(dialog, scanner, "margin", 1)->value(), 17);
        QCOMPARE(controlOf<QComboBox>(dialog, scanner, "resolution")->currentText(),
                 QString("300"));
        QCOMPARE(controlOf<QComboBox>(dialog, scanner, "paper")->currentText(), QString("A5"));
        QVERIFY(controlOf<QCheckBox>(dialog, scanner, "is-rid-morr")->isChecked());
        QCOMPARE(controlOf<QSpinBox>(dialog, scanner, "scan-count")->value(), 9);
        // Building the dialog SETs nothing.
        QCOMPARE(scanner.sets(), QStringList());
    }

    void everyControlCarriesItsOption()
    {
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        for (const char* name : {"is-multiout", "mode", "threshold", "resolution", "margin",
                                 "direction", "scan-count", "device-status"}) {
            const std::vector<QWidget*> controls = dialog->find_control(scanner.option(name));
            QVERIFY2(!controls.empty(), name);
            const SANE_Option_Descriptor* desc =
                scanner.api()->get_option_descriptor(scanner.handle(), scanner.option(name));
            for (QWidget* control : controls) {
                QCOMPARE(control->toolTip(), QString::fromUtf8(desc->desc));
                QCOMPARE(control->property("controls_id").toInt(), scanner.option(name));
            }
            QCOMPARE(qobject_cast<QLabel*>(labelOf(controls.front()))->text(),
                     QString::fromUtf8(desc->title) + " : ");
        }
        // A text the device detects cannot be edited.
        QVERIFY(!dialog->find_control(scanner.option("device-status")).front()->isEnabled());
        QCOMPARE(dialog->find_control(scanner.option("restore")).size(), size_t(0));

        int id = -1;
        const OptionInfo* paper = dialog->find_option_description("paper", &id);
        QVERIFY(paper != nullptr);
        QCOMPARE(id, scanner.option("paper"));
        id = -7;
        QVERIFY(dialog->find_option_description("no-such-option", &id) == nullptr);
        QCOMPARE(id, -7);
    }

    // The area edges never show; inactive options hide; the scan-area label
    // and button go with "is-custom-area".
    void hiddenRows()
    {
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        for (const char* edge : {"tl-x", "tl-y", "br-x", "br-y"}) {
            QVERIFY2(scanner.isActive(edge), edge);
            QWidget* control = dialog->find_control(scanner.option(edge)).front();
            QVERIFY2(!control->isVisibleTo(dialog), edge);
            QVERIFY2(!labelOf(control)->isVisibleTo(dialog), edge);
        }
        QVERIFY(!scanner.isActive("threshold"));
        QVERIFY(controlOf<QSlider>(dialog, scanner, "threshold")->parentWidget()->isHidden());
        // On a tab that is not shown, but not hidden itself.
        QVERIFY(!controlOf<QSlider>(dialog, scanner, "margin")->parentWidget()->isHidden());

        auto* area = controlOf<QCheckBox>(dialog, scanner, "is-custom-area");
        QVERIFY(area->isVisibleTo(dialog));
        QVERIFY(labelOf(area)->isVisibleTo(dialog));
        auto* crop = area->parentWidget()->findChild<QPushButton*>();
        QCOMPARE(crop->text(), QString("regional crop"));
        QVERIFY(crop->isVisibleTo(dialog));
        // Off: the scan-area tool is not offered.
        QVERIFY(!crop->isEnabled());
    }

    // A backend without options still gives a tab and the button row.
    void backendWithoutOptions()
    {
        SANEAPI api{};
        api.get_option_descriptor = [](SANE_Handle, SANE_Int) -> const SANE_Option_Descriptor* {
            return nullptr;
        };
        api.control_option = [](SANE_Handle, SANE_Int, SANE_Int, void* value, SANE_Int*) {
            if (value != nullptr)
                *static_cast<SANE_Int*>(value) = 1;
            return SANE_STATUS_GOOD;
        };
        StoreFile store;
        auto* dialog =
            new ny_settingdialog(nullptr, &api, false, "empty", store.store(), nullptr, nullptr);
        const auto dialogOwner = nytest::owned(dialog);
        auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QString());
        QCOMPARE(buttonRow(dialog), QStringList({"about...", "|", "ok", "cancel"}));
    }

    // The wheel does not move the sliders that are easy to scroll past.
    void wheelSkipsFilteredSliders_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("moves");
        QTest::newRow("margin") << "margin" << false;
        QTest::newRow("anti-noise-level") << "anti-noise-level" << false;
        QTest::newRow("threshold") << "threshold" << false;
    }

    void wheelSkipsFilteredSliders()
    {
        QFETCH(QString, option);
        QFETCH(bool, moves);
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        const QByteArray name = option.toUtf8();
        auto* slider = controlOf<QSlider>(dialog, scanner, name.constData());
        const int before = slider->value();
        QWheelEvent wheel(QPointF(5, 5), slider->mapToGlobal(QPoint(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
        QCOMPARE(slider->value() != before, moves);
    }

    // A SET answered with RELOAD_OPTIONS re-reads every option: rows show and
    // hide by the new activity, values are refreshed, nothing more is SET.
    void reloadRefreshesWithoutSetting()
    {
        DialogOnScanner opened;
        auto& [scanner, store, dialog, dialogOwner] = opened;
        auto* multiType = controlOf<QComboBox>(dialog, scanner, "multiout-type");
        QVERIFY(!multiType->isVisibleTo(dialog));
        auto* threshold = controlOf<QSlider>(dialog, scanner, "threshold");
        QVERIFY(!threshold->isVisibleTo(dialog));

        scanner.clearLog();
        controlOf<QCheckBox>(dialog, scanner, "is-multiout")->click();
        QCOMPARE(scanner.sets(), QStringList({"SET is-multiout"}));
        QVERIFY(multiType->isVisibleTo(dialog));

        // The device changes by itself between two reloads; the next reload
        // shows its values.
        QCOMPARE(scanner.setWord("threshold", 200), SANE_STATUS_INVAL); // inactive
        scanner.clearLog();
        auto* mode = controlOf<QComboBox>(dialog, scanner, "mode");
        mode->setCurrentIndex(2); // line art: threshold becomes active
        QCOMPARE(scanner.sets(), QStringList({"SET mode"}));
        QVERIFY(threshold->isVisibleTo(dialog));
        QCOMPARE(threshold->value(), 128);
        QCOMPARE(controlOf<QSpinBox>(dialog, scanner, "threshold", 1)->value(), 128);
    }
};

QTEST_MAIN(SettingDialogBuildTest)
#include "tst_settingdialog_build.moc"

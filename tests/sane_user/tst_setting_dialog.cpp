// The device's settings dialog opens without its Scan button, and closing it
// closes the settings UI through the library's outcome handler.
#include "NySaneImpl.h"
#include "sim_session.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

QWidget* visibleSettingDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() &&
            qstrcmp(widget->metaObject()->className(), "ny_settingdialog") == 0) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace

class SettingDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void opensForTheCurrentDeviceAndCloses();
};

void SettingDialogTest::opensForTheCurrentDeviceAndCloses()
{
    SimScenario scenario;
    SimSession session;
    QCOMPARE(session.openDevice(), NYBASE_ERR_OK);

    const NyResult shown = NySane_ShowDeviceSettingDlg(session.device, nullptr);
    QCOMPARE(NySaneDeviceImpl::m_curDevice.load(),
             reinterpret_cast<NySaneDeviceImpl*>(session.device));
    if (shown == NYSANE_ERR_FAIL) {
        QSKIP("the settings library of this build refuses the settings dialog");
    }
    QCOMPARE(shown, NYBASE_ERR_OK);
    QTRY_VERIFY(visibleSettingDialog() != nullptr);
    auto* scan = visibleSettingDialog()->findChild<QPushButton*>("pushButton_scan");
    QVERIFY(scan == nullptr || !scan->isVisible());

    auto* cancel = visibleSettingDialog()->findChild<QPushButton*>("pushButton_cancel");
    QVERIFY(cancel != nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(visibleSettingDialog() == nullptr);
}

QTEST_MAIN(SettingDialogTest)
#include "tst_setting_dialog.moc"

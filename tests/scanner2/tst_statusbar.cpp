// The status-bar panel: its captions, the formats of its fields, the colour
// of its message and the double-click on it.
#include "main_window_fixture.h"
#include "widget_statusbar.h"

#include "mouse_input.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class TestStatusBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void captionsBeforeTheFirstValues();
    void fieldFormats();
    void scaleIsTruncated_data();
    void scaleIsTruncated();
    void errorColourLastsUntilTheNextMessage();
    void doubleClickOnTheMessageOnly();

private:
    // Looks a field up by its object name and returns null if none matches.
    QLabel* label(Widget_StatusBar& bar, const char* name)
    {
        return bar.findChild<QLabel*>(QLatin1String(name));
    }
    // The zoom field is found as the first QLabel with an empty object name. The tests assume it
    // is the only unnamed label, and the function returns null if there is none.
    QLabel* zoomLabel(Widget_StatusBar& bar)
    {
        for (QLabel* candidate : bar.findChildren<QLabel*>()) {
            if (candidate->objectName().isEmpty()) {
                return candidate;
            }
        }
        return nullptr;
    }

    // Installed once in initTestCase, so every caption and message compares against English text.
    Translations m_translations;
    // These actions have no parent and belong to the test object. They outlive every bar that
    // receives them.
    QAction m_zoomIn{QStringLiteral("in"), nullptr};
    QAction m_zoomOut{QStringLiteral("out"), nullptr};
};

void TestStatusBar::initTestCase()
{
    QVERIFY(m_translations.install());
}

void TestStatusBar::captionsBeforeTheFirstValues()
{
    Widget_StatusBar bar(&m_zoomIn, &m_zoomOut, nullptr);
    // Before any set call, each field shows its caption rather than a value.
    QCOMPARE(label(bar, "lbl_page")->text(), QStringLiteral("Page"));
    QCOMPARE(label(bar, "lbl_size")->text(), QStringLiteral("Resolution"));
    QCOMPARE(label(bar, "lbl_mousePos")->text(), QStringLiteral("Coordinates"));
    QCOMPARE(zoomLabel(bar)->text(), QStringLiteral("Zoom"));
}

void TestStatusBar::fieldFormats()
{
    Widget_StatusBar bar(&m_zoomIn, &m_zoomOut, nullptr);
    // The second argument behaves as a zero-based index shown one higher: -1 shows as 0/5, and 2
    // shows as 3/5.
    bar.setPageInfo(5, -1);
    QCOMPARE(label(bar, "lbl_page")->text(), QStringLiteral("0/5"));
    bar.setPageInfo(5, 2);
    QCOMPARE(label(bar, "lbl_page")->text(), QStringLiteral("3/5"));
    // Width, height and bit depth are joined with '*', and the coordinates keep their sign.
    bar.setPixelInfo(2480, 3508, 24);
    QCOMPARE(label(bar, "lbl_size")->text(), QStringLiteral("2480*3508*24"));
    bar.setMousePosInfo(12, -3);
    QCOMPARE(label(bar, "lbl_mousePos")->text(), QStringLiteral("X:12, Y:-3"));
}

void TestStatusBar::scaleIsTruncated_data()
{
    // The scale is multiplied by 100 and truncated, not rounded. For example, 0.499 gives 49.9,
    // which shows as 49%, while rounding would give 50%. A scale of 20.0 gives 2000%.
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("real size") << 1.0 << "100%";
    QTest::newRow("a third") << 0.3333 << "33%";
    QTest::newRow("just under a half") << 0.499 << "49%";
    QTest::newRow("empty view") << 0.0 << "0%";
    QTest::newRow("twenty times") << 20.0 << "2000%";
}

void TestStatusBar::scaleIsTruncated()
{
    QFETCH(double, scale);
    QFETCH(QString, shown);
    Widget_StatusBar bar(&m_zoomIn, &m_zoomOut, nullptr);
    bar.setScale(scale);
    QCOMPARE(zoomLabel(bar)->text(), shown);
}

void TestStatusBar::errorColourLastsUntilTheNextMessage()
{
    Widget_StatusBar bar(&m_zoomIn, &m_zoomOut, nullptr);
    QLabel* message = label(bar, "lbl_devSts");
    // With the error flag set, the text is red in the Active, Inactive and Disabled palette groups
    // alike.
    bar.setDeviceStatusInfo(QStringLiteral("Device is offline"), true);
    QCOMPARE(message->text(), QStringLiteral("Device is offline"));
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(message->palette().color(group, QPalette::WindowText), QColor(Qt::red));
    }
    bar.setDeviceStatusInfo(QStringLiteral("Device x is open"), false);
    // The next message without the flag brings the text back to black. Only the Active group is
    // checked here.
    QCOMPARE(message->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
}

void TestStatusBar::doubleClickOnTheMessageOnly()
{
    Widget_StatusBar bar(&m_zoomIn, &m_zoomOut, nullptr);
    // The bar is shown and exposed so that the double-clicks arrive as real mouse events on the
    // labels.
    bar.resize(603, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy spy(&bar, &Widget_StatusBar::statusInfoDblClick);
    bar.setDeviceStatusInfo(QStringLiteral("message"), false);

    mouse_input::doubleClick(label(bar, "lbl_page"), QPoint(2, 2));
    // A double-click on the page field sends nothing. Only the message field sends
    // statusInfoDblClick.
    QCOMPARE(spy.count(), 0);
    mouse_input::doubleClick(label(bar, "lbl_devSts"), QPoint(2, 2));
    QCOMPARE(spy.count(), 1);
    // The double-click leaves the message text as it was.
    QCOMPARE(label(bar, "lbl_devSts")->text(), QStringLiteral("message"));
}

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
